// The survey sheet format: line kinds, command and method lines, header keys, the adjustment.
#include "survey3d/sheet_format.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "survey3d/line_reader.h"
#include "tests/support/temp_files.h"

// Compares all six state fields, so EXPECT_EQ on a whole state fails as soon as a line changes any
// one of them.
bool operator==(const SheetState& a, const SheetState& b) {
    return a.messmethode == b.messmethode && a.messrichtung == b.messrichtung &&
           a.rechtswert == b.rechtswert && a.hochwert == b.hochwert && a.hoehe == b.hoehe &&
           a.einmesspunkt == b.einmesspunkt;
}

// Lets gtest print a state in failure messages; the two enums are cast to int so they print as
// numbers.
std::ostream& operator<<(std::ostream& os, const SheetState& s) {
    return os << "{method " << int(s.messmethode) << ", direction " << int(s.messrichtung)
              << ", E " << s.rechtswert << ", N " << s.hochwert << ", H " << s.hoehe << ", point '"
              << s.einmesspunkt << "'}";
}

namespace {

// One row of the parameterized table: the line runs against a state prepared by before, and the
// expected state is that prepared state with after applied, so after names only the fields the
// line should change.
struct Case {
    const char* name;
    const char* line;  // a cleaned line, as the line reader gives it
    std::function<void(SheetState&)> before;  // state the line meets
    SheetLine kind;
    std::function<void(SheetState&)> after;   // what the line changes
};

// Makes gtest print the case name for a parameter instead of its raw bytes.
void PrintTo(const Case& c, std::ostream* os) { *os << c.name; }

// Serves as before when the line meets a default state, and as after when the line must change
// nothing.
const auto nothing = [](SheetState&) {};

class SheetLines : public testing::TestWithParam<Case> {};

TEST_P(SheetLines, KindAndEffect) {
    const Case& c = GetParam();
    SheetState state;
    c.before(state);
    // The copy is taken after before has run, so with after set to nothing the case checks that
    // the line keeps the prepared values, e.g. easting_word_keeps_value leaves rechtswert at 7.
    SheetState expected = state;
    c.after(expected);
    // Only a receiver for data lines; this test checks the kind and the state, not the shot's
    // fields.
    Shot shot;
    EXPECT_EQ(interpretSheetLine(c.line, state, shot), c.kind);
    EXPECT_EQ(state, expected);
}

using M = Messmethode;
using R = Messrichtung;

// The last argument names each generated test after its Case name, so names must stay unique and
// valid identifiers. The table shows that the line's word layout decides the kind: "A1 10 -5 270"
// has one word before its three numbers and is Other. "kommando: messung 1 2 3" has two words and
// then three numbers, so it counts as a Shot, not a command.
INSTANTIATE_TEST_SUITE_P(
    Cases, SheetLines,
    testing::Values(
        Case{"data", "1 2 3.33 -44 55 ", nothing, SheetLine::Shot, nothing},
        Case{"data_with_more_words", "A1 A2 12 -3 270 wet and cold", nothing, SheetLine::Shot,
             nothing},
        Case{"data_whatever_first_word", "Lage: Tal 1 2 3", nothing, SheetLine::Shot, nothing},
        Case{"data_line_that_looks_like_command", "kommando: messung 1 2 3", nothing,
             SheetLine::Shot, nothing},
        Case{"station_and_three_numbers", "A1 10 -5 270", nothing, SheetLine::Other, nothing},
        Case{"two_names_two_numbers", "A1 A2 10 -5", nothing, SheetLine::Other, nothing},
        Case{"empty", "", nothing, SheetLine::Other, nothing},
        Case{"command_capitals_normal", "KOMMANDO: MESSUNG NORMAL", nothing, SheetLine::Other,
             [](SheetState& s) { s.messmethode = M::Normal; }},
        Case{"command_haengezeug", "Kommando: messung haengezeug", nothing, SheetLine::Other,
             [](SheetState& s) { s.messmethode = M::Normal; }},
        Case{"command_equipment_sunto", "Command: equipment sunto", nothing, SheetLine::Other,
             [](SheetState& s) { s.messmethode = M::Sunto; }},
        Case{"mixed_languages", "kommando: equipment sunto", nothing, SheetLine::Other,
             [](SheetState& s) { s.messmethode = M::Sunto; }},
        Case{"command_backwards", "command: backwards", nothing, SheetLine::Other,
             [](SheetState& s) { s.messrichtung = R::Rueckwaerts; }},
        Case{"command_forewards_third_word_ignored", "command: forewards sunto",
             [](SheetState& s) { s.messrichtung = R::Rueckwaerts; }, SheetLine::Other,
             [](SheetState& s) { s.messrichtung = R::Vorwaerts; }},
        Case{"messung_with_direction_word", "Kommando: messung rueckmessung",
             [](SheetState& s) { s.messmethode = M::Normal; }, SheetLine::Other,
             [](SheetState& s) { s.messrichtung = R::Rueckwaerts; }},
        Case{"command_alone", "Kommando: ", nothing, SheetLine::Other, nothing},
        Case{"messung_alone", "Kommando: messung ", nothing, SheetLine::Other, nothing},
        Case{"unknown_words", "command: equipment laser", nothing, SheetLine::Other, nothing},
        Case{"blank_before_colon_is_no_command", "Kommando : messung normal", nothing,
             SheetLine::Other, nothing},
        Case{"method_quoted_false", "do sunto (\"false\")", nothing, SheetLine::Other,
             [](SheetState& s) { s.messmethode = M::Normal; }},
        Case{"method_true_capitals", "DO SUNTO TRUE", nothing, SheetLine::Other,
             [](SheetState& s) { s.messmethode = M::Sunto; }},
        Case{"method_parenthesis_false", "do sunto (false) ", nothing, SheetLine::Other,
             [](SheetState& s) { s.messmethode = M::Normal; }},
        Case{"easting_lower_case_no_blank", "rechtswert:4500000", nothing, SheetLine::Other,
             [](SheetState& s) { s.rechtswert = 4500000; }},
        Case{"easting_without_colon", "Rechtswert 4500000", nothing, SheetLine::Other, nothing},
        Case{"easting_word_keeps_value", "Easting: far",
             [](SheetState& s) { s.rechtswert = 7; }, SheetLine::Other, nothing},
        Case{"gauss_keys", "GaussH: 5200000.5 ", nothing, SheetLine::Other,
             [](SheetState& s) { s.hochwert = 5200000.5; }},
        Case{"northing", "NORTHING: -12", nothing, SheetLine::Other,
             [](SheetState& s) { s.hochwert = -12; }},
        Case{"altitude", "Hoehe: 2000", nothing, SheetLine::Other,
             [](SheetState& s) { s.hoehe = 2000; }},
        Case{"location_point_first_word", "Einmesspunkt: A7 ", nothing, SheetLine::Other,
             [](SheetState& s) { s.einmesspunkt = "A7"; }},
        Case{"location_point_english", "locationpoint:Q3 more", nothing, SheetLine::Other,
             [](SheetState& s) { s.einmesspunkt = "Q3"; }},
        Case{"location_point_empty_keeps", "Gaussmesspunkt: ",
             [](SheetState& s) { s.einmesspunkt = "P"; }, SheetLine::Other, nothing},
        Case{"ignored_key", "Name: Blue Cave", nothing, SheetLine::Other, nothing}),
    [](const testing::TestParamInfo<Case>& info) { return info.param.name; });

// The scan reads two names and then length, inclination and bearing; the text after the third
// number ("# wet") does not make it fail.
TEST(SheetFormat, DataLineFields) {
    Shot shot;
    ASSERT_TRUE(scanDataLine("A1 A2 12.5 -10 270 # wet", shot));
    EXPECT_EQ(shot.von, "A1");
    EXPECT_EQ(shot.nach, "A2");
    EXPECT_EQ(shot.laenge, 12.5);
    EXPECT_EQ(shot.neigung, -10);
    EXPECT_EQ(shot.richtung, 270);
}

TEST(SheetFormat, DecimalCommaIsTwoNumbers) {
    // The reader turns the comma into a separator before the scan sees the line.
    FILE* f = streamOf("1 2 3,33 -44 55\n");
    // kLineBuffer sizes the buffer that readlinefromfile fills.
    char line[kLineBuffer];
    readlinefromfile(f, line);
    std::fclose(f);
    Shot shot;
    ASSERT_TRUE(scanDataLine(line, shot));
    // "3,33" reaches the scan as "3 33", so the length is 3, the inclination 33 and the bearing
    // -44, and 55 is left over.
    EXPECT_EQ(shot.laenge, 3);
    EXPECT_EQ(shot.neigung, 33);
    EXPECT_EQ(shot.richtung, -44);
}

TEST(SheetFormat, LongNamesFitWhateverTheirLength) {
    // 990 characters, plus the 8 of " b 1 2 3", give a 998-character line; the name must come back
    // uncut.
    const std::string name(998 - 8, 'n');
    Shot shot;
    ASSERT_TRUE(scanDataLine((name + " b 1 2 3").c_str(), shot));
    EXPECT_EQ(shot.von, name);
}

TEST(SheetFormat, AdjustmentMethodThenDirection) {
    struct Row {
        Messmethode method;
        Messrichtung direction;
        double neigung, richtung, expectNeigung, expectRichtung;
    } rows[] = {
        {M::Sunto, R::Vorwaerts, 5, 270, 5, 270},
        {M::Sunto, R::Rueckwaerts, 5, 270, -5, 450},  // not brought back into 0..360
        {M::Normal, R::Vorwaerts, 90, 10, 0, 10},     // 90 is horizontal
        {M::Normal, R::Vorwaerts, 0, 10, -90, 10},    // 0 points straight down
        {M::Normal, R::Rueckwaerts, 100, 10, -10, 190},
    };
    // Each row sets method and direction and then runs adjustForMethod on one shot. For Normal the
    // inclination loses 90 (100 becomes 10); backwards then negates it to -10 and adds 180 to the
    // bearing, 10 becoming 190.
    for (const Row& r : rows) {
        SheetState state;
        state.messmethode = r.method;
        state.messrichtung = r.direction;
        Shot shot;
        shot.neigung = r.neigung;
        shot.richtung = r.richtung;
        adjustForMethod(state, shot);
        EXPECT_EQ(shot.neigung, r.expectNeigung);
        EXPECT_EQ(shot.richtung, r.expectRichtung);
    }
}

}  // namespace
