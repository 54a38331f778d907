// The survey pass of the Therion import: shots, data orders, units, survey names, equates, fix
// and splays, each as Therion reads them.
#include "therion/import.h"

#include <gtest/gtest.h>

#include <string>

#include "app/language.h"
#include "tests/support/temp_files.h"

namespace {

// The sheet lines that the pass writes for a flattened text (lines as the line reader cleans
// them, so the test texts may be written plainly), and the report's lines.
std::string sheetOf(const std::string& text, std::string* reported = nullptr) {
    // Runs the survey pass over text given as the flattened work file, with the sheet in a
    // tmpfile, and returns what was written. The report's text goes to *reported only when a
    // pointer is given.
    FILE* work = streamOf(text);
    FILE* sheet = std::tmpfile();
    ExchangeReport report;
    // ftell below relies on the sheet stream standing just after the last byte surveyPass wrote.
    surveyPass(work, sheet, report);
    // The report is read after the pass, once it has gathered every notice.
    if (reported) *reported = report.text("");
    std::fclose(work);
    // At the end of the stream, ftell gives the number of bytes written, which sizes the buffer
    // before rewinding.
    std::string out(static_cast<size_t>(std::ftell(sheet)), '\0');
    std::rewind(sheet);
    // fread may return fewer bytes than asked, so the string is cut to what came back.
    const size_t got = std::fread(out.data(), 1, out.size(), sheet);
    out.resize(got);
    std::fclose(sheet);
    return out;
}

// Two lines the sheet must hold each time a centreline begins ("centerline" too) and after each
// readable data line whose style places stations. An unreadable data line, or one of the
// dimensions or nosurvey style, adds none. So "centreline, data normal ..., endcentreline,
// centerline" gives them three times. Equates outside a centreline come without them.
const std::string kCommands = "command: forewards\nkommando: equipment sunto\n";

// One row of the SurveyPass tables: the survey text, the sheet it must give and the notices it
// must raise.
struct Case {
    const char* name;
    // Plain text with LF line ends, one command or shot per line. Shots count only inside a
    // centreline, and commands only in lower case, so "Fix 1 5 0 0" there is a shot from a station
    // named Fix. Splays to or from "-" or "." are dropped without a notice.
    std::string text;
    std::string sheet;
    // Several notices follow one another in one string. When more things are counted than are
    // named, the brackets end in "...", as in "2 (data normal from to compass clino, ...)".
    std::string report = "";  // the lines of the message, "" for none
};

// Lets GoogleTest print a failing row by its name instead of its bytes.
void PrintTo(const Case& c, std::ostream* os) { *os << c.name; }

// Fixture for all the tables below. Their rows also show that a group gives back the settings in
// force before it, and that a survey's declination in brackets is inherited by the surveys inside
// it: [3 deg] on a turns a compass of 80 in b into 83.00.
class SurveyPass : public testing::TestWithParam<Case> {};

// Derived readings in the tables, traced. Tape 10 in feet is 10 × 0.3048 = 3.048, written 3.05;
// compass 100 grads is 90.00. Compass 10 with back compass 191 averages 10 and 191 − 180 = 11 to
// 10.50; clino −4 with back clino 5 gives −4.50. A 5 m diving shot rising 1 m has clino asin(1/5)
// = 11.54. Cartesian dx 1, dy 2, dz 3 gives length √14 = 3.74, clino 53.30 and compass 26.57.
TEST_P(SurveyPass, WritesTheSheetLines) {
    // 1 gives the English notice texts the rows expect.
    sprache = 1;
    // Receives the report's text from sheetOf, to be compared after the sheet.
    std::string report;
    // Readings round to two decimals, and a value that rounds to zero loses its sign: tape 0.005
    // is 0.01, clino 0.124 is 0.12 and compass −0.001 is 0.00. Calibration takes off the zero
    // error and then scales: "calibrate tape 0.36 1.1" makes 10.36 into 11.00 and 1 into 0.70.
    EXPECT_EQ(sheetOf(GetParam().text, &report), GetParam().sheet);
    // The notices must match as well. A row without report text, such as
    // units_outside_centreline_ignored, thereby checks that nothing it ignores is also noticed.
    // Declinations turn only the compass: 2.5 deg makes 80 into 82.50, 10 grads adds 9.00, and a
    // plumbed shot keeps 0.00.
    EXPECT_EQ(report, GetParam().report);
}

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
        // Therion reads a command in capitals as a shot, here one whose readings don't scan
        Case{"declaration_in_capitals", "centreline\nDATA NORMAL FROM TO LENGTH COMPASS CLINO\n1 2 3 4 5\n",
             kCommands + "1\t2\t3.00\t5.00\t4.00\n",
             "\n- shot lines that Therion can't read or place, left out: 1 (DATA NORMAL FROM TO "
             "LENGTH COMPASS CLINO)"},
        Case{"declaration_words_in_lower_case_only",
             "centreline\ndata Normal from to tape compass clino\n1 2 3 4 5\n"
             "data normal from to tape compass clino\n1 2 3 4 5\ndata normal From To tape compass "
             "clino\n3 4 1 2 3\n",
             kCommands + kCommands + "1\t2\t3.00\t5.00\t4.00\n",
             "\n- shot lines after a data line that can't be read, left out: 2 (data Normal from to "
             "tape compass clino, data normal From To tape compass clino)"},
        // therion 6.1 reads each of these as a shot between stations of those names
        Case{"commands_are_lower_case_whole_words",
             "centreline\nFix 1 5 0 0\nFIX 1 5 0 0\nData 1 5 0 0\nEquate 1 5 0 0\nUnits 1 5 0 0\n"
             "Station 1 5 0 0\nTeam 1 5 0 0\nEndcentreline 1 5 0 0\nfixed 1 5 0 0\n"
             "centreline 1 5 0 0\ncomment 1 5 0 0\nsource 1 5 0 0\nendcentreline\n",
             kCommands + "Fix\t1\t5.00\t0.00\t0.00\nFIX\t1\t5.00\t0.00\t0.00\n"
                         "Data\t1\t5.00\t0.00\t0.00\nEquate\t1\t5.00\t0.00\t0.00\n"
                         "Units\t1\t5.00\t0.00\t0.00\nStation\t1\t5.00\t0.00\t0.00\n"
                         "Team\t1\t5.00\t0.00\t0.00\nEndcentreline\t1\t5.00\t0.00\t0.00\n"
                         "fixed\t1\t5.00\t0.00\t0.00\ncentreline\t1\t5.00\t0.00\t0.00\n"
                         "comment\t1\t5.00\t0.00\t0.00\nsource\t1\t5.00\t0.00\t0.00\n"},
        // outside a centreline Therion stops at them: "unknown command"
        Case{"commands_in_capitals_outside_a_centreline_named",
             "survey a\nSurvey b\nCENTRELINE\n1 2 1 0 0\nEndcentreline\nEquate 1 2\n"
             "Endsurvey\ncentreline\n3 4 1 0 0\n",
             kCommands + "3@a\t4@a\t1.00\t0.00\t0.00\n",
             "\n- lines that begin with a Therion command in capitals, which Therion refuses (it "
             "takes its commands in lower case only), passed over: 5 (Survey b, CENTRELINE, "
             "Endcentreline, Equate 1 2, Endsurvey)"},
        Case{"centreline_start_resets_the_order",
             "centreline\ndata normal from to compass clino length\nendcentreline\n"
             "centerline\n1 2 12.3 45.5 -10\n",
             kCommands + kCommands + kCommands + "1\t2\t12.30\t-10.00\t45.50\n"},
        Case{"shot_outside_centreline", "1 2 45.5 -10 12.3\nsurvey x\n3 4 1 2 3\n", ""},
        // only the fix command is passed over: a station may be called "fixed"
        Case{"fix_command_passed_over", "centreline\nfix 1 0 0 0\nFIXED 1 2 3 4\n1 2 3 4 5\n",
             kCommands + "FIXED\t1\t2.00\t4.00\t3.00\n1\t2\t3.00\t5.00\t4.00\n"},
        // "-" and "." are Therion's anonymous stations: splay ends, in either position
        Case{"splays_skipped",
             "centreline\n1 - 3.2 100 -5\n- 6 1 2 3\n5 . 2.1 90 -10\n. 5 1 2 3\n- . 1 2 3\n"
             "1 2 3 4 5\n",
             kCommands + "1\t2\t3.00\t5.00\t4.00\n"},
        Case{"numbers_that_do_not_scan",
             "centreline\n1 2 3 4\n1 2 a 4 5\n1 2 3 4 -\n1 2 nan 4 5\n1 2 3 4 5 comment\n",
             kCommands + "1\t2\t3.00\t5.00\t4.00\n",
             "\n- shot lines that Therion can't read or place, left out: 4 (1 2 3 4, 1 2 a 4 5, "
             "1 2 3 4 -, 1 2 nan 4 5)\n- shot lines with more readings than their data line "
             "names; the rest passed over: 1 (1 2 3 4 5 comment)"},
        // a reading that rounds to zero has no minus sign
        Case{"rounding_to_two_decimals", "centreline\n1 2 0.005 -0.001 0.124\n1 3 1 -0 -0.004\n",
             kCommands + "1\t2\t0.01\t0.12\t0.00\n1\t3\t1.00\t0.00\t0.00\n"},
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
        // therion: "invalid quantity -- grads"
        Case{"unit_words_as_quantities_refused",
             "centreline\nunits grads degrees feet metres\n1 2 10 90 0\n",
             kCommands + "1\t2\t10.00\t0.00\t90.00\n",
             "\n- centreline commands that can't be read, passed over: 1 (units grads degrees feet "
             "metres)"},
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

