// The survey pass of the Therion import: shots, data orders, units, equates, fix and splays.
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
    surveyPass(work, sheet);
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

INSTANTIATE_TEST_SUITE_P(
    Shots, SurveyPass,
    testing::Values(
        Case{"default_order_in_survey",
             "survey main\ncentreline\n1 2 45.5 -10 12.3\nendcentreline\nendsurvey\n",
             "1@main\t2@main\t12.30\t-10.00\t45.50\n"},
        Case{"order_length_compass_clino",
             "survey main\ncentreline\ndata normal from to length compass clino\n"
             "1 2 12.3 45.5 -10\n3 4 1 2 3\nendcentreline\nendsurvey\n",
             kCommands + "1@main\t2@main\t12.30\t-10.00\t45.50\n3@main\t4@main\t1.00\t3.00\t2.00\n"},
        Case{"order_compass_length_clino",
             "centreline\ndata normal from to compass length clino\n1 2 45.5 12.3 -10\n",
             kCommands + "1\t2\t12.30\t-10.00\t45.50\n"},
        Case{"order_compass_clino_length_and_lrud_columns",
             "centreline\ndata normal from to compass clino length left right up down\n"
             "1 2 45.5 -10 12.3 1 1 2 0.5\n",
             kCommands + "1\t2\t12.30\t-10.00\t45.50\n"},
        Case{"tape_spelling_in_every_order",
             "centreline\ndata normal from to tape compass clino\n1 2 12.3 45.5 -10\n"
             "data normal from to compass tape clino\n1 2 45.5 12.3 -10\n"
             "data normal from to compass clino tape\n1 2 45.5 -10 12.3\n",
             kCommands + "1\t2\t12.30\t-10.00\t45.50\n" + kCommands + "1\t2\t12.30\t-10.00\t45.50\n" +
                 kCommands + "1\t2\t12.30\t-10.00\t45.50\n"},
        Case{"declaration_in_capitals", "centreline\nDATA NORMAL FROM TO LENGTH COMPASS CLINO\n1 2 3 4 5\n",
             kCommands + "1\t2\t3.00\t5.00\t4.00\n"},
        Case{"centreline_start_resets_the_order",
             "centreline\ndata normal from to length compass clino\nendcentreline\n"
             "centerline\n1 2 45.5 -10 12.3\n",
             kCommands + "1\t2\t12.30\t-10.00\t45.50\n"},
        Case{"shot_outside_centreline", "1 2 45.5 -10 12.3\nsurvey x\n3 4 1 2 3\n", ""},
        Case{"fix_and_splays_skipped",
             "centreline\nfix 1 0 0 0\nFIXED 1 2 3 4\n1 - 3.2 100 -5\n1 2 3 4 5\n",
             "1\t2\t5.00\t4.00\t3.00\n"},
        Case{"numbers_that_do_not_scan",
             "centreline\n1 2 3 4\n1 2 a 4 5\n1 2 3 - 5\n1 2 nan 4 5\n1 2 3 4 5 comment\n",
             "1\t2\t5.00\t4.00\t3.00\n"},
        Case{"rounding_to_two_decimals", "centreline\n1 2 0.005 0.124 -0.001\n",
             "1\t2\t-0.00\t0.12\t0.01\n"},
        Case{"long_station_names_kept_whole",
             "survey s\ncentreline\n" + std::string(150, 'a') + " " + std::string(120, 'b') + " 1 2 3\n",
             std::string(150, 'a') + "@s\t" + std::string(120, 'b') + "@s\t3.00\t2.00\t1.00\n"}));

