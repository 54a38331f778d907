#!/bin/sh
# Starts the drawing program trovadex on a cave directory or an overview file (.rsp):
#   speoline-linux.sh PATH LANGUAGE      (LANGUAGE is "english" or "deutsch")
# The drawing program counts as installed when programme/x.trovadex/trovadex is executable.
# Both arguments are only ever passed on quoted, never evaluated.

here=$(CDPATH= cd -- "$(dirname -- "$0")" && pwd) || exit 1
program="$here/x.trovadex/trovadex"

if [ -x "$program" ]; then
    exec "$program" "$1" "$2"
fi

if [ "$2" = "english" ]; then
    message="speoline: the drawing program trovadex is not installed
(expected $program),
so this can not be opened: $1"
else
    message="speoline: das Zeichenprogramm trovadex ist nicht installiert
(erwartet: $program),
daher kann dies nicht geoeffnet werden: $1"
fi

printf '%s\n' "$message" >&2

# A window as well, for a user who started the program from a desktop; it closes by itself so
# that nothing waits for it for ever.
if [ -n "$DISPLAY" ]; then
    if command -v zenity >/dev/null 2>&1; then
        zenity --error --no-markup --timeout=60 --title=speoline --text="$message" 2>/dev/null
    elif command -v xmessage >/dev/null 2>&1; then
        # The message starts with "speoline:", so xmessage never takes it for an option.
        xmessage -center -timeout 60 -buttons OK "$message" 2>/dev/null
    fi
fi
exit 1
