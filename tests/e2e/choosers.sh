#!/usr/bin/env bash
# Journey: the choosers open in the cave folder every time they are shown, not only the first
# time (the toolkit alone would show its list of recent files then, with Open greyed out), and
# a cave copied from an old system, its name in Latin-1, is picked in the list and reaches the
# drawing program byte for byte. After that choice the chooser opens at it.
source "$(dirname "$0")/lib.sh"
journey_begin choosers "$@"

CAVES="$PROGDIR/caves-hoehlen"
# "Längs" in Latin-1: not valid UTF-8, shown by the chooser as "L?ngs (invalid encoding)".
CAVE="$CAVES/L$(printf '\344')ngs"
mkdir -p "$CAVE"
printf '%s\n' "$CAVE" >"$CAVES/area.rsp"
install_drawing_program "$PROGDIR/drawing-program-calls.txt"

set_language 1
start_program
MAIN=$(wait_window "speoline 1.5.1")

step "Map shows its chooser in the cave folder; Cancel"
click_main "$MAIN" $BUTTON_PLAN
CHOOSER=$(wait_window "Please select CaveDirectory")
shot plan-chooser-first
answer "$CHOOSER" Escape

step "Map again: the chooser lists the cave folder still, and the cave picked there is opened"
click_main "$MAIN" $BUTTON_PLAN
CHOOSER=$(wait_window "Please select CaveDirectory")
shot plan-chooser-again
# Home selects the first entry of the list: the cave, as folders come first.
keys "$CHOOSER" Home
shot plan-cave-selected
click_open "$CHOOSER"
expect_call 1 "$CAVE" english

step "Map a third time: the chooser opens at that cave; Open takes it as it is"
click_main "$MAIN" $BUTTON_PLAN
CHOOSER=$(wait_window "Please select CaveDirectory")
shot plan-chooser-at-the-cave
click_open "$CHOOSER"
expect_call 2 "$CAVE" english

step "Area twice: the chooser lists the cave folder, where the overview file's bare name is found"
click_main "$MAIN" $BUTTON_AREA
CHOOSER=$(wait_window "Please select AreaFile (rsp)")
answer "$CHOOSER" Escape
click_main "$MAIN" $BUTTON_AREA
CHOOSER=$(wait_window "Please select AreaFile (rsp)")
shot area-chooser-again
choose_path "$CHOOSER" "area.rsp"
expect_call 3 "$CAVES/area.rsp" english

step "Exit"
click_main "$MAIN" $BUTTON_EXIT
wait_exit "$PROGRAM_PID"
[ "$EXIT_STATUS" -eq 0 ] || fail "the program ended with status $EXIT_STATUS"
