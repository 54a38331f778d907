// The figures of the plan file are the same bytes on every build: shots along the axes and
// vertical shots have no stray northing or easting, nothing is written as -0, and a scrap fitted
// through sines and cosines puts a point that lies on a tie on the same side everywhere.
#include <gtest/gtest.h>

#include <string>

#include "tests/support/recording_dialoge.h"
#include "tests/support/temp_files.h"
#include "therion/import.h"

namespace {

// Shots due north, east, south and west, one straight up and one straight down (tape, compass,
// clino); a scrap without a station of the survey, whose labels still pass through the sines and
// cosines of the transform (at 416.5 glibc ends on the tie, the Windows runtime just above it);
// and a scrap drawn at half the scale and turned by 53.13 degrees: its stations 1 and 3 fit it,
// and each of its other points lands, in exact arithmetic, on a tie of the whole centimetres.
const char* const kCave =
    "centreline\n"
    "1 3 10 0 0\n"
    "3 4 10 90 0\n"
    "4 5 10 180 0\n"
    "5 6 10 270 0\n"
    "6 7 5 123 90\n"
    "7 8 5 270 -90\n"
    "endcentreline\n"
    "scrap s0 -scale [0 0 1 0 0 0 1 0 m]\n"
    "point 416.5 -189.7 station -name f\n"
    "point 0.5 -0.2 station -name g\n"
    "endscrap\n"
    "scrap s1 -scale [0 0 1 0 0 0 1 0 m]\n"
    "point 10 20 station -name 1\n"
    "point -390 320 station -name 3\n"
    "point 134.95 186.6 station -name a\n"   // (416.5, 0)
    "point 6.05 15.15 station -name b\n"     // (-12.5, 0.5)
    "point -390.05 320.35 station -name c\n" // (0.5, 1000.5)
    "point -114.05 270.85 station -name d\n" // (252.5, 499.5)
    "point 11.25 18.75 station -name e\n"    // (-0.5, -3.5)
    "line wall\n"
    "  10 20\n"
    "  134.95 186.6\n"
    "  -390.05 320.35\n"
    "  -114.05 270.85\n"
    "endline\n"
    "endscrap\n";

// A tie goes to the even centimetre; a zero has no sign.
const char* const kPlan =
    "global h_Zeichner;set h_Zeichner Therion\n"
    "global h_Gaussmesspunkt;set h_Gaussmesspunkt 1\n"
    "mp_set 1 {0.000000 0.000000 0.000000 0.000000}\n"
    "mp_set 3 {0.000000 1000.000000 0.000000 1000.000000}\n"
    "mp_set 4 {1000.000000 1000.000000 0.000000 2000.000000}\n"
    "mp_set 5 {1000.000000 0.000000 0.000000 3000.000000}\n"
    "mp_set 6 {0.000000 0.000000 0.000000 4000.000000}\n"
    "mp_set 7 {0.000000 0.000000 500.000000 4000.000000}\n"
    "mp_set 8 {0.000000 0.000000 0.000000 4000.000000}\n"
    "set_ende_vorspann\n"
    "mp 0 100 1 3\n"
    "mp 0 100 3 4\n"
    "mp 0 100 4 5\n"
    "mp 0 100 5 6\n"
    "mp 0 100 6 7\n"
    "mp 0 100 7 8\n"
    "\n"
    "textout mp -1 416 -190 \"f\"\n"
    "textout mp -1 0 0 \"g\"\n"
    "textout mp 0 0 0 \"1\"\n"
    "textout mp 0 0 1000 \"3\"\n"
    "textout mp 0 416 0 \"a\"\n"
    "textout mp 0 -12 0 \"b\"\n"
    "textout mp 0 0 1000 \"c\"\n"
    "textout mp 0 252 500 \"d\"\n"
    "textout mp 0 0 -4 \"e\"\n"
    "ml 2 0 {0 0} {416 0} {0 1000} {252 500} ";

TEST(PlanNumbers, AxisAndVerticalShotsAndAFittedTieAreWrittenAlikeOnEveryBuild) {
    TempDir dir;
    writeFile(dir / "cave.th", kCave);
    RecordingDialoge ui;
    ASSERT_TRUE(therionImport(dir / "cave.th", dir.path(), ui));
    EXPECT_EQ(readFile(dir / "gp"), kPlan);
}

}  // namespace