        Case{"endsurvey_outside_any_survey", "endsurvey\ncentreline\n1 2 1 0 0\n",
             kCommands + "1\t2\t1.00\t0.00\t0.00\n"},
        // therion: "duplicate object name", "invalid keyword"
        Case{"surveys_therion_refuses_left_out",
             "survey a\ncentreline\n1 2 1 0 0\nendcentreline\nendsurvey\nsurvey a\ncentreline\n"
             "1 3 1 0 0\nendcentreline\nsurvey in\ncentreline\n5 6 1 0 0\nendcentreline\n"
             "endsurvey\nequate 1 5@in\nendsurvey\nsurvey b.c\ncentreline\n7 8 1 0 0\n"
             "endcentreline\nendsurvey\nsurvey -x\nendsurvey\nsurvey t\nsurvey a\ncentreline\n"
             "1 2 1 0 0\n",
             kCommands + "1@a\t2@a\t1.00\t0.00\t0.00\n" + kCommands +
                 "1@a.t\t2@a.t\t1.00\t0.00\t0.00\n",
             "\n- surveys that Therion refuses (a name given twice in one survey, or one with "
             "characters other than letters, digits, _ - and /), left out with all they hold: 3 "
             "(a, b.c, -x)"}));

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
        Case{"one_station_is_no_equate", "equate 1\nequate\nequate 1 \n", ""},
        // therion stops at a shot between two equal stations; an equate of one with itself it
        // takes, and it joins nothing
        Case{"shot_from_a_station_to_itself",
             "survey s\ncentreline\n1 2 1 0 0\n2 2 5 0 0\nequate 1 1\nequate 2 1 2\n"
             "endcentreline\nendsurvey\nequate 1@s 1@s\n",
             kCommands + "1@s\t2@s\t1.00\t0.00\t0.00\n2@s\t1@s\t0\t0\t0\n",
             "\n- shots from a station to itself, which Therion refuses, left out: 1 (2@s)"}));

