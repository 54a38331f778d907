// Field readers and the two-point fit geometry of the Therion exchange.
#include "therion/fields.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <string>
#include <vector>

namespace {

constexpr double kPi = 3.141592653589793;

struct WordsCase {
    const char* line;
    const char* key;
    int expected;
    std::vector<std::string> words;  // the first `expected` slots
};

// Each single blank ends a word, so a doubled or trailing blank gives an empty word. The key may
// sit inside a longer word, and a key at the line's end gives one empty word. The twelve-number
// line gives ten words, so words past the tenth are dropped.
TEST(FindInLineResult, SplitsAtEverySingleBlank) {
    // The count returned is the number of words written, and each case lists the words expected in
    // those slots.
    const WordsCase cases[] = {
        {"equate 1 2", "equate", 2, {"1", "2"}},
        {"equate 1 2 ", "equate", 3, {"1", "2", ""}},
        {"equate 1  2", "equate", 3, {"1", "", "2"}},
        {"k 1 2 3 4 5 6 7 8 9 10 11 12", "k", 10, {"1", "2", "3", "4", "5", "6", "7", "8", "9", "10"}},
        {"point 1 2 equate", "equate", 1, {""}},
        {"equate ", "equate", 1, {""}},
        {"endsurvey main", "survey", 1, {"main"}},
        // the one character after the key is passed over unseen, whatever it is
        {"surveyXmain x", "survey", 2, {"main", "x"}},
    };
    for (const WordsCase& c : cases) {
        std::string words[kFieldWords];
        EXPECT_EQ(findinlineresult(c.line, c.key, words), c.expected) << c.line;
        // The loop stops at the shorter of the count and the listed words, so a case may list
        // fewer words than it counts.
        for (int i = 0; i < c.expected && i < static_cast<int>(c.words.size()); ++i) {
            EXPECT_EQ(words[i], c.words[i]) << c.line << " slot " << i;
        }
    }
}

// The key is matched with case kept, so "Equate" is not "equate". Without a match the result is -1
// and no slot is touched.
TEST(FindInLineResult, AbsentKeyLeavesEverySlot) {
    for (const char* line : {"survey main", "Equate 1 2", ""}) {
        std::string words[kFieldWords];
        for (std::string& w : words) w = "old";
        EXPECT_EQ(findinlineresult(line, "equate", words), -1) << line;
        for (const std::string& w : words) EXPECT_EQ(w, "old");
    }
}

// Slots past the returned count keep whatever they held, so a caller must read no further than the
// count.
TEST(FindInLineResult, SlotsBeyondTheCountKeepTheirValues) {
    std::string words[kFieldWords];
    for (std::string& w : words) w = "old";
    EXPECT_EQ(findinlineresult("equate 1 2", "equate", words), 2);
    EXPECT_EQ(words[2], "old");
    EXPECT_EQ(words[9], "old");
}

// The result is 1 when a word follows the key and 0 when the key ends the line, with or without a
// trailing blank. It is -1 when the key is absent. On 0 or -1 the buffer keeps its old value.
TEST(FindInLineAndReadStr, FirstWordRightAfterTheKey) {
    struct Case {
        const char* line;
        const char* key;
        int expected;
        const char* word;  // what the buffer holds afterwards
    } cases[] = {
        {"survey main -title x", "survey", 1, "main"},
        {"units compass clino grads", "grads", 0, "old"},
        {"units compass clino grads ", "grads", 0, "old"},
        {"survey main", "Survey", -1, "old"},
        {"endsurvey inner", "survey", 1, "inner"},
        // nothing is passed over: a word glued to the key is read from its end
        {"surveymain x", "survey", 1, "main"},
    };
    for (const Case& c : cases) {
        std::string word = "old";
        EXPECT_EQ(findinlineandreadstr(c.line, c.key, word), c.expected) << c.line;
        EXPECT_EQ(word, c.word) << c.line;
    }
}

// The result is 1 only when both numbers scan. A number that does not scan leaves its variable
// untouched, and scanning stops there, so a word before the first number leaves both as they were.
TEST(FindInLineAndReadNum, TwoNumbersAfterTheKey) {
    struct Case {
        const char* line;
        int expected;
        double first, second;  // values afterwards; both start at 99
    } cases[] = {
        {"point 12.5 -3e2 station -name 7", 1, 12.5, -300},
        {"point 12.5 station", 0, 12.5, 99},
        {"point station 1 2", 0, 99, 99},
        {"line 1 2", -1, 99, 99},
        {"point .5 +4.", 1, 0.5, 4},
        {"point 1e 2", 0, 1, 99},  // "1e" reads as 1, then "e" is no number
        // not survey numbers: hexadecimal, infinity, not-a-number, overflow
        {"point 0x10 2", 0, 0, 99},
        {"point inf 2", 0, 99, 99},
        {"point nan 2", 0, 99, 99},
        {"point 1e999 2", 0, 99, 99},
    };
    for (const Case& c : cases) {
        // Both start at 99, so a value left untouched shows as 99.
        double a = 99, b = 99;
        EXPECT_EQ(findinlineandreadnum(c.line, "point", a, b), c.expected) << c.line;
        EXPECT_DOUBLE_EQ(a, c.first) << c.line;
        EXPECT_DOUBLE_EQ(b, c.second) << c.line;
    }
}

// The result is 1 when the whole text fits within 999 characters and -1 when it is cut there. For
// example, 990 characters plus 20 keeps only 9 of them.
TEST(StrcatUniversal, CutsAt999Characters) {
    struct Case {
        size_t path, text;
        int expected;
        size_t length;
    } cases[] = {
        {990, 9, 1, 999}, {990, 20, -1, 999}, {999, 1, -1, 999}, {0, 0, 1, 0}, {0, 1200, -1, 999},
    };
    for (const Case& c : cases) {
        // The '#' filler past the terminator at index 999 shows any write beyond the 1000 bytes
        // the function may use.
        char buffer[1000 + 16];
        std::memset(buffer, '#', sizeof buffer);
        std::memset(buffer, 'p', c.path);
        buffer[c.path] = '\0';
        const std::string text(c.text, 't');
        EXPECT_EQ(strcatuniversal(buffer, text.c_str()), c.expected) << c.path << "+" << c.text;
        EXPECT_EQ(std::strlen(buffer), c.length);
        EXPECT_EQ(buffer[1000], '#') << "wrote past the buffer";
        // The kept part of the text is its first length − path characters, which is 9 in the 990 +
        // 20 case.
        EXPECT_EQ(std::string(buffer).substr(c.path), text.substr(0, c.length - c.path));
    }
}

// The bearing is taken from the first point to the second, clockwise from +y. West gives -π/2 and
// south-west gives 5π/4. Only the difference of the points counts, not their place or distance.
// Equal points give NaN.
TEST(Winkelausrechnen, BearingsAroundTheCompass) {
    struct Case {
        double x, y, bearing;
    } cases[] = {
        {1, 1, kPi / 4},  {1, 0, kPi / 2},       {1, -1, 3 * kPi / 4}, {0, -1, kPi},
        {-1, -1, 5 * kPi / 4}, {-1, 0, -kPi / 2}, {-1, 1, -kPi / 4},   {0, 1, 0},
    };
    for (const Case& c : cases) {
        EXPECT_NEAR(winkelausrechnen(0, 0, c.x, c.y), c.bearing, 1e-12) << c.x << "," << c.y;
        EXPECT_NEAR(winkelausrechnen(5, 7, 5 + 3 * c.x, 7 + 3 * c.y), c.bearing, 1e-12);
    }
    EXPECT_TRUE(std::isnan(winkelausrechnen(2, 3, 2, 3)));
}

// For example, (1,0) is scaled by 2 to (2,0), turned by π/2 to (0,-2), then shifted by (10,20) to
// (10,18).
TEST(Adjustxy, ScalesTurnsThenShifts) {
    struct Case {
        double x, y, scale, angle, sx, sy, ex, ey;
    } cases[] = {
        {1, 0, 2, kPi / 2, 10, 20, 10, 18},
        {0, 0, 5, 1.3, 10, 20, 10, 20},
        {0, 1, 1, kPi / 2, 0, 0, 1, 0},  // a positive angle turns clockwise
        {3, 4, 1, 0, 0, 0, 3, 4},
    };
    for (const Case& c : cases) {
        double x = c.x, y = c.y;
        adjustxy(x, y, c.scale, c.angle, c.sx, c.sy);
        EXPECT_NEAR(x, c.ex, 1e-9);
        EXPECT_NEAR(y, c.ey, 1e-9);
    }
}

TEST(Adjustxy, MatchesTheMatrixForm) {
    const double a = -2.1, s = 1.7;
    for (double x : {-3.0, 0.5, 4.0}) {
        for (double y : {-2.0, 0.0, 6.0}) {
            double px = x, py = y;
            adjustxy(px, py, s, a, 1, -1);
            EXPECT_NEAR(px, s * (x * std::cos(a) + y * std::sin(a)) + 1, 1e-9);
            EXPECT_NEAR(py, s * (y * std::cos(a) - x * std::sin(a)) - 1, 1e-9);
        }
    }
}

// The result is the angle that adjustxy turns the direction from point 4 to point 3 by, to run
// from point 2 to point 1. It is the first bearing minus the second: 0 − π/2 = -π/2 here.
TEST(Winkeldifferenz, TurnsTheSecondPairOntoTheFirst) {
    EXPECT_NEAR(winkeldifferenz(0, 1, 0, 0, 1, 0, 0, 0), -kPi / 2, 1e-12);
    // not normalised: from bearing 5pi/4 down to -pi/4
    EXPECT_NEAR(winkeldifferenz(-1, 1, 0, 0, -1, -1, 0, 0), -1.5 * kPi, 1e-12);
    // the direction from point 4 to point 3, turned, runs from point 2 to point 1
    const double w = winkeldifferenz(3, 9, 1, 1, 7, -2, 2, 4);
    double x = 7 - 2, y = -2 - 4;
    adjustxy(x, y, 1, w, 0, 0);
    // Only the directions are compared, as unit vectors, because the lengths differ: √61 against
    // √68.
    const double r = std::hypot(x, y), target = std::hypot(2, 8);
    EXPECT_NEAR(x / r, 2 / target, 1e-12);
    EXPECT_NEAR(y / r, 8 / target, 1e-12);
}

}  // namespace
