// The column switch and the station fill over lines and whole texts.
#include "sheet/columns.h"

#include <gtest/gtest.h>

#include <string>

namespace {

// One parameterized case: `order` is copied into the global `row` before `switchLine` runs, and
// `name` becomes the test's suffix, so it may hold only letters, digits and underscores.
struct SwitchCase {
    const char* name;
    int order[3];  // the row table of the command
    std::string line;
    std::string expected;
};

// A line with five or more fields comes back tab-separated, with measured field k moved to slot
// order[k]. With {1,2,0}, "1 2 -44 55 3.33" puts -44 in slot 1, 55 in slot 2 and 3.33 in slot 0,
// giving 3.33, -44, 55. Numbers are rewritten with six significant digits, so 12.3456789 becomes
// 12.3457 and 1000000 becomes 1e+06. After the fifth field exactly one character is skipped and
// the rest is kept as it stands. A comma separates like a blank, so "3,33" gives two numbers.
// Shorter lines and header lines pass unchanged.
const SwitchCase kSwitchCases[] = {
    {"TemplateLineUnchanged", {0, 1, 2},
     "1\t2\t3.33\t-44\t55\tplease do not use commas but decimal points (1.23)",
     "1\t2\t3.33\t-44\t55\tplease do not use commas but decimal points (1.23)"},
    {"LengthBearingInclination", {0, 2, 1}, "A1 A2 12.5 270 -10 # wet",
     "A1\tA2\t12.5\t-10\t270\t# wet"},
    {"InclinationBearingLength", {1, 2, 0}, "1 2 -44 55 3.33", "1\t2\t3.33\t-44\t55\t"},
    {"InclinationLengthBearing", {1, 0, 2}, "1 2 -44 3.33 55", "1\t2\t3.33\t-44\t55\t"},
    {"BearingInclinationLength", {2, 1, 0}, "1 2 55 -44 3.33", "1\t2\t3.33\t-44\t55\t"},
    {"BearingLengthInclination", {2, 0, 1}, "1 2 55 3.33 -44", "1\t2\t3.33\t-44\t55\t"},
    {"CommasAsSeparators", {0, 1, 2}, "1,2,3.33,-44,55", "1\t2\t3.33\t-44\t55\t"},
    {"DecimalCommaSplitsNumber", {0, 1, 2}, "1 2 3,33 -44 55", "1\t2\t3\t33\t-44\t55"},
    {"SixSignificantDigits", {0, 1, 2}, "1 2 12.3456789 0 0", "1\t2\t12.3457\t0\t0\t"},
    {"SmallNumberInExponentForm", {0, 1, 2}, "1 2 1 -0.00001 0", "1\t2\t1\t-1e-05\t0\t"},
    {"MillionInExponentForm", {0, 1, 2}, "1 2 1 0 1000000", "1\t2\t1\t0\t1e+06\t"},
    {"LeadingPointGetsZero", {0, 1, 2}, "1 2 .5 0 0", "1\t2\t0.5\t0\t0\t"},
    {"TrailingZeroDropped", {0, 1, 2}, "1 2 2.90 0 0", "1\t2\t2.9\t0\t0\t"},
    {"OneCharacterSkippedCommentSignGoes", {0, 1, 2}, "1 2 3 4 5#x", "1\t2\t3\t4\t5\tx"},
    {"ThreeBlanksLeaveTwo", {0, 1, 2}, "1 2 3 4 5   word", "1\t2\t3\t4\t5\t  word"},
    {"SingleTrailingBlankLeavesEmptyRest", {0, 1, 2}, "1 2 3 4 5 ", "1\t2\t3\t4\t5\t"},
    {"SemicolonCommentKept", {0, 1, 2}, "1 2 3 4 5 ;note", "1\t2\t3\t4\t5\t;note"},
    {"NumbersWrittenTogether", {0, 1, 2}, "1 2 3 10-5 rest", "1\t2\t3\t10\t-5\trest"},
    {"WordGluedToNumberIsAField", {0, 1, 2}, "1 2 3 4 5abc rest", "1\t2\t3\t4\t5\trest"},
    {"NonAsciiNamesPassThrough", {0, 2, 1}, "M\xFC" "1 H\xC3\xB6" "2 5 90 -3 \xDF",
     "M\xFC" "1\tH\xC3\xB6" "2\t5\t-3\t90\t\xDF"},
    {"CommandLine", {0, 2, 1}, "Command: equipment sunto", "Command: equipment sunto"},
    {"HeaderLine", {0, 2, 1}, "Altitude: 2000", "Altitude: 2000"},
    {"KNrLine", {0, 2, 1}, "K.Nr.: 1234/567", "K.Nr.: 1234/567"},
    {"ColumnComment", {0, 2, 1}, "#from\tto\tlength\tinclin.\tbearing\tcomment",
     "#from\tto\tlength\tinclin.\tbearing\tcomment"},
    {"EmptyLine", {0, 2, 1}, "", ""},
    {"FourFields", {0, 2, 1}, "A1 10 -5 270", "A1 10 -5 270"},
    {"CarriageReturnEndsOutput", {0, 1, 2}, "1 2 3 4 5 a\rb", "1\t2\t3\t4\t5\ta"},
};

class SwitchTest : public testing::TestWithParam<SwitchCase> {};

TEST_P(SwitchTest, RewritesOrKeepsTheLine) {
    const SwitchCase& c = GetParam();
    // `row` is global and shared by every test in the binary, so each test that rewrites lines
    // sets all three entries itself rather than relying on the order a previous test left.
    for (int k = 0; k < 3; ++k) row[k] = c.order[k];
    EXPECT_EQ(switchLine(c.line), c.expected);
}

// The generator names each instance after its case, so a failure reports for example
// Lines/SwitchTest.RewritesOrKeepsTheLine/EmptyLine.
INSTANTIATE_TEST_SUITE_P(Lines, SwitchTest, testing::ValuesIn(kSwitchCases),
                         [](const testing::TestParamInfo<SwitchCase>& i) { return i.param.name; });

// A rewritten line keeps all its text, however long: a cut would lose a surveyor's comment, and
// one inside a character would leave bytes that are no text.
TEST(Switch, LongLinesKeepEverythingBehindTheFifthField) {
    // {0,2,1} swaps the last two measured fields, so "3 5 4" comes out as 3, 4, 5, which shows the
    // fields were really parsed and moved.
    row[0] = 0, row[1] = 2, row[2] = 1;
    const std::string longComment(2000, 'c');
    // A comment line passes unchanged whatever its length; the second check keeps the 2000-byte
    // rest behind the fifth field whole.
    const std::string unchanged = "# " + longComment;
    EXPECT_EQ(switchLine(unchanged), unchanged);
    EXPECT_EQ(switchLine("1 2 3 5 4 " + longComment), "1\t2\t3\t4\t5\t" + longComment);
    // Byte 999 falls inside the 495th "ě".
    std::string czech;
    // 600 two-byte characters give 1200 bytes; with the 10-byte "A B 1 3 2 " in front, the line is
    // 1210 bytes long.
    for (int i = 0; i < 600; ++i) czech += "\xC4\x9B";
    EXPECT_EQ(switchLine("A B 1 3 2 " + czech), "A\tB\t1\t2\t3\t" + czech);
    // A 1500-byte from station is copied whole as well, not only text behind the fifth field.
    const std::string hugeName(1500, 'n');
    EXPECT_EQ(switchLine(hugeName + " 2 3 5 4 x"), hugeName + "\t2\t3\t4\t5\tx");
}

// fillText inserts prefix plus counter as the to station after the first field and ends the line
// with "\n"; the 700 two-byte characters behind the fourth field must survive too.
TEST(Fill, LongLinesKeepEverythingBehindTheFourthField) {
    std::string polish;
    for (int i = 0; i < 700; ++i) polish += "\xC5\x82";
    EXPECT_EQ(fillText("A 1 2 3 " + polish, "x"), "A\tx1\t1\t2\t3\t" + polish + "\n");
}

// switchText rewrites each line and ends every output line with "\n", even a last line that had
// none, while a final "\n" adds no empty line: "a\nb\n" stays "a\nb\n" and "" stays "".
TEST(SwitchText, OneLineOutPerLineInEndingWithLineEnd) {
    row[0] = 1, row[1] = 2, row[2] = 0;
    EXPECT_EQ(switchText(""), "");
    EXPECT_EQ(switchText("1 2 -44 55 3.33"), "1\t2\t3.33\t-44\t55\t\n");
    EXPECT_EQ(switchText("Name: x\n\n1 2 -44 55 3.33\nlast"),
              "Name: x\n\n1\t2\t3.33\t-44\t55\t\nlast\n");
    EXPECT_EQ(switchText("a\nb\n"), "a\nb\n");
    EXPECT_EQ(switchText("\n"), "\n");
}

// A fill case: the prefix of generated to stations, the input text, and the full expected text.
struct FillCase {
    const char* name;
    std::string prefix;
    std::string text;
    std::string expected;
};

// Only a line with a from station and three numbers is filled. The counter counts filled lines
// only: the five-field line and "Comment: z" are skipped, B to E get x2 to x5, and the last line
// gets x6. A fifth numeric field, or a decimal comma that splits "3,5" in two, makes a line
// complete and leaves it alone. Numbers are copied as written, unlike switchLine, so "10-5" stays
// one field. An empty prefix gives the bare counter.
const FillCase kFillCases[] = {
    {"FromAndThreeNumbers", "x", "A1 10 -5 270", "A1\tx1\t10\t-5\t270\t\n"},
    {"CounterRunsOverFilledLinesOnly", "x",
     "A1 10 -5 270\nA1 A2 10 -5 270\nComment: z\nB 1 2 3\nC 1 2 3\nD 1 2 3\nE 1 2 3\n"
     "x6 3.88 180 199 # end\n",
     "A1\tx1\t10\t-5\t270\t\nA1 A2 10 -5 270\nComment: z\nB\tx2\t1\t2\t3\t\nC\tx3\t1\t2\t3\t\n"
     "D\tx4\t1\t2\t3\t\nE\tx5\t1\t2\t3\t\nx6\tx6\t3.88\t180\t199\t# end\n"},
    {"CommasAndNumbersAsWritten", "x", "1,10.5,-3,270", "1\tx1\t10.5\t-3\t270\t\n"},
    {"FirstFieldIsFromStation", "x", "1 2 3 4", "1\tx1\t2\t3\t4\t\n"},
    {"NumericCommentMakesItComplete", "x", "A1 10 -5 270 12", "A1 10 -5 270 12\n"},
    {"DecimalCommaMakesItComplete", "x", "A1 3,5 -5 270", "A1 3,5 -5 270\n"},
    {"EmptyPrefixGivesBareNumbers", "", "A1 10 -5 270", "A1\t1\t10\t-5\t270\t\n"},
    {"NumbersWrittenTogetherKeepTheirText", "x", "A1 10-5 270 wet", "A1\tx1\t10-5\t270\t\twet\n"},
    {"NonAsciiPrefix", "H\xF6", "A 1 2 3", "A\tH\xF6" "1\t1\t2\t3\t\n"},
    {"EmptyText", "x", "", ""},
};

class FillTest : public testing::TestWithParam<FillCase> {};

TEST_P(FillTest, FillsTheToStation) {
    const FillCase& c = GetParam();
    EXPECT_EQ(fillText(c.text, c.prefix), c.expected);
}

INSTANTIATE_TEST_SUITE_P(Texts, FillTest, testing::ValuesIn(kFillCases),
                         [](const testing::TestParamInfo<FillCase>& i) { return i.param.name; });

// No counter survives between calls: the same text filled twice gets x1 both times.
TEST(Fill, EachRunNumbersFromOne) {
    EXPECT_EQ(fillText("A 1 2 3\n", "x"), "A\tx1\t1\t2\t3\t\n");
    EXPECT_EQ(fillText("A 1 2 3\n", "x"), "A\tx1\t1\t2\t3\t\n");
}

// The cut counts characters, not bytes. Of 1500 two-byte characters the first 999 are kept, that
// is 1998 bytes, so no character is split.
TEST(Fill, LongPrefixIsCutAfter999Characters) {
    EXPECT_EQ(fillText("A 1 2 3", std::string(1500, 'p')),
              "A\t" + std::string(999, 'p') + "1\t1\t2\t3\t\n");
    std::string prefix, cut;
    for (int i = 0; i < 1500; ++i) {
        prefix += "\xC5\x82";
        if (i < 999) cut += "\xC5\x82";
    }
    EXPECT_EQ(fillText("A 1 2 3", prefix), "A\t" + cut + "1\t1\t2\t3\t\n");
}

}  // namespace