INSTANTIATE_TEST_SUITE_P(
    Units, SurveyPass,
    testing::Values(
        Case{"grads", "centreline\nunits compass clino grads\n1 2 100 50 10\n",
             "1\t2\t10.00\t45.00\t90.00\n"},
        Case{"feet", "centreline\nunits length feet\n1 2 0 0 10\n", "1\t2\t3.05\t0.00\t0.00\n"},
        Case{"centimeter", "centreline\nunits tape centimeter\n1 2 0 0 250\n",
             "1\t2\t2.50\t0.00\t0.00\n"},
        Case{"later_word_wins", "centreline\nunits grads degrees feet metres\n1 2 90 0 10\n",
             "1\t2\t10.00\t0.00\t90.00\n"},
        Case{"units_outlive_centrelines_and_surveys",
             "survey a\ncentreline\nunits compass grads\nunits length feet\nendcentreline\n"
             "endsurvey\ncentreline\n1 2 100 0 10\n",
             "1\t2\t3.05\t0.00\t90.00\n"},
        Case{"units_outside_centreline_ignored", "units grads\ncentreline\n1 2 100 0 1\n",
             "1\t2\t1.00\t0.00\t100.00\n"}));

INSTANTIATE_TEST_SUITE_P(
    SurveyNames, SurveyPass,
    testing::Values(
        Case{"endsurvey_with_name_clears",
             "survey main\ncentreline\n1 2 0 0 1\nendcentreline\nendsurvey main\ncentreline\n3 4 0 0 1\n",
             "1@main\t2@main\t1.00\t0.00\t0.00\n3\t4\t1.00\t0.00\t0.00\n"},
        Case{"nesting_is_not_tracked",
             "survey outer\nsurvey inner -title \"x\"\nendsurvey\ncentreline\n1 2 0 0 1\n",
             "1\t2\t1.00\t0.00\t0.00\n"},
        Case{"survey_without_name_keeps_suffix", "survey a\nsurvey \ncentreline\n1 2 0 0 1\n",
             "1@a\t2@a\t1.00\t0.00\t0.00\n"},
        Case{"capital_keyword_keeps_suffix", "survey a\nSURVEY b\ncentreline\n1 2 0 0 1\n",
             "1@a\t2@a\t1.00\t0.00\t0.00\n"}));

INSTANTIATE_TEST_SUITE_P(
    Equates, SurveyPass,
    testing::Values(
        Case{"outside_centreline", "equate 1@a 2@b\n", "1@a\t2@b\t0\t0\t0\n"},
        Case{"inside_survey_without_suffix", "survey s\ncentreline\nequate 1 2@t\n",
             "1\t2@t\t0\t0\t0\n"},
        Case{"one_word_is_no_equate", "equate 1\nequate\n", ""}));

// Declarations whose lines are no shots in any order of the table: nothing is taken until the
// table knows the order again or a centreline starts.
INSTANTIATE_TEST_SUITE_P(
    UnknownData, SurveyPass,
    testing::Values(
        Case{"passage_dimensions",
             "centreline\n1 2 0 0 5\ndata dimensions station left right up down\n1 0.5 1 2 0.5\n"
             "2 1 1 3 0.5\n",
             "1\t2\t5.00\t0.00\t0.00\n"},
        Case{"backsight_order_until_known_again",
             "centreline\ndata normal to from compass clino tape\n2 1 180 0 5\n"
             "data normal from to compass clino tape\n1 2 0 0 5\n",
             kCommands + "1\t2\t5.00\t0.00\t0.00\n"},
        Case{"diving_until_next_centreline",
             "centreline\ndata diving from to length compass depthchange\n1 2 5 90 1\n"
             "endcentreline\ncentreline\n3 4 90 0 2\n",
             "3\t4\t2.00\t0.00\t90.00\n"},
        Case{"cartesian_and_bare_data", "centreline\ndata cartesian from to dx dy dz\n1 2 1 2 3\n"
                                        "centreline\ndata\n1 2 1 2 3\n",
             ""},
        Case{"a_word_beginning_with_data_is_no_declaration", "centreline\ndatapoint 2 1 0 0\n",
             "datapoint\t2\t0.00\t0.00\t1.00\n"}));

}  // namespace
