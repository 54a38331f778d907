#!/bin/sh
# Runs a fuzz target with a temporary folder of its own (TMPDIR), and fails when the target left
# anything behind in it:  run_fuzzer.sh TEMPORARY_FOLDER FUZZER [ARGUMENT...]
tmp=$1
shift
rm -rf "$tmp" && mkdir -p "$tmp" || exit 1
TMPDIR=$tmp "$@"
status=$?
left=$(ls -A "$tmp")
if [ -n "$left" ]; then
    echo "left behind in the temporary folder:" $left >&2
    [ "$status" -ne 0 ] || status=1
fi
rm -rf "$tmp"
exit "$status"
