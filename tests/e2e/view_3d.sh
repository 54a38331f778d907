#!/usr/bin/env bash
# Journey: a surveyor picks a cave with the 3D button, turns the cave with the mouse, reads the
# Info box, and closes the view with Esc; the main window stays.
source "$(dirname "$0")/lib.sh"
journey_begin view_3d "$@"

CAVE="$PROGDIR/caves-hoehlen/Blue Passage"
mkdir -p "$CAVE"
printf '%s\n' "Name: Blue Passage" "Easting:  0728224" "Northing: 5202727" "Altitude: 2000" \
    "Command: equipment sunto" "1 2 5.00 -10 45" "2 3 8.00 0 90" "3 4 6.00 15 180" \
    "3 5 4.50 -25 300" "5 6 7.20 5 250" >"$CAVE/daten.txt"
cp "$CAVE/daten.txt" "$E2E_ART/daten-before.txt"

# The pixels of one window, for telling whether the picture has changed.
window_pixels() { import -window "$1" -depth 8 "rgb:$2" 2>/dev/null; }

set_language 0
start_program
MAIN=$(wait_window "speoline 1.5.1")

step "3D opens its chooser; the chosen cave opens in a 3D window"
click_main "$MAIN" $BUTTON_3D
CHOOSER=$(wait_window "Bitte einen Hoehlenordner aussuchen")
shot chooser
choose_path "$CHOOSER" "$CAVE"
VIEW=$(wait_window "$CAVE")
expect_no_message_box
shot cave-in-3d
window_pixels "$VIEW" "$E2E_ART/.before.rgb"

step "a drag with the left mouse button turns the cave"
pointer_into "$VIEW"
xdotool mousedown 1
for _ in 1 2 3 4 5 6; do
    xdotool mousemove_relative -- 20 8
done
xdotool mouseup 1
wait_until "the picture to change after the drag" \
    sh -c "import -window $VIEW -depth 8 rgb:'$E2E_ART/.after.rgb' && ! cmp -s '$E2E_ART/.before.rgb' '$E2E_ART/.after.rgb'"
shot turned
rm -f "$E2E_ART/.before.rgb" "$E2E_ART/.after.rgb"

step "a key outside the key table shows the Info box"
keys "$VIEW" space
INFO=$(wait_window "Info:")
shot info-box
answer "$INFO" Return

step "Esc closes the 3D window; the main window stays and the sheet is untouched"
keys "$VIEW" Escape
wait_window_gone "$VIEW" "the 3D window to close"
expect_window "speoline 1.5.1"
expect_bytes "$CAVE/daten.txt" "$E2E_ART/daten-before.txt"
shot main-window-after

step "File, Exit ends the program"
menu "$MAIN" 0 3
wait_exit "$PROGRAM_PID"
[ "$EXIT_STATUS" -eq 0 ] || fail "the program ended with status $EXIT_STATUS"