// Data styles: every one that places stations is read; lines of the ones that place none pass
// silently, those after a declaration that can't be read are named.
INSTANTIATE_TEST_SUITE_P(
    DataStyles, SurveyPass,
    testing::Values(
        Case{"passage_dimensions",
             "centreline\n1 2 5 0 0\ndata dimensions station left right up down\n1 0.5 1 2 0.5\n"
             "2 1 1 3 0.5\n",
             kCommands + "1\t2\t5.00\t0.00\t0.00\n"},
        Case{"to_from_then_from_to",
             "centreline\ndata normal to from compass clino tape\n2 1 180 0 5\n"
             "data normal from to compass clino tape\n1 2 0 0 5\n",
             kCommands + kCommands + "1\t2\t5.00\t0.00\t180.00\n" + kCommands +
                 "1\t2\t5.00\t0.00\t0.00\n"},
        // Therion's depths grow upwards: a depth change of +1 is a shot up
        Case{"diving_with_depth_change",
             "centreline\ndata diving from to length compass depthchange\n1 2 5 90 1\n"
             "endcentreline\ncentreline\n3 4 2 90 0\n",
             kCommands + kCommands + "1\t2\t5.00\t11.54\t90.00\n" + kCommands +
                 "3\t4\t2.00\t0.00\t90.00\n"},
        Case{"cartesian_and_bare_data", "centreline\ndata cartesian from to dx dy dz\n1 2 1 2 3\n"
                                        "endcentreline\ncentreline\ndata\n1 2 1 2 3\n",
             kCommands + kCommands + "1\t2\t3.74\t53.30\t26.57\n" + kCommands,
             "\n- shot lines after a data line that can't be read, left out: 1 (data)"},
        Case{"a_word_beginning_with_data_is_no_declaration", "centreline\ndatapoint 2 1 0 0\n",
             kCommands + "datapoint\t2\t1.00\t0.00\t0.00\n"}));

