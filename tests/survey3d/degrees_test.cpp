// Sine and cosine in degrees: exact at the multiples of 90, within two units in the last place
// elsewhere, also next to the zeros where sin(x * pi / 180) loses most of its digits.
#include "survey3d/degrees.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

namespace {

// Two units in the last place of `v`.
double twoUlps(double v) {
    // The gap between |v| and the next larger double, doubled. For v = 0.5 that gap is 2^-53, so
    // the tolerance is 2^-52.
    const double a = std::fabs(v);
    return 2 * (std::nextafter(a, std::numeric_limits<double>::infinity()) - a);
}

TEST(Degrees, MultiplesOfNinetyAreExactAndTheirZerosHaveNoSign) {
    struct Case {
        // The exact results expected. For example, 123456789 * 90 = 360 * 30864197 + 90, so that
        // case must give sine 1 and cosine 0 exactly, and 9e6 = 360 * 25000 must give cosine 1.
        double degrees, sine, cosine;
    } cases[] = {
        {0, 0, 1},      {90, 1, 0},     {180, 0, -1},   {270, -1, 0},    {360, 0, 1},
        {-90, -1, 0},   {-180, 0, -1},  {-270, 1, 0},   {450, 1, 0},     {-720, 0, 1},
        {9e6, 0, 1},    {-0.0, 0, 1},   {1e300, 0, 1},  {123456789 * 90.0, 1, 0},
    };
    for (const Case& c : cases) {
        // EXPECT_EQ allows no rounding at all, but it also takes -0.0 as equal to 0.
        EXPECT_EQ(sinDegrees(c.degrees), c.sine) << c.degrees;
        EXPECT_EQ(cosDegrees(c.degrees), c.cosine) << c.degrees;
        // This is the check that catches a negative zero. signbit is set only for -0.0, which the
        // exact comparisons above let through.
        EXPECT_FALSE(std::signbit(sinDegrees(c.degrees)) && c.sine == 0) << c.degrees;
        EXPECT_FALSE(std::signbit(cosDegrees(c.degrees)) && c.cosine == 0) << c.degrees;
    }
}

TEST(Degrees, OtherAnglesLieWithinTwoUnitsInTheLastPlace) {
    // The true values, from 40-digit arithmetic.
    struct Case {
        double degrees, sine, cosine;
    } cases[] = {
        {30, 0.5, 0.8660254037844386},
        {45, 0.7071067811865476, 0.7071067811865476},
        {60, 0.8660254037844386, 0.5},
        {-30, -0.5, 0.8660254037844386},
        {390, 0.5, 0.8660254037844386},
        {12.34, 0.21371244079399437, 0.976896613081381},
        {271.5, -0.9996573249755573, 0.026176948307873153},
        {0.01, 0.0001745329243133368, 0.9999999847691291},
        {1e-5, 1.745329251994321e-07, 0.9999999999999848},
        {359.99999, -1.745329247587788e-07, 0.9999999999999848},
        {179.99999, 1.745329252548312e-07, -0.9999999999999848},
        {90.00001, 0.9999999999999848, -1.745329252548312e-07},
        {-999999.75, 0.9855560590580777, 0.1693495038490246},
    };
    // The tolerance scales with the true value, not with an absolute epsilon. At 179.99999 the
    // sine is about 1.75e-7, which lies in [2^-23, 2^-22). Two units in its last place are then
    // 2^-74, about 5.3e-23. An error of the order of 1e-16 therefore fails.
    for (const Case& c : cases) {
        EXPECT_NEAR(sinDegrees(c.degrees), c.sine, twoUlps(c.sine)) << c.degrees;
        EXPECT_NEAR(cosDegrees(c.degrees), c.cosine, twoUlps(c.cosine)) << c.degrees;
    }
}

TEST(Degrees, AnInfiniteOrUndefinedAngleHasNoSine) {
    const double inf = std::numeric_limits<double>::infinity();
    // Both infinities and a quiet NaN must give NaN from both functions.
    for (double d : {inf, -inf, std::numeric_limits<double>::quiet_NaN()}) {
        EXPECT_TRUE(std::isnan(sinDegrees(d))) << d;
        EXPECT_TRUE(std::isnan(cosDegrees(d))) << d;
    }
}

}  // namespace
