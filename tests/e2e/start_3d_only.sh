#!/usr/bin/env bash
# Journey: `speolineLINUX --3d <cave>` on caves whose survey sheet is missing, cannot be read,
# is not a survey at all, or holds two surveys that never meet, and on a cave whose sheet and
# models are a pipe and devices that would never end. Each time the 3D window opens (after the
# messages, answered with Return), no main window appears, and closing the 3D window with Esc
# ends the program.
source "$(dirname "$0")/lib.sh"
journey_begin start_3d_only "$@"

CAVES="$PROGDIR/caves-hoehlen"
mkdir -p "$CAVES"

# One cave per case: name, number of message boxes before the view is usable, how to make it.
make_no_sheet() { mkdir -p "$1"; }
# Root may read any file whatever its mode bits, so "cannot be read" is made in ways that hold for
# root too: a sheet that is a directory, and a sheet that is a link to itself.
make_sheet_is_directory() { mkdir -p "$1/daten.txt"; }
make_sheet_link_loop() { mkdir -p "$1"; ln -s daten.txt "$1/daten.txt"; }
make_binary_sheet() {
    mkdir -p "$1"
    local i
    for i in $(seq 1 255); do printf "\\$(printf '%03o' "$i")"; done >"$1/daten.txt"
    head -c 4096 /dev/zero | tr '\0' '\377' >>"$1/daten.txt"
}
# A pipe without a writer blocks whoever opens it; the two devices never reach an end. Each is
# refused with a message naming it, and the view opens as for a cave without these files.
make_endless_files() {
    mkdir -p "$1"
    mkfifo "$1/daten.txt"
    ln -s /dev/zero "$1/profile.vtk"
    ln -s /dev/urandom "$1/tube.vtk"
}
make_disconnected_survey() {
    mkdir -p "$1"
    printf '%s\n' "Name: Zwei Teile" "Kommando: messung sunto" "1 2 5.00 -10 45" "2 3 8.00 0 90" \
        "7 8 4.00 20 180" >"$1/daten.txt"
}

CASES=(
    "no sheet|0|make_no_sheet"
    "sheet is a directory|1|make_sheet_is_directory"
    "sheet links to itself|0|make_sheet_link_loop"
    "binary sheet|0|make_binary_sheet"
    "disconnected survey|1|make_disconnected_survey"
    "sheet a pipe and models endless devices|3|make_endless_files"
)

set_language 0
for case in "${CASES[@]}"; do
    IFS='|' read -r name boxes make <<<"$case"
    cave="$CAVES/$name"
    "$make" "$cave"
    slug=${name// /-}

    step "--3d on a cave with $name"
    start_program --3d "$cave"
    view=$(wait_window "$cave")
    for _ in $(seq 1 "$boxes"); do
        box=$(wait_message_box)
        shot "$slug-message"
        answer "$box" Return
    done
    expect_no_message_box
    expect_no_window "speoline 1.5.1"
    shot "$slug-view"

    step "Esc closes the 3D window of the cave with $name and ends the program"
    keys "$view" Escape
    wait_window_gone "$view" "the 3D window to close"
    wait_exit "$PROGRAM_PID"
    [ "$EXIT_STATUS" -eq 0 ] || fail "the program ended with status $EXIT_STATUS"
done