// Plumbed shots in every form that Therion takes.
INSTANTIATE_TEST_SUITE_P(
    VerticalShots, SurveyPass,
    testing::Values(
        Case{"plumbed_in_every_form",
             "centreline\n1 2 12.40 - down\n2 3 2.20 - up\n3 4 6.00 - -90\n4 5 1 - DOWN\n"
             "5 6 1 180 Up\n6 7 2 90 +90\n",
             kCommands + "1\t2\t12.40\t-90.00\t0.00\n2\t3\t2.20\t90.00\t0.00\n"
                         "3\t4\t6.00\t-90.00\t0.00\n4\t5\t1.00\t-90.00\t0.00\n"
                         "5\t6\t1.00\t90.00\t0.00\n6\t7\t2.00\t90.00\t90.00\n"},
        Case{"compass_dash_on_a_level_shot_is_north", "centreline\n1 2 3 - 5\n",
             kCommands + "1\t2\t3.00\t5.00\t0.00\n"},
        Case{"back_clino_up_is_a_shot_down",
             "centreline\ndata normal from to tape compass backclino\n1 2 6 - up\n2 3 3 270 4\n",
             kCommands + kCommands + "1\t2\t6.00\t-90.00\t0.00\n2\t3\t3.00\t-4.00\t270.00\n"},
        Case{"plumbed_readings_take_no_calibration",
             "centreline\ncalibrate clino 10\n1 2 10 0 up\n1 3 10 0 30\n",
             kCommands + "1\t2\t10.00\t90.00\t0.00\n1\t3\t10.00\t20.00\t0.00\n"},
        Case{"readings_therion_refuses",
             "centreline\n1 2 5 0 -\n1 3 5 0 95\n1 4 5 720 0\n1 5 5 -360 0\n"
             "data normal from to compass clino backclino tape\n1 6 0 up -90 12\n",
             kCommands + "1\t5\t5.00\t0.00\t-360.00\n" + kCommands,
             "\n- shot lines that Therion can't read or place, left out: 4 (1 2 5 0 -, 1 3 5 0 95, "
             "1 4 5 720 0, 1 6 0 up -90 12)"}));

