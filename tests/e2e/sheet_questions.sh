#!/usr/bin/env bash
# Journey: the editor never loses or writes a survey sheet behind the surveyor's back. Survey on
# a cave without a sheet asks before it creates one; leaving an edited sheet asks whether to save
# it, and Cancel keeps the window with the text, No keeps the file as it was, Yes saves.
source "$(dirname "$0")/lib.sh"
journey_begin sheet_questions "$@"

CAVE="$PROGDIR/hoehlen/Leere Halle"
SHEET="$CAVE/daten.txt"
mkdir -p "$CAVE"

# open_sheet: Survey on the cave; prints the editor's window id once its chooser took the cave.
open_sheet() {
    click_main "$MAIN" $BUTTON_SURVEY
    local chooser
    chooser=$(wait_window "Bitte einen Hoehlenordner aussuchen")
    choose_path "$chooser" "$CAVE"
    wait_window "$SHEET"
}

# no_button DIALOG: the question's buttons are No, Cancel and Yes, with Yes focused.
no_button() { keys "$1" alt+n; wait_window_gone "$1" "the question to close"; }

set_language 0
start_program
MAIN=$(wait_window "speoline 1.5.1")

step "Survey on a cave without a sheet asks first; Cancel creates nothing"
EDITOR=$(open_sheet)
QUESTION=$(wait_window "Messblatt anlegen?")
shot create-question
answer "$QUESTION" Escape
wait_window_gone "$EDITOR" "the editor to go"
expect_no_file "$SHEET"

step "asked again, Yes creates the sheet from the template"
EDITOR=$(open_sheet)
QUESTION=$(wait_window "Messblatt anlegen?")
answer "$QUESTION" Return
wait_until "the new sheet" test -s "$SHEET"
expect_first_line "$SHEET" "Name: Musterhoehle"
cp "$SHEET" "$E2E_ART/template.txt"
shot new-sheet

step "Exit after a change asks; Cancel keeps the window and the text, the file is unchanged"
keys "$EDITOR" ctrl+End
type_text "$EDITOR" $'2 3 4.5 -3 120\n'
menu "$EDITOR" 0 3
QUESTION=$(wait_window "Aenderungen speichern?")
shot save-question
answer "$QUESTION" Escape
expect_window "$SHEET"
expect_bytes "$SHEET" "$E2E_ART/template.txt"

step "Exit again and No: the window goes, the file stays as it was"
menu "$EDITOR" 0 3
QUESTION=$(wait_window "Aenderungen speichern?")
no_button "$QUESTION"
wait_window_gone "$EDITOR" "the editor to close"
expect_bytes "$SHEET" "$E2E_ART/template.txt"

step "a new change, Exit and Yes: saved and closed"
EDITOR=$(open_sheet)
keys "$EDITOR" ctrl+End
type_text "$EDITOR" $'2 3 4.5 -3 120\n'
menu "$EDITOR" 0 3
QUESTION=$(wait_window "Aenderungen speichern?")
answer "$QUESTION" Return
wait_window_gone "$EDITOR" "the editor to close"
{ cat "$E2E_ART/template.txt"; printf '2 3 4.5 -3 120\n'; } >"$E2E_ART/saved.txt"
expect_bytes "$SHEET" "$E2E_ART/saved.txt"

step "the exit button ends the program"
click_main "$MAIN" $BUTTON_EXIT
wait_exit "$PROGRAM_PID"
[ "$EXIT_STATUS" -eq 0 ] || fail "the program ended with status $EXIT_STATUS"
