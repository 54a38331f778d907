#!/usr/bin/env bash
# Journey: the language is switched with the English flag and back with the Nation menu; each
# switch stores the choice, starts a new instance in the new language and closes the old one.
source "$(dirname "$0")/lib.sh"
journey_begin language "$@"

# new_instance OLD_PID: waits for an instance of the program other than OLD_PID and for its main
# window; sets INSTANCE_PID and MAIN.
new_instance() {
    local old=$1
    wait_until "a new instance of the program" other_instance "$old"
    INSTANCE_PID=$(own_instances | grep -vx "$old" | head -n 1)
    MAIN=$(wait_window "speoline 1.5.1")
    [ "$(xdotool getwindowpid "$MAIN")" = "$INSTANCE_PID" ] || fail "the main window is not the new instance's"
}
other_instance() { own_instances | grep -vqx "$1"; }

# expect_new_cave_caption CAPTION: the New button's name dialog shows the language in use;
# cancelling it creates nothing.
expect_new_cave_caption() {
    click_main "$MAIN" $BUTTON_NEW
    local dialog
    dialog=$(wait_window "$1")
    shot "new-cave-dialog"
    answer "$dialog" Escape
    expect_no_file "$PROGDIR/caves-hoehlen"
}

set_language 0
start_program
step "German at first"
MAIN=$(wait_window "speoline 1.5.1")
shot german
expect_new_cave_caption "Neue Hoehle"

step "the English flag stores English, starts a new instance and closes this one"
click_main "$MAIN" $FLAG_ENGLISH
wait_window_gone "$MAIN" "the German main window to close"
wait_exit "$PROGRAM_PID"
[ "$EXIT_STATUS" -eq 0 ] || fail "the old instance ended with status $EXIT_STATUS"
printf '1\n' >"$E2E_ART/sprache-1.txt"
expect_bytes "$PROGDIR/programme/sprache.txt" "$E2E_ART/sprache-1.txt"
new_instance "$PROGRAM_PID"
shot english
expect_new_cave_caption "New Cave"

step "Nation, Deutsch switches back the same way"
OLD=$INSTANCE_PID
menu "$MAIN" 1 1
wait_window_gone "$MAIN" "the English main window to close"
wait_until "the English instance to end" process_gone "$OLD"
printf '0\n' >"$E2E_ART/sprache-0.txt"
expect_bytes "$PROGDIR/programme/sprache.txt" "$E2E_ART/sprache-0.txt"
new_instance "$OLD"
shot german-again
expect_new_cave_caption "Neue Hoehle"

step "File, Exit ends the last instance"
menu "$MAIN" 0 3
wait_window_gone "$MAIN" "the main window to close"
wait_until "the last instance to end" process_gone "$INSTANCE_PID"
