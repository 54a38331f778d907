// The plan file reader: word limits, point lists, the extent, and which records one level scan
// reports for the quirks of the format (keywords inside names and labels, stale levels).
#include "therion/plan_reader.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <sstream>
#include <string>
#include <vector>

#include "tests/support/temp_files.h"
#include "therion/plan_writer.h"

namespace {

// Every record a scan reports, as one text line each.
class RecordingSink : public PlanLevelSink {
public:
    // The scan chooses which two coordinates it passes on: in the cases below, a plan level such
    // as 2 gets the first and second numbers in the braces, and level 101 gets the fourth and then
    // the third.
    void station(const std::string& name, double x, double y) override {
        std::ostringstream s;
        s << "station " << name << " " << x << " " << y;
        events.push_back(s.str());
    }
    // The scan hands over the stream at the point list and the sink reads the list itself. A
    // record whose list does not parse is still reported, with its kind alone. The names follow
    // the order of the PlanClass values.
    void shape(PlanClass kind, FILE* gp) override {
        static const char* const names[] = {"contour", "wall", "pit", "chimney", "rock"};
        std::ostringstream s;
        s << names[static_cast<int>(kind)];
        for (const PlanPoint& p : readPointList(gp)) s << " (" << p.x << " " << p.y << ")";
        events.push_back(s.str());
    }
    std::vector<std::string> events;
};

// Runs one level scan over the given text as a stream and returns the records in the order the
// sink got them.
std::vector<std::string> scan(const std::string& gp, int level) {
    FILE* f = streamOf(gp);
    RecordingSink sink;
    scanPlanLevel(f, level, sink);
    std::fclose(f);
    return sink.events;
}

struct ScanCase {
    const char* name;
    std::string gp;
    int level;
    std::vector<std::string> expected;
};

// Lets gtest name a failing case by its name instead of printing the struct's bytes.
void PrintTo(const ScanCase& c, std::ostream* os) { *os << c.name; }

class LevelScan : public testing::TestWithParam<ScanCase> {};

TEST_P(LevelScan, reportsTheRecordsOfTheLevel) {
    EXPECT_EQ(scan(GetParam().gp, GetParam().level), GetParam().expected);
}

// Four numbers in braces; which two become the station's coordinates depends on the level scanned.
const std::string kStation = "mp_set A1 {120 -40 5 300}\n";

// Keywords match by prefix in any case, so MP_SETx is a station. A line's kind goes by the first
// character of its type word: 1 contour, 2 wall, 3, 4 and 6 pit, 5 chimney, 7 nothing. mfill gives
// rock for exactly 5 or a word beginning with f_block. A level must equal the one scanned, so 1
// matches neither -1 nor 10. A record that cannot be read, such as a station with three numbers,
// does not stop the scan.
INSTANTIATE_TEST_SUITE_P(
    Records, LevelScan,
    testing::Values(
        ScanCase{"empty", "", 0, {}},
        ScanCase{"station_on_a_plan_level", kStation, 2, {"station A1 120 -40"}},
        ScanCase{"station_on_an_extended_level", kStation, 101, {"station A1 300 5"}},
        ScanCase{"station_keyword_in_any_case", "MP_SETx B {1 2 3 4}", 0, {"station B 1 2"}},
        ScanCase{"station_with_three_numbers_is_not_taken", "mp_set B {1 2 3}\nml 2 0 {1 1} ", 0,
                 {"wall (1 1)"}},
        ScanCase{"station_without_brace_is_not_taken", "mp_set B 1 2 3 4\n", 0, {}},
        ScanCase{"line_types_by_first_character",
                 "\nml 10 0 {1 1} \nml 12 0 {2 2} \nml 7 0 {3 3} \nml 2 0 {4 4} \nml 3 0 {5 5} "
                 "\nml 4x 0 {6 6} \nml 6 0 {7 7} \nml 5 0 {8 8} ",
                 0,
                 {"contour (1 1)", "contour (2 2)", "wall (4 4)", "pit (5 5)", "pit (6 6)", "pit (7 7)",
                  "chimney (8 8)"}},
        ScanCase{"line_of_another_level", "\nml 2 1 {1 1} \nml 2 -1 {2 2} \nml 2 10 {3 3} ", 1,
                 {"wall (1 1)"}},
        ScanCase{"area_kinds", "\nmfill 5 100 {1 1} \nmfill 55 100 {2 2} \nmfill F_BLOCK2 100 {3 3} "
                               "\nMFILL f_blo 100 {4 4} \nmfill f_block 101 {5 5} ",
                 100, {"rock (1 1)", "rock (3 3)"}},
        ScanCase{"name_beginning_with_ml_swallows_the_next_keyword",
                 "mp_set mlA {1 2 3 4}\nmp_set B {5 6 7 8}\nml 2 0 {9 9} ", 0,
                 {"station mlA 1 2", "wall (9 9)"}},
        ScanCase{"name_beginning_with_mfill_reads_the_next_words_as_kind_and_level",
                 "mp_set mfillA {1 2 3 4}\nf_block 0 {9 9} ", 0, {"station mfillA 1 2", "rock (9 9)"}},
        ScanCase{"keywords_inside_a_label_are_read",
                 "\ntextout mp 0 1 2 \"x ml 2 0 {4 4} \"", 0, {"wall (4 4)"}},
        ScanCase{"leg_records_and_prologue_are_passed_over",
                 "global h_Zeichner;set h_Zeichner Therion\nset_ende_vorspann\nmp 0 100 A B\n", 0, {}},
        ScanCase{"unreadable_level_keeps_the_last_one", "\nml 2 1 {1 1} \nml 2 x {2 2} \nmfill 5 ? {3 3} ", 1,
                 {"wall (1 1)", "wall", "rock"}},
        ScanCase{"unreadable_level_before_any_level_belongs_to_none", "\nml 2 x {2 2} ", 0, {}},
        ScanCase{"huge_level_matches_none", "\nml 2 99999999999999999999 {2 2} \nml 2 0 {1 1} ", 0,
                 {"wall (1 1)"}},
        ScanCase{"record_cut_off_at_the_end", "\nml 2", 0, {}}));

struct PointCase {
    const char* name;
    std::string text;  // what follows the level
    std::vector<std::pair<double, double>> points;
    std::string rest;  // what the list leaves unread
};

// A point is one blank, an opening brace or quote, two numbers each after any white space, and a
// closing brace or quote right after the second. The first byte that breaks this is read and lost,
// so " {1 2 } {3 4}" yields nothing and leaves "} {3 4}". A number with a bare exponent, or one
// that overflows to infinity, also ends the list.
TEST(PointList, endsAtTheFirstByteThatDoesNotFitAndConsumesIt) {
    const PointCase cases[] = {
        {"braces", " {1 2} {3.5 -4}\nnext", {{1, 2}, {3.5, -4}}, "next"},
        {"double quotes and mixed", " \"1 2\" {3 4\" \"5 6}", {{1, 2}, {3, 4}, {5, 6}}, ""},
        {"white space before each number", " {  1\t\n2}", {{1, 2}}, ""},
        {"blank after the second number", " {1 2 } {3 4}", {}, "} {3 4}"},
        {"two blanks", "  {1 2}", {}, "{1 2}"},
        {"no blank", "{1 2}", {}, "1 2}"},
        {"a point glued to the next", " {1 2}{3 4}", {{1, 2}}, "3 4}"},
        {"number with exponent", " {1e2 -2.5E-1}", {{100, -0.25}}, ""},
        {"exponent without digits", " {1e 2}", {}, " 2}"},
        {"not a number", " {a 2}", {}, "a 2}"},
        {"infinity is no number", " {1e999 2}", {}, " 2}"},
        {"cut off", " {1", {}, ""},
    };
    for (const PointCase& c : cases) {
        SCOPED_TRACE(c.name);
        FILE* f = streamOf(c.text);
        std::vector<std::pair<double, double>> got;
        for (const PlanPoint& p : readPointList(f)) got.emplace_back(p.x, p.y);
        // What the reader left in the stream, read up to its end.
        std::string rest;
        int ch;
        while ((ch = std::getc(f)) != EOF) rest += static_cast<char>(ch);
        std::fclose(f);
        EXPECT_EQ(got, c.points);
        EXPECT_EQ(rest, c.rest);
    }
}

// Words split only on space, tab, line feed and carriage return. Every other byte, NUL and bytes
// above 127 included, belongs to the word, and a longer run is cut into pieces of 100. Here 200
// letters and cc give 100 a, 100 b, and cc joined to the three raw bytes.
TEST(PlanWord, isAtMostOneHundredBytesAndAnyByteIsPartOfIt) {
    const std::string longRun = std::string(100, 'a') + std::string(100, 'b') + "cc";
    // The length 3 keeps the embedded NUL in the string.
    const std::string bytes = "  \t\n" + longRun + std::string("\xe4\x00\xff", 3) + " \r\nlast";
    FILE* f = streamOf(bytes);
    std::vector<std::string> words;
    std::string w;
    while (readPlanWord(f, w)) words.push_back(w);
    std::fclose(f);
    const std::vector<std::string> expected = {std::string(100, 'a'), std::string(100, 'b'),
                                               "cc" + std::string("\xe4\x00\xff", 3), "last"};
    EXPECT_EQ(words, expected);
}

TEST(PlanWord, longNamesAreReadInPieces) {
    // The rest of a long station name is the next word, so its station is only the first piece.
    const std::string gp = "mp_set " + std::string(150, 'n') + " {1 2 3 4}";
    // A 150-byte name comes out as two words, and the scan reports no station for it at all.
    const std::vector<std::string> expected = {};
    EXPECT_EQ(scan(gp, 0), expected);
    // A name of exactly 100 bytes is still one word, and its station is reported whole.
    const std::string fits = "mp_set " + std::string(100, 'n') + " {1 2 3 4}";
    EXPECT_EQ(scan(fits, 0), std::vector<std::string>{"station " + std::string(100, 'n') + " 1 2"});
}

// The import escapes the drawing program's script characters in the names it writes; the scan
// gives each station back as it was named, and leaves a backslash before any other byte alone.
TEST(PlanStation, namesComeBackAsTheImportWroteThem) {
    const std::vector<std::string> names = {"1@main", "[exec_rm]", "$env(HOME)", "a\"b{c}d\\e",
                                            "\\", "x\\n", "H\xc3\xb6hle"};
    // All rows are zero, so every station comes back at 0 0.
    StationRow rows[7] = {};
    FILE* f = std::tmpfile();
    writePlanPrologue(f, rows, names.data(), static_cast<int>(names.size()));
    // Two records written by hand, with a backslash before n and one at the end of a name. Neither
    // is an escape the writer makes, so both names come back unchanged.
    std::fputs("mp_set a\\n {0 0 0 0}\nmp_set b\\ {0 0 0 0}\n", f);
    // Back to the start, so the scan reads the records written above.
    std::rewind(f);
    RecordingSink sink;
    scanPlanLevel(f, 0, sink);
    std::fclose(f);
    std::vector<std::string> expected;
    for (const std::string& n : names) expected.push_back("station " + n + " 0 0");
    expected.push_back("station a\\n 0 0");
    expected.push_back("station b\\ 0 0");
    EXPECT_EQ(sink.events, expected);
}

// Every brace followed by two numbers counts, on any level and inside labels, with each number
// divided by five. In the second case x runs over -50/5 = -10, 10/5 = 2 and 500/5 = 100, and y
// over 100/5 = 20, -20/5 = -4 and 5/5 = 1, giving -10, 100, -4, 20. With nothing to count, the
// minima stay 999999 and the maxima -999999.
TEST(PlanExtent, coversEveryBraceFollowedByTwoNumbersDividedByFive) {
    struct Case {
        const char* name;
        std::string gp;
        PlanExtent expected;
    };
    const Case cases[] = {
        {"empty", "", {999999, -999999, 999999, -999999}},
        {"stations and points on all levels",
         "mp_set A {-50 100 7 9000}\nml 2 0 {10 -20} \nmfill 5 103 {500 5} \n", {-10, 100, -4, 20}},
        {"double quotes and single numbers do not count", "ml 2 0 \"1000 1000\" {5} {x 3}", {999999, -999999,
                                                                                            999999, -999999}},
        {"brace anywhere", "textout mp 0 1 2 \"{25 -25}\"", {5, 5, -5, -5}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        FILE* f = streamOf(c.gp);
        std::getc(f);  // the scan starts from the beginning wherever the stream stands
        const PlanExtent e = scanPlanExtent(f);
        std::fclose(f);
        // The fields run minX, maxX, minY, maxY, as in the expected values.
        EXPECT_DOUBLE_EQ(e.minX, c.expected.minX);
        EXPECT_DOUBLE_EQ(e.maxX, c.expected.maxX);
        EXPECT_DOUBLE_EQ(e.minY, c.expected.minY);
        EXPECT_DOUBLE_EQ(e.maxY, c.expected.maxY);
    }
}

}  // namespace
