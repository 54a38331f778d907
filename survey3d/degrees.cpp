// Sine and cosine in degrees, from the angle's quadrant (exact steps) and two short series in the
// four basic operations, which every build rounds alike.
#include "survey3d/degrees.h"

#include <cmath>
#include <cstddef>
#include <limits>

// A fused multiply-add rounds once where the series rounds twice: where a compiler could fuse
// (clang on a machine with FMA), it must not.
#if defined(__clang__)
#pragma STDC FP_CONTRACT OFF
#endif

namespace {

constexpr double kRadiansPerDegree = 3.141592653589793 / 180;

// The Taylor series up to the 17th and 18th power, in z = x * x: for |x| <= pi/4 the first term
// left out stays below a thousandth of a unit in the last place.
constexpr double kSinTerms[] = {
    -1.0 / 6,        1.0 / 120,        -1.0 / 5040,          1.0 / 362880,
    -1.0 / 39916800, 1.0 / 6227020800, -1.0 / 1307674368000, 1.0 / 355687428096000,
};
constexpr double kCosTerms[] = {
    -1.0 / 2,       1.0 / 24,        -1.0 / 720,          1.0 / 40320,
    -1.0 / 3628800, 1.0 / 479001600, -1.0 / 87178291200, 1.0 / 20922789888000,
    -1.0 / 6402373705728000,
};

// terms[0] + z * (terms[1] + z * (...)), from the innermost bracket out.
template <std::size_t N>
double horner(double z, const double (&terms)[N]) {
    double p = terms[N - 1];
    for (std::size_t i = N - 1; i-- > 0;) p = terms[i] + z * p;
    return p;
}

double sinSeries(double x) {
    const double z = x * x;
    return x + x * z * horner(z, kSinTerms);
}

double cosSeries(double x) { return 1 + x * x * horner(x * x, kCosTerms); }

// degrees = 360 k + 90 q + t with q in 0..3 and |t| <= 45: returns t in radians. fmod and the
// subtraction of 90 q are exact, so a multiple of 90 leaves t = 0 exactly.
double reduce(double degrees, int& q) {
    const double r = std::fmod(degrees, 360.0);
    const double n = std::nearbyint(r / 90);
    q = (static_cast<int>(n) % 4 + 4) % 4;
    return (r - 90 * n) * kRadiansPerDegree;
}

}  // namespace

double sinDegrees(double degrees) {
    if (!std::isfinite(degrees)) return std::numeric_limits<double>::quiet_NaN();
    int q = 0;
    const double t = reduce(degrees, q);
    const double v = q == 0 ? sinSeries(t) : q == 1 ? cosSeries(t) : q == 2 ? -sinSeries(t)
                                                                            : -cosSeries(t);
    return v + 0.0;  // a zero without sign: sin 180 is 0, not -0
}

double cosDegrees(double degrees) {
    if (!std::isfinite(degrees)) return std::numeric_limits<double>::quiet_NaN();
    int q = 0;
    const double t = reduce(degrees, q);
    const double v = q == 0 ? cosSeries(t) : q == 1 ? -sinSeries(t) : q == 2 ? -cosSeries(t)
                                                                             : sinSeries(t);
    return v + 0.0;
}
