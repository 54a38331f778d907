// The line reader: cleaning, the 999 cut and the return values.
#include "survey3d/line_reader.h"

#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

#include "tests/support/temp_files.h"

namespace {

using Reads = std::vector<std::pair<int, std::string>>;

// Every call's return value and line until the reader returns -1, that call included.
Reads readAll(const std::string& bytes) {
    FILE* f = streamOf(bytes);
    Reads out;
    char line[kLineBuffer];
    // The 100-call limit ends a reader that never returns -1 with a mismatch instead of a hang.
    for (int guard = 0; guard < 100; ++guard) {
        line[0] = 'Z';  // shows whether the reader emptied the buffer
        const int n = readlinefromfile(f, line);
        // The line is taken as a C string, so anything after a zero byte is lost here. The
        // zero-byte test below checks that case with an explicit length.
        out.emplace_back(n, line);
        // The -1 call is recorded too. Every expected list therefore ends with {-1, ""}, which
        // shows that the reader also empties the buffer at the end.
        if (n == -1) break;
    }
    std::fclose(f);
    return out;
}

struct Case {
    const char* name;
    std::string bytes;
    Reads expected;
};

// gtest then prints a failing parameter by its name instead of dumping its bytes and vectors.
void PrintTo(const Case& c, std::ostream* os) { *os << c.name; }

class LineReader : public testing::TestWithParam<Case> {};

TEST_P(LineReader, ReadsCleanedLines) {
    EXPECT_EQ(readAll(GetParam().bytes), GetParam().expected);
}

// The 1200-character line goes past the 999 cut. The 999-character line sits exactly at it, and it
// is what the cut lines are expected to read as.
const std::string k1200(1200, 'a');
const std::string k999(999, 'a');

// For example, "  X,,Y\t Z  \n" gives 6: the leading blanks go, each run of commas, tabs or blanks
// becomes one space, and one trailing space stays. The last argument names each test after its
// case, so the names have to stay valid identifiers.
INSTANTIATE_TEST_SUITE_P(
    Cases, LineReader,
    testing::Values(
        Case{"separators_collapse", "  X,,Y\t Z  \n", {{6, "X Y Z "}, {-1, ""}}},
        Case{"tabs_and_crlf", "1\t2\t3.5\t-4\t55\r\n", {{13, "1 2 3.5 -4 55"}, {-1, ""}}},
        Case{"cr_inside_word_dropped", "ab\rcd\n", {{4, "abcd"}, {-1, ""}}},
        Case{"comment_only_is_empty_not_end", "# note\n;x\n", {{0, ""}, {0, ""}, {-1, ""}}},
        Case{"separators_only", " , \t\n", {{0, ""}, {-1, ""}}},
        Case{"comment_after_data", "1 2 3 4 5 ; wet\nnext\n",
             {{10, "1 2 3 4 5 "}, {4, "next"}, {-1, ""}}},
        Case{"hash_inside_word", "ab#cd\nef\n", {{2, "ab"}, {2, "ef"}, {-1, ""}}},
        Case{"comment_at_end_of_file", "ab#cd", {{2, "ab"}, {-1, ""}}},
        Case{"last_line_without_line_end", "x", {{1, "x"}, {-1, ""}}},
        Case{"empty_file", "", {{-1, ""}}},
        Case{"blank_lines_are_lines", "\n\na\n", {{0, ""}, {0, ""}, {1, "a"}, {-1, ""}}},
        Case{"separators_before_end_of_file", "a\n  ", {{1, "a"}, {-1, ""}}},
        Case{"long_line_cut_at_999", k1200 + "\nnext\n", {{999, k999}, {4, "next"}, {-1, ""}}},
        Case{"exactly_999", k999 + "\nb", {{999, k999}, {1, "b"}, {-1, ""}}},
        Case{"blank_as_1000th_character_cuts", k999 + " b\nc\n", {{999, k999}, {1, "c"}, {-1, ""}}},
        Case{"separators_after_999_before_line_end", k999 + "   \nc\n",
             {{999, k999}, {1, "c"}, {-1, ""}}},
        Case{"byte_ff_is_ordinary", "a\xff" "b\n\xff", {{3, "a\xff" "b"}, {1, "\xff"}, {-1, ""}}},
        Case{"decimal_comma_splits", "1 2 3,33 -44 55\n", {{15, "1 2 3 33 -44 55"}, {-1, ""}}}),
    [](const testing::TestParamInfo<Case>& info) { return info.param.name; });

TEST(LineReaderZeroByte, ZeroByteIsStoredAndCounted) {
    FILE* f = streamOf(std::string("a\0b\n", 4));
    char line[kLineBuffer];
    // The count includes the zero byte, so it is 3 and not 1. The comparison below therefore gives
    // the length explicitly.
    EXPECT_EQ(readlinefromfile(f, line), 3);
    EXPECT_EQ(std::string(line, 3), std::string("a\0b", 3));
    EXPECT_EQ(readlinefromfile(f, line), -1);
    std::fclose(f);
}

}  // namespace
