# Shared helpers of the end-to-end journeys: a throwaway program directory, the built program
# started in it under the test command's X server, real input through xdotool, screenshots of
# every step, checks of files and windows, and waits that always end.
#
# A journey script sources this file, calls `journey_begin <name> "$@"` and then drives the
# program. Everything it started is ended when the script exits, whatever way it exits.
# There is no window manager: windows sit where the program puts them, nothing raises a window
# on a click, and the keyboard goes to the window under the pointer, so every helper that types
# or presses keys first moves the pointer into its window.

set -euo pipefail

# Seconds any single wait may take before the journey fails.
E2E_TIMEOUT=${E2E_TIMEOUT:-30}
# Size of the main window's client area; the rest of its height is the menu bar.
readonly MAIN_CLIENT_HEIGHT=374

E2E_PIDS=()          # processes this journey started itself
E2E_SHOT=0
E2E_STEP="start"

readonly E2E_TOOLS="xdotool xclip xprop xwininfo import xvfb-run"
check_tools() {
    local tool
    for tool in $E2E_TOOLS; do
        command -v "$tool" >/dev/null || { echo "e2e: $tool is missing (scripts/setup installs it)" >&2; exit 1; }
    done
}

# journey_begin NAME BUILD_DIR: checks the build, makes the program directory and the artefact
# folder, and arranges the cleanup. Run by hand without a display, the journey re-runs itself
# under xvfb-run.
journey_begin() {
    E2E_NAME=$1
    E2E_BUILD=$(cd "${2:?usage: $0 <build folder>}" && pwd)
    if [ -z "${DISPLAY:-}" ]; then
        exec xvfb-run -a -s "-screen 0 1280x1024x24" bash "$0" "$E2E_BUILD"
    fi
    export GSETTINGS_BACKEND=memory NO_AT_BRIDGE=1
    check_tools
    [ -x "$E2E_BUILD/speolineLINUX" ] || { echo "e2e: no program in $E2E_BUILD" >&2; exit 1; }
    [ -d "$E2E_BUILD/programme" ] || { echo "e2e: no programme/ in $E2E_BUILD" >&2; exit 1; }

    E2E_ART="$E2E_BUILD/e2e-artifacts/$E2E_NAME"
    rm -rf "$E2E_ART"
    mkdir -p "$E2E_ART"
    PROGDIR=$(mktemp -d /tmp/speoline-e2e.XXXXXX)
    trap journey_cleanup EXIT
    cp "$E2E_BUILD/speolineLINUX" "$PROGDIR/"
    cp -r "$E2E_BUILD/programme" "$PROGDIR/"
    rm -f "$PROGDIR/programme/sprache.txt"
    # A home of its own, so that the choosers' recent places and bookmarks of other runs or of
    # the user never show up.
    E2E_HOME="$PROGDIR/.home"
    mkdir -p "$E2E_HOME"
    E2E_LOG="$E2E_ART/program.log"
    : >"$E2E_LOG"
    echo "e2e $E2E_NAME: program directory $PROGDIR, screenshots in $E2E_ART"
}

# step TEXT: names the step that follows, for the log and for failure messages.
step() {
    E2E_STEP=$1
    echo "--- $E2E_STEP"
}

fail() {
    echo "FAIL [$E2E_NAME] during '$E2E_STEP': $*" >&2
    shot "failure" || true
    echo "--- program output:" >&2
    cat "$E2E_LOG" >&2 || true
    exit 1
}

