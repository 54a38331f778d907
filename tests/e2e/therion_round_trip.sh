#!/usr/bin/env bash
# Journey: a cave with a survey sheet and a plan is exported to Therion from the File menu, the
# export is processed by Therion itself, and the Therion files are imported back: the shots,
# the stations and the drawn walls come back where they were.
source "$(dirname "$0")/lib.sh"
journey_begin therion_round_trip "$@"

CAVE="$PROGDIR/caves/Round Trip"
mkdir -p "$CAVE"
printf '%s\n' "Name: Round Trip" "Easting:  0728224" "Northing: 5202727" "Altitude: 2000" \
    "Command: equipment sunto" "1 2 5.00 -10 45" "2 3 8.00 0 90" "3 4 6.00 15 180" >"$CAVE/daten.txt"
# The plan as the drawing program keeps it: stations in centimetres from station 1 (east, north,
# up, developed distance), legs, a wall and a rock area in the plan, a wall in the section.
cat >"$CAVE/gp" <<'EOF'
global h_Zeichner;set h_Zeichner Hans Mustermann
global h_Gaussmesspunkt;set h_Gaussmesspunkt 1
mp_set 1 {0.000000 0.000000 0.000000 0.000000}
mp_set 2 {348.182 348.182 -86.824 492.404}
mp_set 3 {1148.182 348.182 -86.824 1292.404}
mp_set 4 {1148.182 -231.373 68.467 1871.959}
set_ende_vorspann
mp 0 100 1 2
mp 0 100 2 3
mp 0 100 3 4

ml 2 0 {-100 50} {300 450} {1100 450} {1250 -250} 
mfill f_block 0 {500 300} {700 300} {600 400} 
ml 2 100 {0 50} {1300 -40} {1870 120} 
EOF

set_language 1
start_program
MAIN=$(wait_window "speoline 1.5.1")
shot main-window

step "File, Export as Therion-Map, on the cave"
menu "$MAIN" 0 2
CHOOSER=$(wait_window "Please select CaveDirectory")
shot export-chooser
choose_path "$CHOOSER" "$CAVE"
DONE=$(wait_window "Export as Therion-Map")
shot export-done
answer "$DONE" Return

printf 'encoding  iso8859-2\nsource speoline2therion.th\n#!PROCESS\n\nlayout speoline\n  scale 1 250\nendlayout\n\nexport map -o speoline2therion-projection.pdf -layout speoline\n\nexport map -projection extended -output speoline2therion-longitudinal.pdf -layout speoline\n\n#!ENDCODE\n' \
    >"$E2E_ART/expected.thconfig"
expect_bytes "$CAVE/speoline2therion.thconfig" "$E2E_ART/expected.thconfig"
printf 'encoding  iso8859-2\nsurvey speoline2therion -title "speoline2therion"\n  centreline\n\tunits compass clino degrees\n\tdata normal from to compass clino tape\n\tfix\t1\t728224.00\t5202727.00\t2000.00\n\t1\t2\t45.0\t-10.0\t5.00\n\t2\t3\t90.0\t0.0\t8.00\n\t3\t4\t180.0\t15.0\t6.00\n  endcentreline\nendsurvey\ninput speoline2therion.th2\n' \
    >"$E2E_ART/expected.th"
expect_bytes "$CAVE/speoline2therion.th" "$E2E_ART/expected.th"
TH2="$CAVE/speoline2therion.th2"
expect_first_line "$TH2" "encoding  iso8859-2"
expect_line "$TH2" "scrap etage0 -scale [0 0 200 0 0 0 10 0 m]"
expect_line "$TH2" "scrap etage100 -projection extended -scale [0 0 200 0 0 0 10 0 m]"
expect_line "$TH2" "point 348.182000 348.182000 station -name 2@speoline2therion"
expect_line "$TH2" "line wall"
expect_line "$TH2" "line rock-border -close on"
[ "$(grep -c '^endscrap$' "$TH2")" -eq 8 ] || fail "the map file does not hold eight scraps"

