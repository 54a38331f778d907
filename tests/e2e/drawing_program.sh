#!/usr/bin/env bash
# Journey: the drawing program is started on a path given at start-up (after options that the
# toolkit takes for itself), on a cave chosen with the Plan button and on an overview file chosen
# with the Area button, through the launch script, with the path and the language word unchanged
# whatever characters the path holds. A stand-in drawing program records what it was given.
# Without the drawing program nothing is started and the main window stays usable.
source "$(dirname "$0")/lib.sh"
journey_begin drawing_program "$@"

CAVES="$PROGDIR/caves-hoehlen"
CAVE="$CAVES/Blue \"Hole\" & \$x; 'y'"
mkdir -p "$CAVE"
printf '%s\n' "$CAVE" >"$CAVES/area.rsp"
install_drawing_program "$PROGDIR/drawing-program-calls.txt"

set_language 1
step "a path on the command line, after the toolkit's own options, goes to the drawing program"
start_program --class=Speleo --display "$DISPLAY" "$CAVE"
MAIN=$(wait_window "speoline 1.5.1")
expect_call 1 "$CAVE" english
# The toolkit took its options for itself.
CLASS=$(xprop -id "$MAIN" WM_CLASS)
[[ "$CLASS" == *'"Speleo"'* ]] || fail "the main window's class is not Speleo: $CLASS"

step "Map on the cave"
click_main "$MAIN" $BUTTON_PLAN
CHOOSER=$(wait_window "Please select CaveDirectory")
shot plan-chooser
choose_path "$CHOOSER" "$CAVE"
expect_call 2 "$CAVE" english

step "Area on an overview file"
click_main "$MAIN" $BUTTON_AREA
CHOOSER=$(wait_window "Please select AreaFile (rsp)")
shot area-chooser
choose_path "$CHOOSER" "$CAVES/area.rsp"
expect_call 3 "$CAVES/area.rsp" english

step "without the drawing program, Map starts nothing and the window stays usable"
rm "$DRAWING_PROGRAM"
click_main "$MAIN" $BUTTON_PLAN
CHOOSER=$(wait_window "Please select CaveDirectory")
choose_path "$CHOOSER" "$CAVE"
wait_until "the launch script to report the missing drawing program" \
    grep -q "the drawing program trovadex is not installed" "$E2E_LOG"
# Where zenity or xmessage is installed the script shows the message in a small window too.
wait_until "the launch script's message window" sh -c "! command -v zenity >/dev/null && ! command -v xmessage >/dev/null || xdotool search --onlyvisible --class '^(zenity|xmessage)\$' >/dev/null"
shot without-drawing-program
for w in $(xdotool search --onlyvisible --class '^(zenity|xmessage)$' 2>/dev/null); do
    xdotool windowkill "$w"
done
[ "$(wc -l <"$DRAWING_RECORD")" -eq 3 ] || fail "the drawing program was started although it is missing"
click_main "$MAIN" $BUTTON_NEW
DIALOG=$(wait_window "New Cave")
answer "$DIALOG" Escape

step "Exit"
click_main "$MAIN" $BUTTON_EXIT
wait_exit "$PROGRAM_PID"
[ "$EXIT_STATUS" -eq 0 ] || fail "the program ended with status $EXIT_STATUS"