// Any order of the columns, with Therion's synonyms, back-sights, ignored columns, a direction
// column and interleaved data.
INSTANTIATE_TEST_SUITE_P(
    ColumnOrders, SurveyPass,
    testing::Values(
        Case{"clino_compass_tape",
             "centreline\ndata normal from to clino compass tape\n1 2 -5 120 4.5\n",
             kCommands + kCommands + "1\t2\t4.50\t-5.00\t120.00\n"},
        Case{"synonyms", "centreline\ndata normal from to gradient bearing length\n1 2 -5 120 4.5\n",
             kCommands + kCommands + "1\t2\t4.50\t-5.00\t120.00\n"},
        Case{"back_readings_alone",
             "centreline\ndata normal from to tape backcompass backclino\n1 2 5 270 10\n",
             kCommands + kCommands + "1\t2\t5.00\t-10.00\t90.00\n"},
        Case{"means_of_fore_and_back_readings",
             "centreline\ndata normal from to tape compass backcompass clino backclino\n"
             "1 2 3.4 10 191 -4 5\n2 3 2 359 181 0 0\n3 4 2 - 225 -10 10\n",
             kCommands + kCommands +
                 "1\t2\t3.40\t-4.50\t10.50\n2\t3\t2.00\t0.00\t360.00\n3\t4\t2.00\t-10.00\t45.00\n"},
        Case{"tape_and_back_tape",
             "centreline\ndata normal from to tape backtape compass clino\n1 2 10 10.04 30 2\n",
             kCommands + kCommands + "1\t2\t10.02\t2.00\t30.00\n"},
        Case{"ignored_and_passage_columns",
             "centreline\ndata normal from to ignore compass clino tape left right up down "
             "ignoreall\n1 2 x 45 0 3.2 1 1 2 0.5 a note\n",
             kCommands + kCommands + "1\t2\t3.20\t0.00\t45.00\n"},
        Case{"direction_column",
             "centreline\ndata normal from to tape compass clino direction\n1 2 3 90 10 B\n"
             "2 3 2 0 0 f\n",
             kCommands + kCommands + "1\t2\t3.00\t-10.00\t270.00\n2\t3\t2.00\t0.00\t0.00\n"},
        Case{"interleaved",
             "centreline\ndata normal station newline tape compass clino\n1\n4 180 0\n2\n"
             "2.5 200 -10\n3\nbreak\n7\n1 0 0\n8\n",
             kCommands + kCommands +
                 "1\t2\t4.00\t0.00\t180.00\n2\t3\t2.50\t-10.00\t200.00\n7\t8\t1.00\t0.00\t0.00\n"},
        Case{"declaration_without_tape",
             "centreline\ndata normal from to compass clino\n1 2 0 0\n2 3 0 0\n"
             "data normal from to compass clino tape\n3 4 0 0 1\n",
             kCommands + kCommands + "3\t4\t1.00\t0.00\t0.00\n",
             "\n- shot lines after a data line that can't be read, left out: 2 (data normal from "
             "to compass clino, ...)"},
        Case{"topofil_and_interleaved_diving",
             "centreline\ndata topofil from to fromcount tocount compass clino\n"
             "1 2 100 112.5 45 -5\ndata diving station depth newline tape compass\n2 1.0\n"
             "6 135\n3 4.5\n",
             kCommands + kCommands + "1\t2\t12.50\t-5.00\t45.00\n" + kCommands +
                 "2\t3\t6.00\t35.69\t135.00\n"},
        // therion: 3.05 m up and 9.52 m north
        Case{"depth_change_in_its_units",
             "centreline\ndata diving from to tape compass depthchange\nunits depthchange feet\n"
             "1 2 10 0 10\nunits depthchange cm\n2 3 10 0 100\n",
             kCommands + kCommands + "1\t2\t10.00\t17.75\t0.00\n2\t3\t10.00\t5.74\t0.00\n"},
        Case{"cylpolar",
             "centreline\ndata cylpolar from to tape compass depthchange\n1 2 4 270 3\n"
             "data cylpolar from to tape compass fromdepth todepth\n2 3 4 270 1 2\n",
             kCommands + kCommands + "1\t2\t5.00\t36.87\t270.00\n" + kCommands,
             "\n- shot lines that Therion can't read or place, left out: 1 (2 3 4 270 1 2)"},
        Case{"nosurvey_places_nothing",
             "centreline\ndata nosurvey from to\n1 2\ndata normal from to tape compass clino\n"
             "2 3 1 0 0\n",
             kCommands + kCommands + "2\t3\t1.00\t0.00\t0.00\n"}));

