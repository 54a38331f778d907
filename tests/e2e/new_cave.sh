#!/usr/bin/env bash
# Journey: a surveyor creates a new cave from the New button, finds the sample sheet in the
# editor, types shots taken in the order length, bearing, inclination, puts the columns right
# with Switch Columns, saves, and opens the sheet again through the Survey button.
source "$(dirname "$0")/lib.sh"
journey_begin new_cave "$@"

set_language 0
start_program
step "the main window comes up in German"
MAIN=$(wait_window "speoline 1.5.1")
shot main-window
expect_no_file "$PROGDIR/caves-hoehlen"

step "New asks for the name of the cave"
click_main "$MAIN" $BUTTON_NEW
NAME_DIALOG=$(wait_window "Neue Hoehle")
type_text "$NAME_DIALOG" "Blaue Grotte"
shot name-typed
answer "$NAME_DIALOG" Return

CAVE="$PROGDIR/caves-hoehlen/Blaue Grotte"
SHEET="$CAVE/daten.txt"
step "the editor shows the new sheet, written from the template"
EDITOR=$(wait_window "$SHEET")
shot editor-template
expect_dir "$CAVE"
printf 'Name: Musterhoehle\nZeichner: Hans Mustermann\nLage: Westflanke Musterberg\nK.Nr.: 1234/567\n\nPosFormat: Gauss Kr\303\274ger \t# Koodinatensystem z.B: "UTM 32T"\nRechtswert: 4500000\nHochwert:   5200000\nHoehe: 2000\n\n#von\tnach\tLaenge\tNeigung\tRichtung\tKommentar\nKommando: messung sunto\n' \
    >"$E2E_ART/header.txt"
{ cat "$E2E_ART/header.txt"; printf '1\t2\t3.33\t-44\t55\tBitte Dezimalpunkte statt Kommas (1.23)\n'; } \
    >"$E2E_ART/template.txt"
expect_bytes "$SHEET" "$E2E_ART/template.txt"

step "the sample shot is replaced by two shots in the order length, bearing, inclination"
keys "$EDITOR" ctrl+End shift+Up
type_text "$EDITOR" $'1 2 3.33 55 -44\n2 3 9.12 102 22\n'
shot shots-typed
# Nothing reaches the file before Save.
expect_bytes "$SHEET" "$E2E_ART/template.txt"

step "Switch Columns, length - bearing - inclination, then Save"
menu "$EDITOR" 2 2
shot columns-switched
menu "$EDITOR" 0 1
{ cat "$E2E_ART/header.txt"; printf '1\t2\t3.33\t-44\t55\t\n2\t3\t9.12\t22\t102\t\n'; } >"$E2E_ART/saved.txt"
wait_until "the sheet to be saved" cmp -s "$SHEET" "$E2E_ART/saved.txt"
shot saved

step "Exit closes the saved sheet without a question"
menu "$EDITOR" 0 3
wait_window_gone "$EDITOR" "the editor to close"
expect_no_message_box

step "Survey opens its chooser in the new cave: accepted as it is, it shows the saved sheet"
click_main "$MAIN" $BUTTON_SURVEY
CHOOSER=$(wait_window "Bitte einen Hoehlenordner aussuchen")
shot chooser-in-new-cave
answer "$CHOOSER" Return
EDITOR=$(wait_window "$SHEET")
shot editor-reopened
expect_bytes "$SHEET" "$E2E_ART/saved.txt"
menu "$EDITOR" 0 3
wait_window_gone "$EDITOR" "the editor to close"

step "the exit button ends the program"
click_main "$MAIN" $BUTTON_EXIT
wait_exit "$PROGRAM_PID"
[ "$EXIT_STATUS" -eq 0 ] || fail "the program ended with status $EXIT_STATUS"