step "Therion itself processes the export"
if command -v therion >/dev/null; then
    (cd "$CAVE" && therion speoline2therion.thconfig) >"$E2E_ART/therion.log" 2>&1 ||
        fail "therion rejected the export: $(tail -5 "$E2E_ART/therion.log")"
    expect_file "$CAVE/speoline2therion-projection.pdf"
    expect_file "$CAVE/speoline2therion-longitudinal.pdf"
fi

step "File, Import Therion-Maps, of the exported configuration"
menu "$MAIN" 0 1
CHOOSER=$(wait_window "Please select thconfig")
shot import-chooser
choose_path "$CHOOSER" "$CAVE/speoline2therion.thconfig"
QUESTION=$(wait_window 'delete "daten.txt"?')
shot question-sheet
answer "$QUESTION" Return
QUESTION=$(wait_window 'delete "gp"?')
shot question-plan
answer "$QUESTION" Return
wait_until "the plan file to be rewritten" grep -q '^global h_Zeichner;set h_Zeichner Therion$' "$CAVE/gp"
expect_no_message_box
shot imported

step "the survey sheet holds the shots again"
expect_file "$CAVE/therion2speoline.tmp"
expect_first_line "$CAVE/daten.txt" "Name: imported from Therion"
# The header's location went out as the fix of station 1 and comes back as the new header.
expect_line "$CAVE/daten.txt" "GaussR: 728224.00"
expect_line "$CAVE/daten.txt" "GaussH: 5202727.00"
expect_line "$CAVE/daten.txt" "Altitude: 2000.00"
expect_line "$CAVE/daten.txt" $'1@speoline2therion\t2@speoline2therion\t5.00\t-10.00\t45.00'
expect_line "$CAVE/daten.txt" $'2@speoline2therion\t3@speoline2therion\t8.00\t0.00\t90.00'
expect_line "$CAVE/daten.txt" $'3@speoline2therion\t4@speoline2therion\t6.00\t15.00\t180.00'

step "the plan holds the stations, the legs and the walls where they were"
expect_line "$CAVE/gp" "global h_Gaussmesspunkt;set h_Gaussmesspunkt 1@speoline2therion"
expect_line "$CAVE/gp" "set_ende_vorspann"
expect_line "$CAVE/gp" "mp 0 100 1@speoline2therion 2@speoline2therion"
expect_line "$CAVE/gp" "mp 0 100 3@speoline2therion 4@speoline2therion"
# record_near PREFIX X1 Y1 X2 Y2 ...: the plan has a record PREFIX (three words) with exactly
# these points, each within 3 cm.
record_near() {
    local prefix=$1
    shift
    grep "^$prefix " "$CAVE/gp" | awk -v want="$*" '
        BEGIN { m = split(want, w, " ") }
        { line = $0; gsub(/[{}]/, " ", line); n = split(line, f, " ")
          if (n - 3 != m) next
          ok = 1
          for (i = 1; i <= m; i += 2) if ((f[3 + i] - w[i]) ^ 2 + (f[4 + i] - w[i + 1]) ^ 2 > 9) ok = 0
          if (ok) found = 1 }
        END { exit !found }'
}
record_near "ml 2 0" -100 50 300 450 1100 450 1250 -250 || fail "the plan wall did not come back: $(grep '^ml 2 0' "$CAVE/gp")"
record_near "ml 2 100" 0 50 1300 -40 1870 120 || fail "the section wall did not come back: $(grep '^ml 2 100' "$CAVE/gp")"
# The export closes the rock border by repeating its first point.
record_near "mfill f_block 0" 500 300 700 300 600 400 500 300 || fail "the rock area did not come back: $(grep '^mfill' "$CAVE/gp")"

step "File, Exit"
menu "$MAIN" 0 3
wait_exit "$PROGRAM_PID"
[ "$EXIT_STATUS" -eq 0 ] || fail "the program ended with status $EXIT_STATUS"