// Units and calibration per quantity, as Therion applies them.
INSTANTIATE_TEST_SUITE_P(
    UnitsPerQuantity, SurveyPass,
    testing::Values(
        Case{"compass_grads_leave_the_clino", "centreline\nunits compass grads\n1 2 10 300 10\n",
             kCommands + "1\t2\t10.00\t10.00\t270.00\n"},
        Case{"clino_grads_leave_the_compass", "centreline\nunits clino grads\n1 2 10 100 50\n",
             kCommands + "1\t2\t10.00\t45.00\t100.00\n"},
        Case{"length_words",
             "centreline\nunits tape cm\n1 2 250 0 0\nunits length m\n2 3 3 0 0\n"
             "units tape ft\n3 4 10 0 0\nunits length yd\n4 5 1 0 0\nunits length in\n"
             "5 6 10 0 0\n",
             kCommands + "1\t2\t2.50\t0.00\t0.00\n2\t3\t3.00\t0.00\t0.00\n3\t4\t3.05\t0.00\t0.00\n"
                         "4\t5\t0.91\t0.00\t0.00\n5\t6\t0.25\t0.00\t0.00\n"},
        Case{"factor_kept_until_given_again",
             "centreline\nunits length 0.5 m\n1 2 10 0 0\nunits length feet\n2 3 10 0 0\n"
             "units length 1 m\n3 4 10 0 0\n",
             kCommands + "1\t2\t5.00\t0.00\t0.00\n2\t3\t1.52\t0.00\t0.00\n3\t4\t10.00\t0.00\t0.00\n"},
        Case{"angle_words",
             "centreline\nunits compass minutes\n1 2 1 5400 0\nunits clino percent\n2 3 1 0 100\n"
             "units compass clino deg\n3 4 1 120:30 -10:15\nunits compass mils\n4 5 1 100 0\n",
             kCommands + "1\t2\t1.00\t0.00\t90.00\n2\t3\t1.00\t45.00\t0.00\n"
                         "3\t4\t1.00\t-10.25\t120.50\n4\t5\t1.00\t0.00\t90.00\n"},
        Case{"refused_units_change_nothing",
             "centreline\nunits compass furlongs\nunits tape grads\nunits compass percent\n"
             "units length 0 m\nunits COMPASS grads\nunits compass GRADS\nunits compass Deg\n"
             "1 2 10 100 0\n",
             kCommands + "1\t2\t10.00\t0.00\t100.00\n",
             "\n- centreline commands that can't be read, passed over: 6 (units compass furlongs, "
             "units tape grads, units compass percent, units length 0 m, units compass GRADS, ...)"},
        Case{"calibrate_zero_error_and_scale",
             "centreline\ncalibrate tape 0.36 1.1\n1 2 10.36 0 0\ncalibrate compass clino 2\n"
             "2 3 1 92 -1\n",
             kCommands + "1\t2\t11.00\t0.00\t0.00\n2\t3\t0.70\t-3.00\t90.00\n"},
        Case{"calibration_in_the_reading_units",
             "centreline\ncalibrate length 1\nunits length feet\n1 2 10 0 0\n",
             kCommands + "1\t2\t2.74\t0.00\t0.00\n"},
        Case{"calibration_of_back_readings",
             "centreline\ncalibrate compass 10\ndata normal from to tape backcompass backclino\n"
             "1 2 10 280 -30\n",
             kCommands + kCommands + "1\t2\t10.00\t30.00\t90.00\n"},
        Case{"group_gives_the_last_factor_back",
             "centreline\ngroup\nunits length 2 m\nendgroup\nunits length m\n1 2 10 0 0\n",
             kCommands + "1\t2\t10.00\t0.00\t0.00\n"},
        Case{"group_gives_the_settings_back",
             "centreline\nunits compass grads\ngroup\nunits compass degrees\n"
             "data normal from to compass clino tape\n1 2 90 0 1\nendgroup\n2 3 1 100 0\n"
             "endgroup\n",
             kCommands + kCommands + "1\t2\t1.00\t0.00\t90.00\n2\t3\t1.00\t0.00\t90.00\n",
             "\n- centreline commands that can't be read, passed over: 1 (endgroup)"}));

