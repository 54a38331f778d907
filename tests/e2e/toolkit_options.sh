#!/usr/bin/env bash
# Journey: the toolkit's own options before the program's arguments, as a desktop file or a user
# may give them: a module that does not exist, and values beyond ASCII in a UTF-8 locale. The
# toolkit's options never reach the program: "--3d <cave>" behind them opens only the 3D window,
# and a path behind them goes to the drawing program alone, in the main window's mode.
source "$(dirname "$0")/lib.sh"
journey_begin toolkit_options "$@"

CAVES="$PROGDIR/caves-hoehlen"
CAVE="$CAVES/Grotte"
mkdir -p "$CAVE"
install_drawing_program "$PROGDIR/drawing-program-calls.txt"
set_language 0

# Options before "--3d <cave>", one case a line.
THREE_D_CASES=(
    "--gtk-module=nonexistentmod"
    "--gtk-module nonexistentmod"
    "--class=Höhle"
    "--class Höhle --name=Lücke"
    "--gtk-module=nonexistentmod --class=Höhle --display $DISPLAY"
)
n=0
for options in "${THREE_D_CASES[@]}"; do
    n=$((n + 1))
    read -r -a words <<<"$options"
    step "$options --3d <cave> opens only the 3D window"
    start_program "${words[@]}" --3d "$CAVE"
    view=$(wait_window "$CAVE")
    shot "3d-view-$n"
    expect_no_window "speoline 1.5.1"
    keys "$view" Escape
    wait_window_gone "$view" "the 3D window to close"
    wait_exit "$PROGRAM_PID"
    [ "$EXIT_STATUS" -eq 0 ] || fail "the program ended with status $EXIT_STATUS"
done
[ ! -e "$DRAWING_RECORD" ] || fail "the drawing program was started: $(cat "$DRAWING_RECORD")"

step "--gtk-module=nonexistentmod --class=Höhle <cave> hands the cave alone to the drawing program"
start_program --gtk-module=nonexistentmod --class=Höhle "$CAVE"
MAIN=$(wait_window "speoline 1.5.1")
expect_call 1 "$CAVE" deutsch
shot main-window
click_main "$MAIN" $BUTTON_EXIT
wait_exit "$PROGRAM_PID"
[ "$EXIT_STATUS" -eq 0 ] || fail "the program ended with status $EXIT_STATUS"
[ "$(wc -l <"$DRAWING_RECORD")" -eq 1 ] || fail "the drawing program was started more than once"
