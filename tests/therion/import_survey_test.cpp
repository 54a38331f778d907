// The survey pass of the Therion import: shots, data orders, units, survey names, equates, fix
// and splays, each as Therion reads them.
#include "therion/import.h"

#include <gtest/gtest.h>

#include <string>

#include "tests/support/temp_files.h"

namespace {

// The sheet lines that the pass writes for a flattened text (lines as the line reader cleans
// them, so the test texts may be written plainly).
std::string sheetOf(const std::string& text) {
    FILE* work = streamOf(text);
    FILE* sheet = std::tmpfile();
    ExchangeReport report;
    surveyPass(work, sheet, report);
    std::fclose(work);
    std::string out(static_cast<size_t>(std::ftell(sheet)), '\0');
    std::rewind(sheet);
    const size_t got = std::fread(out.data(), 1, out.size(), sheet);
    out.resize(got);
    std::fclose(sheet);
    return out;
}

const std::string kCommands = "command: forewards\nkommando: equipment sunto\n";

struct Case {
    const char* name;
    std::string text;
    std::string sheet;
};

void PrintTo(const Case& c, std::ostream* os) { *os << c.name; }

class SurveyPass : public testing::TestWithParam<Case> {};

TEST_P(SurveyPass, WritesTheSheetLines) { EXPECT_EQ(sheetOf(GetParam().text), GetParam().sheet); }

// Without a data line Therion reads tape, compass, clino; the sheet then says so too.
INSTANTIATE_TEST_SUITE_P(
    Shots, SurveyPass,
    testing::Values(
        Case{"bare_centreline_tape_compass_clino",
             "survey main\ncentreline\n1 2 12.3 45.5 -10\nendcentreline\nendsurvey\n",
             kCommands + "1@main\t2@main\t12.30\t-10.00\t45.50\n"},
        Case{"order_length_compass_clino",
             "survey main\ncentreline\ndata normal from to length compass clino\n"
             "1 2 12.3 45.5 -10\n3 4 1 2 3\nendcentreline\nendsurvey\n",
             kCommands + kCommands +
                 "1@main\t2@main\t12.30\t-10.00\t45.50\n3@main\t4@main\t1.00\t3.00\t2.00\n"},
        Case{"order_compass_length_clino",
             "centreline\ndata normal from to compass length clino\n1 2 45.5 12.3 -10\n",
             kCommands + kCommands + "1\t2\t12.30\t-10.00\t45.50\n"},
        Case{"order_compass_clino_length_and_lrud_columns",
             "centreline\ndata normal from to compass clino length left right up down\n"
             "1 2 45.5 -10 12.3 1 1 2 0.5\n",
             kCommands + kCommands + "1\t2\t12.30\t-10.00\t45.50\n"},
        Case{"tape_spelling_in_every_order",
             "centreline\ndata normal from to tape compass clino\n1 2 12.3 45.5 -10\n"
             "data normal from to compass tape clino\n1 2 45.5 12.3 -10\n"
             "data normal from to compass clino tape\n1 2 45.5 -10 12.3\n",
             kCommands + kCommands + "1\t2\t12.30\t-10.00\t45.50\n" + kCommands +
                 "1\t2\t12.30\t-10.00\t45.50\n" + kCommands + "1\t2\t12.30\t-10.00\t45.50\n"},
        Case{"declaration_in_capitals", "centreline\nDATA NORMAL FROM TO LENGTH COMPASS CLINO\n1 2 3 4 5\n",
             kCommands + kCommands + "1\t2\t3.00\t5.00\t4.00\n"},
        Case{"centreline_start_resets_the_order",
             "centreline\ndata normal from to compass clino length\nendcentreline\n"
             "centerline\n1 2 12.3 45.5 -10\n",
             kCommands + kCommands + kCommands + "1\t2\t12.30\t-10.00\t45.50\n"},
        Case{"shot_outside_centreline", "1 2 45.5 -10 12.3\nsurvey x\n3 4 1 2 3\n", ""},
        Case{"fix_skipped", "centreline\nfix 1 0 0 0\nFIXED 1 2 3 4\n1 2 3 4 5\n",
             kCommands + "1\t2\t3.00\t5.00\t4.00\n"},
        // "-" and "." are Therion's anonymous stations: splay ends, in either position
        Case{"splays_skipped",
             "centreline\n1 - 3.2 100 -5\n- 6 1 2 3\n5 . 2.1 90 -10\n. 5 1 2 3\n- . 1 2 3\n"
             "1 2 3 4 5\n",
             kCommands + "1\t2\t3.00\t5.00\t4.00\n"},
        Case{"numbers_that_do_not_scan",
             "centreline\n1 2 3 4\n1 2 a 4 5\n1 2 3 - 5\n1 2 nan 4 5\n1 2 3 4 5 comment\n",
             kCommands + "1\t2\t3.00\t5.00\t4.00\n"},
        Case{"rounding_to_two_decimals", "centreline\n1 2 0.005 -0.001 0.124\n",
             kCommands + "1\t2\t0.01\t0.12\t-0.00\n"},
        Case{"long_station_names_kept_whole",
             "survey s\ncentreline\n" + std::string(150, 'a') + " " + std::string(120, 'b') + " 3 2 1\n",
             kCommands + std::string(150, 'a') + "@s\t" + std::string(120, 'b') +
                 "@s\t3.00\t1.00\t2.00\n"}));

// Units belong to the centreline that declares them.
INSTANTIATE_TEST_SUITE_P(
    Units, SurveyPass,
    testing::Values(
        Case{"grads", "centreline\nunits compass clino grads\n1 2 10 100 50\n",
             kCommands + "1\t2\t10.00\t45.00\t90.00\n"},
        Case{"feet", "centreline\nunits length feet\n1 2 10 0 0\n",
             kCommands + "1\t2\t3.05\t0.00\t0.00\n"},
        Case{"centimeter", "centreline\nunits tape centimeter\n1 2 250 0 0\n",
             kCommands + "1\t2\t2.50\t0.00\t0.00\n"},
        Case{"later_word_wins", "centreline\nunits grads degrees feet metres\n1 2 10 90 0\n",
             kCommands + "1\t2\t10.00\t0.00\t90.00\n"},
        Case{"next_centreline_starts_in_degrees_and_metres",
             "survey a\ncentreline\nunits compass grads\nunits length feet\n1 2 10 100 0\n"
             "endcentreline\ncentreline\n2 3 10 100 0\nendcentreline\nendsurvey\n"
             "centreline\n3 4 10 100 0\n",
             kCommands + "1@a\t2@a\t3.05\t0.00\t90.00\n" + kCommands +
                 "2@a\t3@a\t10.00\t0.00\t100.00\n" + kCommands + "3\t4\t10.00\t0.00\t100.00\n"},
        Case{"units_outside_centreline_ignored", "units grads\ncentreline\n1 2 1 100 0\n",
             kCommands + "1\t2\t1.00\t0.00\t100.00\n"}));

// A station's full name is Therion's: station@inner.outer.
INSTANTIATE_TEST_SUITE_P(
    SurveyNames, SurveyPass,
    testing::Values(
        Case{"endsurvey_with_name_closes",
             "survey main\ncentreline\n1 2 1 0 0\nendcentreline\nendsurvey main\ncentreline\n3 4 1 0 0\n",
             kCommands + "1@main\t2@main\t1.00\t0.00\t0.00\n" + kCommands + "3\t4\t1.00\t0.00\t0.00\n"},
        Case{"nested_surveys",
             "survey outer\nsurvey inner -title \"x\"\ncentreline\n1 2 1 0 0\nendcentreline\n"
             "survey deep\ncentreline\n1 2 1 0 0\nendcentreline\nendsurvey\nendsurvey\n"
             "centreline\n3 4 1 0 0\nendcentreline\nendsurvey\ncentreline\n5 6 1 0 0\n",
             kCommands + "1@inner.outer\t2@inner.outer\t1.00\t0.00\t0.00\n" + kCommands +
                 "1@deep.inner.outer\t2@deep.inner.outer\t1.00\t0.00\t0.00\n" + kCommands +
                 "3@outer\t4@outer\t1.00\t0.00\t0.00\n" + kCommands + "5\t6\t1.00\t0.00\t0.00\n"},
        Case{"reference_into_a_survey_gets_the_enclosing_path",
             "survey top\ncentreline\n3@a 4 1 0 0\n3@a.b 5 1 0 0\nendcentreline\nendsurvey\n"
             "centreline\n3@a 4 1 0 0\n",
             kCommands + "3@a.top\t4@top\t1.00\t0.00\t0.00\n3@a.b.top\t5@top\t1.00\t0.00\t0.00\n" +
                 kCommands + "3@a\t4\t1.00\t0.00\t0.00\n"},
        Case{"survey_in_a_title_or_a_name_changes_nothing",
             "survey main -title \"the survey x\"\ncentreline\nsurveyor survey 1 0 0\n",
             kCommands + "surveyor@main\tsurvey@main\t1.00\t0.00\t0.00\n"},
        Case{"survey_without_name_keeps_the_path", "survey a\nsurvey \ncentreline\n1 2 1 0 0\n",
             kCommands + "1@a\t2@a\t1.00\t0.00\t0.00\n"},
        Case{"keyword_in_capitals", "survey a\nSURVEY b\ncentreline\n1 2 1 0 0\n",
             kCommands + "1@b.a\t2@b.a\t1.00\t0.00\t0.00\n"},
        Case{"endsurvey_outside_any_survey", "endsurvey\ncentreline\n1 2 1 0 0\n",
             kCommands + "1\t2\t1.00\t0.00\t0.00\n"}));

INSTANTIATE_TEST_SUITE_P(
    Equates, SurveyPass,
    testing::Values(
        Case{"outside_any_survey", "equate 1@a 2@b\n", "1@a\t2@b\t0\t0\t0\n"},
        Case{"inside_survey_completed", "survey s\ncentreline\nequate 1 2@t\n",
             kCommands + "1@s\t2@t.s\t0\t0\t0\n"},
        Case{"nested", "survey o\nsurvey i\nequate 1@a 2\nendsurvey\nequate 3@i 4\n",
             "1@a.i.o\t2@i.o\t0\t0\t0\n3@i.o\t4@o\t0\t0\t0\n"},
        Case{"every_station_joins_the_first", "equate 1@a 2@b 3@c\n",
             "1@a\t2@b\t0\t0\t0\n1@a\t3@c\t0\t0\t0\n"},
        Case{"blanks_make_no_empty_station", "equate 1  2 \n", "1\t2\t0\t0\t0\n"},
        Case{"one_station_is_no_equate", "equate 1\nequate\nequate 1 \n", ""}));

// Declarations whose lines are no shots in any order of the table: nothing is taken until the
// table knows the order again or a centreline starts.
INSTANTIATE_TEST_SUITE_P(
    UnknownData, SurveyPass,
    testing::Values(
        Case{"passage_dimensions",
             "centreline\n1 2 5 0 0\ndata dimensions station left right up down\n1 0.5 1 2 0.5\n"
             "2 1 1 3 0.5\n",
             kCommands + "1\t2\t5.00\t0.00\t0.00\n"},
        Case{"backsight_order_until_known_again",
             "centreline\ndata normal to from compass clino tape\n2 1 180 0 5\n"
             "data normal from to compass clino tape\n1 2 0 0 5\n",
             kCommands + kCommands + "1\t2\t5.00\t0.00\t0.00\n"},
        Case{"diving_until_next_centreline",
             "centreline\ndata diving from to length compass depthchange\n1 2 5 90 1\n"
             "endcentreline\ncentreline\n3 4 2 90 0\n",
             kCommands + kCommands + "3\t4\t2.00\t0.00\t90.00\n"},
        Case{"cartesian_and_bare_data", "centreline\ndata cartesian from to dx dy dz\n1 2 1 2 3\n"
                                        "centreline\ndata\n1 2 1 2 3\n",
             kCommands + kCommands},
        Case{"a_word_beginning_with_data_is_no_declaration", "centreline\ndatapoint 2 1 0 0\n",
             kCommands + "datapoint\t2\t1.00\t0.00\t0.00\n"}));

}  // namespace