// Declinations given in the file turn the bearings; those Therion computes itself are named.
INSTANTIATE_TEST_SUITE_P(
    Declination, SurveyPass,
    testing::Values(
        Case{"on_bearings",
             "centreline\ndeclination 2.5 deg\n1 2 10 80 5\ndeclination 10 grads\n2 3 10 0 0\n"
             "3 4 10 - down\n",
             kCommands + "1\t2\t10.00\t5.00\t82.50\n2\t3\t10.00\t0.00\t9.00\n"
                         "3\t4\t10.00\t-90.00\t0.00\n"},
        Case{"of_surveys_inherited_and_reset",
             "survey a -declination [3 deg]\nsurvey b\ncentreline\n1 2 1 80 0\n"
             "declination -5 deg\n2 3 1 0 0\ndeclination - deg\n3 4 1 0 0\nendcentreline\n"
             "endsurvey\nsurvey c -declination [-4 deg]\ncentreline\n1 2 1 0 0\nendcentreline\n"
             "endsurvey\nsurvey d -declination []\ncentreline\n1 2 1 0 0\n",
             kCommands + "1@b.a\t2@b.a\t1.00\t0.00\t83.00\n2@b.a\t3@b.a\t1.00\t0.00\t-5.00\n"
                         "3@b.a\t4@b.a\t1.00\t0.00\t3.00\n" +
                 kCommands + "1@c.a\t2@c.a\t1.00\t0.00\t-4.00\n" + kCommands +
                 "1@d.a\t2@d.a\t1.00\t0.00\t3.00\n"},
        // therion: "not enough option arguments -- declination -- must be 2"
        Case{"reset_without_units_refused",
             "centreline\ndeclination 5 deg\ndeclination -\n1 2 1 0 0\ndeclination - grads\n"
             "2 3 1 0 0\n",
             kCommands + "1\t2\t1.00\t0.00\t5.00\n2\t3\t1.00\t0.00\t0.00\n",
             "\n- centreline commands that can't be read, passed over: 1 (declination -)"},
        Case{"grid_angle", "centreline\ncs UTM33\ngrid-angle 10 deg\n1 2 1 0 0\n",
             kCommands + "1\t2\t1.00\t0.00\t10.00\n"},
        Case{"computed_by_therion_named",
             "survey a -declination [2000 1 2010 2 deg]\ncentreline\ndate 2005\n1 2 1 0 0\n"
             "endcentreline\n"
             "endsurvey\ncentreline\ncs UTM33\nfix 1 400000 5200000 100\ndate 2020.01.01\n"
             "1 2 1 0 0\n2 3 1 0 0\ngrid-angle 1 deg\n3 4 1 0 0\n",
             kCommands + "1@a\t2@a\t1.00\t0.00\t0.00\n" + kCommands +
                 "1\t2\t1.00\t0.00\t0.00\n2\t3\t1.00\t0.00\t0.00\n3\t4\t1.00\t0.00\t1.00\n",
             "\n- shots under a survey declination given by date, not turned by it: 1 (a)"
             "\n- shots whose bearing Therion turns by the grid convergence of a geographic "
             "coordinate system (cs), not turned here: 3 (UTM33, ...)"
             "\n- dated shots without declination, which Therion turns by the magnetic "
             "declination it computes for the date, not turned here: 2"},
        // therion turns undated shots by the table's "-" entry, or else by the mean of its
        // values ("using average"); a date dates the shots after it
        Case{"survey_table_for_undated_shots",
             "survey a -declination [- 10 deg]\ncentreline\n1 2 1 0 0\nendcentreline\nendsurvey\n"
             "survey b -declination [2000 10 2010 20 grads]\ncentreline\n1 2 1 0 0\n"
             "endcentreline\nendsurvey\nsurvey c -declination [- 10 2000.05 20 - 5 deg]\n"
             "centreline\n1 2 1 0 0\nendcentreline\ncentreline\ndate 2005\n1 3 1 0 0\n"
             "endcentreline\ncentreline\n1 4 1 0 0\ndate 2005\nendcentreline\nendsurvey\n",
             kCommands + "1@a\t2@a\t1.00\t0.00\t10.00\n" + kCommands +
                 "1@b\t2@b\t1.00\t0.00\t13.50\n" + kCommands + "1@c\t2@c\t1.00\t0.00\t5.00\n" +
                 kCommands + "1@c\t3@c\t1.00\t0.00\t0.00\n" + kCommands +
                 "1@c\t4@c\t1.00\t0.00\t5.00\n",
             "\n- shots under a survey declination given by date, not turned by it: 1 (c)"},
        // therion: "invalid declination specification", "unknown angle unit"
        Case{"survey_declinations_therion_refuses",
             "survey a -declination [3 deg]\nsurvey b -declination [-]\ncentreline\n1 2 1 0 0\n"
             "endcentreline\nendsurvey\nsurvey c -declination [10]\nsurvey d -declination "
             "[- 10]\nsurvey e -declination [x 10 deg]\ncentreline\n1 2 1 0 0\n",
             kCommands + "1@b.a\t2@b.a\t1.00\t0.00\t3.00\n" + kCommands +
                 "1@e.d.c.a\t2@e.d.c.a\t1.00\t0.00\t3.00\n",
             "\n- survey declinations that Therion refuses, passed over: 4 (b.a, c.a, d.c.a, "
             "e.d.c.a)"}));

