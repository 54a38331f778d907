// Fixed-point numbers of the files: printf's digits, no minus sign on a zero, and one rule for
// figures that lie on a tie up to the last bits of a sine.
#include "app/number_text.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

namespace {

struct Case {
    double value;
    int decimals;
    const char* text;
};

TEST(FixedText, WritesPrintfDigitsWithoutANegativeZeroAndOneRuleForNearTies) {
    const double inf = std::numeric_limits<double>::infinity();
    const Case cases[] = {
        // as printf writes them
        {12.6, 0, "13"}, {-7.7, 0, "-8"}, {1e6, 0, "1000000"}, {1275.5, 6, "1275.500000"},
        {-40, 6, "-40.000000"}, {0.125, 2, "0.12"}, {0.375, 2, "0.38"}, {1.005, 2, "1.00"},
        {9.96, 1, "10.0"}, {-99.5, 0, "-100"}, {416.4999, 0, "416"},
        {1e22, 0, "10000000000000000000000"}, {inf, 0, "inf"}, {-inf, 2, "-inf"},
        // a zero never has a minus sign
        {-0.0, 0, "0"}, {-0.4, 0, "0"}, {-0.5, 0, "0"}, {-2.0463630789890885e-12, 0, "0"},
        {-1.8369701987210297e-14, 6, "0.000000"}, {-0.004, 2, "0.00"}, {-0.0, 1, "0.0"},
        // ties within the last bits of a computation, written as the tie itself (to even)
        {416.5, 0, "416"}, {416.50000000000006, 0, "416"}, {416.49999999999994, 0, "416"},
        {417.49999999999994, 0, "418"}, {417.50000000000006, 0, "418"},
        {-12.500000000001, 0, "-12"}, {-13.499999999999, 0, "-14"}, {0.4999999999999, 0, "0"},
        {0.5000000000001, 0, "0"}, {1.4999999999999, 0, "2"}, {9.4999999999999, 0, "10"},
        {99.4999999999999, 0, "100"}, {-0.5000000000001, 0, "0"},
        {20.0000005000000001, 6, "20.000000"}, {20.0000015, 6, "20.000002"},
        // half a millionth of the last digit away from a tie is no tie any more
        {416.5000006, 0, "417"}, {416.4999994, 0, "416"},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(fixedText(c.value, c.decimals), c.text)
            << c.value << " with " << c.decimals << " decimals";
    }
}

}  // namespace