# Every process still running whose program is the one in this journey's program directory:
# the instances this journey started and the ones they started in turn (the language restart).
own_instances() {
    local exe
    for exe in /proc/[0-9]*/exe; do
        if [ "$(readlink "$exe" 2>/dev/null)" = "$PROGDIR/speolineLINUX" ]; then
            exe=${exe#/proc/}
            echo "${exe%/exe}"
        fi
    done
}

stop_pid() {
    local pid=$1 i
    kill -0 "$pid" 2>/dev/null || return 0
    kill -TERM "$pid" 2>/dev/null || return 0
    for i in $(seq 30); do
        kill -0 "$pid" 2>/dev/null || return 0
        sleep 0.1
    done
    kill -KILL "$pid" 2>/dev/null || true
}

journey_cleanup() {
    local rc=$? pid
    for pid in "${E2E_PIDS[@]}" $(own_instances); do
        stop_pid "$pid"
    done
    # Keep what the program wrote, for a look after a failure.
    if [ -d "$PROGDIR" ]; then
        mkdir -p "$E2E_ART/programdir"
        cp -r "$PROGDIR/." "$E2E_ART/programdir/" 2>/dev/null || true
        rm -f "$E2E_ART/programdir/speolineLINUX"
        rm -rf "$PROGDIR"
    fi
    if [ "$rc" -eq 0 ]; then echo "PASS [$E2E_NAME]"; fi
    exit "$rc"
}

# set_language 0|1: the language file as the program itself writes it.
set_language() {
    printf '%s\n' "$1" >"$PROGDIR/programme/sprache.txt"
}

# start_program [ARGS...]: starts the program by its full path, so that its program directory is
# PROGDIR, in a UTF-8 locale as a surveyor's desktop has, with the journey's own home, and with
# the file-size limit E2E_FILE_LIMIT (ulimit -f, in KiB) when that is set. Sets PROGRAM_PID.
start_program() {
    (cd "$PROGDIR" && { [ -z "${E2E_FILE_LIMIT:-}" ] || ulimit -f "$E2E_FILE_LIMIT"; } &&
        exec env -u LC_ALL -u LC_CTYPE LANG=C.UTF-8 HOME="$E2E_HOME" \
        "$PROGDIR/speolineLINUX" "$@") \
        >>"$E2E_LOG" 2>&1 &
    PROGRAM_PID=$!
    E2E_PIDS+=("$PROGRAM_PID")
}

# wait_until DESCRIPTION COMMAND...: runs COMMAND every 0.1 s until it succeeds; fails the
# journey after E2E_TIMEOUT seconds.
wait_until() {
    local what=$1
    shift
    local deadline=$((SECONDS + E2E_TIMEOUT))
    until "$@"; do
        [ "$SECONDS" -lt "$deadline" ] || fail "timed out waiting for $what"
        sleep 0.1
    done
}

# The text as an anchored extended regular expression that matches only itself.
exact_title() {
    printf '^%s$' "$(printf '%s' "$1" | sed 's/[][\.*^$?+(){}|/]/\\&/g')"
}

# Visible windows whose title is exactly TITLE (xdotool compares without regard to case).
windows_titled() {
    xdotool search --onlyvisible --name "$(exact_title "$1")" 2>/dev/null || true
}

# wait_window TITLE: waits until a window with exactly this title is visible and prints its id.
wait_window() {
    local title=$1
    wait_until "a window titled '$title'" has_window "$title"
    windows_titled "$title" | head -n 1
}
has_window() { [ -n "$(windows_titled "$1")" ]; }

# wait_window_gone WINDOW_ID [WHAT]: waits until that window is no longer shown.
wait_window_gone() {
    wait_until "${2:-window $1} to close" window_gone "$1"
}
window_gone() {
    local state
    state=$(xwininfo -id "$1" 2>/dev/null | sed -n 's/^ *Map State: //p')
    [ "$state" != "IsViewable" ]
}

# A message box captioned "Message" has no title on this toolkit (it takes that caption for
# its default and leaves the title empty): visible, untitled dialog windows.
untitled_dialogs() {
    local w
    for w in $(xdotool search --onlyvisible --name '^$' 2>/dev/null); do
        if xprop -id "$w" _NET_WM_WINDOW_TYPE 2>/dev/null | grep -q _NET_WM_WINDOW_TYPE_DIALOG; then
            echo "$w"
        fi
    done
}
has_untitled_dialog() { [ -n "$(untitled_dialogs)" ]; }

# wait_message_box: waits for a "Message" box and prints its id.
wait_message_box() {
    wait_until "a message box" has_untitled_dialog
    untitled_dialogs | head -n 1
}

# pointer_into WINDOW_ID: the pointer into the window, and the keyboard to it.
pointer_into() {
    local WIDTH HEIGHT
    eval "$(xdotool getwindowgeometry --shell "$1" | grep -E '^(WIDTH|HEIGHT)=')"
    xdotool mousemove --window "$1" $((WIDTH / 2)) $((HEIGHT / 2))
    # A window that was shown before may have left the keyboard focus behind; give it here.
    xdotool windowfocus "$1" 2>/dev/null || true
}

# keys WINDOW_ID KEY...: presses keys (xdotool names) in that window.
keys() {
    local w=$1
    shift
    pointer_into "$w"
    xdotool key --delay 120 --clearmodifiers "$@"
}

# type_text WINDOW_ID TEXT: types TEXT into that window; a line feed in TEXT presses Return.
type_text() {
    local w=$1 rest=$2 line
    pointer_into "$w"
    while :; do
        line=${rest%%$'\n'*}
        [ -z "$line" ] || xdotool type --delay 40 "$line"
        [ "$line" != "$rest" ] || break
        rest=${rest#*$'\n'}
        xdotool key Return
    done
}

# answer WINDOW_ID KEY: answers a dialog with one key (Return: OK, or Yes in a question; Escape:
# Cancel) and waits until it has closed.
answer() {
    keys "$1" "$2"
    wait_window_gone "$1" "the dialog to close after $2"
}

# menu WINDOW_ID MENU ITEM: opens the menu bar with F10 and picks item ITEM (1 for the first,
# separators not counted) of menu MENU (0 for the leftmost). Works in either language.
menu() {
    local w=$1 m=$2 i=$3 k=(F10)
    while [ "$m" -gt 0 ]; do k+=(Right); m=$((m - 1)); done
    while [ "$i" -gt 0 ]; do k+=(Down); i=$((i - 1)); done
    keys "$w" "${k[@]}" Return
}

# click_main WINDOW_ID X Y: a real click at (X, Y) in the main window's client area, below its
# menu bar. The window is raised first: other windows may lie on top of it.
click_main() {
    local WIDTH HEIGHT
    eval "$(xdotool getwindowgeometry --shell "$1" | grep -E '^(WIDTH|HEIGHT)=')"
    xdotool windowraise "$1"
    xdotool mousemove --window "$1" "$2" $(($3 + HEIGHT - MAIN_CLIENT_HEIGHT)) click 1
}

# Centres of the main window's buttons in its client area.
readonly BUTTON_PLAN="140 88" BUTTON_AREA="140 148" BUTTON_SURVEY="75 224" BUTTON_NEW="75 280"
readonly BUTTON_3D="225 224" BUTTON_EXIT="225 280" FLAG_GERMAN="28 21" FLAG_ENGLISH="76 21"

# choose_path CHOOSER_ID PATH: picks PATH in a toolkit file or directory chooser. Typed paths get
# mangled by the chooser's completion, so the path is pasted into its location field. The
# completion may still turn the location into a folder to open instead of the choice, so a try
# that leaves the chooser open is repeated.
choose_path() {
    local w=$1 path=$2 clip try
    printf '%s' "$path" | xclip -quiet -selection clipboard >/dev/null 2>&1 &
    clip=$!
    E2E_PIDS+=("$clip")
    for try in 1 2 3 4 5; do
        window_gone "$w" && break
        # Now and then a chooser shown again ignores the keyboard until it is clicked.
        if [ "$try" -gt 1 ]; then pointer_into "$w"; xdotool click 1; fi
        keys "$w" ctrl+l ctrl+a ctrl+v
        keys "$w" Return
        within 3 window_gone "$w" && break
        echo "the chooser did not take $path yet (try $try)" >&2
    done
    wait_window_gone "$w" "the chooser to take $path"
    stop_pid "$clip"
}

# click_open CHOOSER_ID: clicks the Open button (bottom right) of a toolkit chooser and waits
# until the chooser has closed.
click_open() {
    local WIDTH HEIGHT
    eval "$(xdotool getwindowgeometry --shell "$1" | grep -E '^(WIDTH|HEIGHT)=')"
    xdotool mousemove --window "$1" $((WIDTH - 45)) $((HEIGHT - 24)) click 1
    wait_window_gone "$1" "the chooser"
}

# within SECONDS COMMAND...: whether COMMAND succeeds within that time (polled every 0.1 s).
within() {
    local deadline=$((SECONDS + $1))
    shift
    until "$@"; do
        [ "$SECONDS" -lt "$deadline" ] || return 1
        sleep 0.1
    done
}

# shot NAME: a screenshot of the whole screen as NN-NAME.png, once the screen has stopped
# changing (the program repaints after each event), or after at most 3 s.
shot() {
    local name=$1 a="$E2E_ART/.shot-a.rgb" b="$E2E_ART/.shot-b.rgb" i
    E2E_SHOT=$((E2E_SHOT + 1))
    import -window root -depth 8 "rgb:$a" 2>/dev/null || return 0
    for i in $(seq 15); do
        sleep 0.2
        import -window root -depth 8 "rgb:$b" 2>/dev/null || break
        if cmp -s "$a" "$b"; then break; fi
        mv "$b" "$a"
    done
    import -window root "$E2E_ART/$(printf '%02d' "$E2E_SHOT")-$name.png" 2>/dev/null || true
    rm -f "$a" "$b"
}

# install_drawing_program RECORD: a stand-in for the drawing program trovadex, where the launch
# script looks for it, that adds one line "[PATH] [WORD] ARGC" to RECORD per start.
install_drawing_program() {
    DRAWING_RECORD=$1
    DRAWING_PROGRAM="$PROGDIR/programme/x.trovadex/trovadex"
    mkdir -p "$(dirname "$DRAWING_PROGRAM")"
    cat >"$DRAWING_PROGRAM" <<EOF
#!/bin/sh
printf '[%s] [%s] %s\n' "\$1" "\$2" "\$#" >>'$DRAWING_RECORD'
EOF
    chmod +x "$DRAWING_PROGRAM"
}

# expect_call N PATH WORD: the Nth start of the drawing program got exactly PATH and WORD, byte
# for byte.
expect_call() {
    wait_until "start $1 of the drawing program" sh -c "[ \$(wc -l <'$DRAWING_RECORD' 2>/dev/null || echo 0) -ge $1 ]"
    local want got
    want=$(printf '[%s] [%s] 2' "$2" "$3")
    got=$(sed -n "$1p" "$DRAWING_RECORD")
    [ "$got" = "$want" ] || fail "the drawing program got $got instead of $want"
}

# --- checks ---------------------------------------------------------------------------------

expect_dir() { [ -d "$1" ] || fail "no directory $1"; }
expect_file() { [ -f "$1" ] || fail "no file $1"; }
expect_no_file() { [ ! -e "$1" ] || fail "$1 should not exist"; }

# expect_bytes FILE EXPECTED_FILE: the two files are equal byte for byte.
expect_bytes() {
    expect_file "$1"
    cmp -s "$1" "$2" || fail "$1 differs from what was expected:$(printf '\n')$(diff <(od -c "$2") <(od -c "$1") | head -20)"
}

# expect_line FILE LINE: FILE holds LINE as one whole line.
expect_line() {
    expect_file "$1"
    grep -qxF -- "$2" "$1" || fail "$1 lacks the line '$2'"
}

# expect_first_line FILE LINE
expect_first_line() {
    expect_file "$1"
    [ "$(head -n 1 "$1")" = "$2" ] || fail "$1 begins with '$(head -n 1 "$1")', not '$2'"
}

expect_window() { has_window "$1" || fail "no window titled '$1'"; }
expect_no_window() { ! has_window "$1" || fail "a window titled '$1' is still shown"; }
expect_no_message_box() { ! has_untitled_dialog || fail "an unexpected message box is shown"; }

# wait_exit PID: waits until the process has ended; its exit status is then in EXIT_STATUS.
wait_exit() {
    wait_until "process $1 to end" process_gone "$1"
    EXIT_STATUS=0
    wait "$1" 2>/dev/null || EXIT_STATUS=$?
}
# Ended, or ended and not yet reaped by this shell.
process_gone() {
    local stat
    stat=$(cat "/proc/$1/stat" 2>/dev/null) || return 0
    stat=${stat##*) }
    [ "${stat%% *}" = Z ]
}

# Run on its own (ctest runs every script here), this file only checks that the machine has what
# the journeys need, so a missing package shows up as its own failure.
if [ "${BASH_SOURCE[0]}" = "$0" ]; then
    check_tools
    echo "e2e tools present: $E2E_TOOLS"
fi