// Station names as Therion forms them.
INSTANTIATE_TEST_SUITE_P(
    StationNames, SurveyPass,
    testing::Values(
        Case{"survey_without_namespace",
             "survey a\nsurvey b -namespace off\ncentreline\n1 2 1 0 0\nendcentreline\n"
             "survey c\ncentreline\n3 4 1 0 0\nendcentreline\nendsurvey\nendsurvey\n"
             "centreline\nequate 2@b 3@c.b\nendcentreline\nendsurvey\n",
             kCommands + "1@a\t2@a\t1.00\t0.00\t0.00\n" + kCommands +
                 "3@c.b.a\t4@c.b.a\t1.00\t0.00\t0.00\n" + kCommands + "2@a\t3@c.b.a\t0\t0\t0\n"},
        Case{"survey_without_namespace_declared_later",
             "survey a\ncentreline\nequate 1 5@b\nendcentreline\n"
             "survey b -title \"#1; north\" -namespace off\ncentreline\n5 6 1 0 0\n",
             kCommands + "1@a\t5@a\t0\t0\t0\n" + kCommands + "5@a\t6@a\t1.00\t0.00\t0.00\n"},
        Case{"station_names_prefix_and_suffix",
             "survey a\ncentreline\nstation-names p s\n1 2 1 0 0\n2 - 1 0 0\nequate 2 q\n"
             "station-names \"\" \"\"\np2s 3 1 0 0\nendcentreline\ncentreline\n3 4 1 0 0\n",
             kCommands + "p1s@a\tp2s@a\t1.00\t0.00\t0.00\np2s@a\tpqs@a\t0\t0\t0\n"
                         "p2s@a\t3@a\t1.00\t0.00\t0.00\n" +
                 kCommands + "3@a\t4@a\t1.00\t0.00\t0.00\n"},
        Case{"command_words_as_station_names",
             "centreline\n!date 2 1 0 0\nsurvey 3 1 0 0\nendsurvey 4 1 0 0\n",
             kCommands + "date\t2\t1.00\t0.00\t0.00\nsurvey\t3\t1.00\t0.00\t0.00\n"
                         "endsurvey\t4\t1.00\t0.00\t0.00\n"},
        Case{"comment_block",
             "comment\nsurvey x\ncentreline\n1 2 1 0 0\nendcentreline\nendcomment\n"
             "centreline\n3 4 1 0 0\n",
             kCommands + "3\t4\t1.00\t0.00\t0.00\n"},
        // a name in quotes would be another shot on the sheet
        Case{"names_the_sheet_cannot_hold",
             "centreline\n\"a b\" 2 1 0 0\n1 \"x#y\" 1 0 0\n\"\" 3 1 0 0\nequate 1 \"c,d\"\n"
             "1 2 1 0 0\n",
             kCommands + "1\t2\t1.00\t0.00\t0.00\n",
             "\n- shots whose station names the survey sheet can't hold (empty, or with a blank, "
             "comma, # or ;), left out: 4 (a b, x#y, c,d, ...)"},
        Case{"imported_data_and_revised_surveys_named",
             "survey a\nimport cave.3d -surveys use\nendsurvey\nrevise a -declination [3 deg]\n"
             "revise a -title \"A\"\n",
             "",
             "\n- survey data that Therion imports from other formats (import), not read: 1 "
             "(cave.3d)\n- declinations or namespaces that revise gives a survey, not applied: 1 (a)"}));

}  // namespace
