#!/usr/bin/env bash
# Journey: under a file-size limit (ulimit -f 64) the save of a 100 KB survey sheet fails like a
# save to a full disk: the message comes, the editor keeps its window and the text, the sheet on
# the disk stays as it was, and the program goes on until the surveyor ends it.
source "$(dirname "$0")/lib.sh"
journey_begin save_beyond_size_limit "$@"

CAVE="$PROGDIR/hoehlen/Grosse Halle"
SHEET="$CAVE/daten.txt"
mkdir -p "$CAVE"
{
    printf 'Kommando: messung sunto\n'
    for i in $(seq 1 5000); do printf '%d\t%d\t3.33\t-44\t55\n' "$i" $((i + 1)); done
} >"$SHEET"
cp "$SHEET" "$E2E_ART/sheet.txt"
[ "$(stat -c %s "$SHEET")" -gt $((100 * 1024)) ] || fail "the sheet is smaller than 100 KB"

set_language 0
E2E_FILE_LIMIT=64 start_program
MAIN=$(wait_window "speoline 1.5.1")

step "open the sheet of 100 KB and change it"
click_main "$MAIN" $BUTTON_SURVEY
choose_path "$(wait_window "Bitte einen Hoehlenordner aussuchen")" "$CAVE"
EDITOR=$(wait_window "$SHEET")
keys "$EDITOR" ctrl+End
type_text "$EDITOR" $'5001 5002 1 0 0\n'

step "Save fails with the write-protect message, and the editor stays"
menu "$EDITOR" 0 1
BOX=$(wait_message_box)
shot save-failed
answer "$BOX" Return
expect_window "$SHEET"
expect_bytes "$SHEET" "$E2E_ART/sheet.txt"
[ -z "$(find "$CAVE" -mindepth 1 ! -name daten.txt)" ] || fail "a temporary file was left: $(ls "$CAVE")"

step "Exit still asks about the changes, No closes the editor"
menu "$EDITOR" 0 3
QUESTION=$(wait_window "Aenderungen speichern?")
keys "$QUESTION" alt+n
wait_window_gone "$EDITOR" "the editor to close"
expect_bytes "$SHEET" "$E2E_ART/sheet.txt"

step "the exit button ends the program"
click_main "$MAIN" $BUTTON_EXIT
wait_exit "$PROGRAM_PID"
[ "$EXIT_STATUS" -eq 0 ] || fail "the program ended with status $EXIT_STATUS"
