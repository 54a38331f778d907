// The plan file records as the Therion import writes them.
#include "therion/plan_writer.h"

#include <gtest/gtest.h>

#include <string>

#include "tests/support/temp_files.h"

namespace {

// Runs the given writes on a temporary file and returns what they wrote.
template <typename Write>
std::string written(Write write) {
    FILE* f = std::tmpfile();
    write(f);
    return contentsOf(f);
}

TEST(PlanWriter, PrologueNamesTheReferenceStationAndListsEveryStation) {
    // Only the first four values of a row are written, each with six decimals; the first name
    // becomes the reference station.
    StationRow rows[2] = {{0, 0, 0, 0, 9, 9, 9, 9}, {120.5, -40, 5.25, 300}};
    const std::string names[2] = {"1@main", "2@main"};
    EXPECT_EQ(written([&](FILE* f) { writePlanPrologue(f, rows, names, 2); }),
              "global h_Zeichner;set h_Zeichner Therion\n"
              "global h_Gaussmesspunkt;set h_Gaussmesspunkt 1@main\n"
              "mp_set 1@main {0.000000 0.000000 0.000000 0.000000}\n"
              "mp_set 2@main {120.500000 -40.000000 5.250000 300.000000}\n"
              "set_ende_vorspann\n");
}

TEST(PlanWriter, DrawingRecordsStartWithALineFeed) {
    // Drawing records begin with a line feed and carry numbers rounded to the nearest whole. -0.4
    // becomes 0 with no sign, 12.6 becomes 13, -7.7 becomes -8, and 1e6 is written out as 1000000.
    EXPECT_EQ(written([](FILE* f) {
                  writeRecordHeader(f, "mfill f_block", 100);
                  writePoint(f, -0.4, 12.6);
                  writePoint(f, 1e6, -3);
                  writeLabel(f, -1, 2.2, -7.7, "A1");
              }),
              "\nmfill f_block 100 {0 13} {1000000 -3} \ntextout mp -1 2 -8 \"A1\"");
}

TEST(PlanWriter, ScriptCharactersInNamesAreEscaped) {
    struct Case {
        const char* name;
        const char* written;
    } cases[] = {
        {"A1.2-x_y'+", "A1.2-x_y'+"},
        {"[exec rm]", "\\[exec rm\\]"},
        {"$env(HOME)", "\\$env(HOME)"},
        {"a\"b{c}d\\e", "a\\\"b\\{c\\}d\\\\e"},
        {"H\xc3\xb6hle", "H\xc3\xb6hle"},
    };
    // Brackets, dollar, double quote, braces and backslash each get a backslash in front;
    // parentheses, dots, single quotes and UTF-8 bytes pass unchanged.
    for (const Case& c : cases) EXPECT_EQ(planWord(c.name), c.written) << c.name;
}

}  // namespace
