// Units and calibration of Therion readings.
#include "therion/reading_units.h"

#include <cmath>

#include "therion/fields.h"

namespace {

// Used only to turn a percent gradient into degrees.
constexpr double kPi = 3.141592653589793;

// A quantity word as a Therion line spells it, and the quantity it names.
struct Word {
    const char* text;
    Quantity quantity;
};

// Therion takes these words in its own case only: "units COMPASS grads" changes nothing.
const Word kQuantityWords[] = {
    {"length", Quantity::Length},     {"tape", Quantity::Length},
    {"compass", Quantity::Compass},   {"bearing", Quantity::Compass},
    {"clino", Quantity::Clino},       {"gradient", Quantity::Clino},
    {"counter", Quantity::Counter},   {"depth", Quantity::Depth},
    {"depthchange", Quantity::Depth},
    {"easting", Quantity::Easting},   {"dx", Quantity::Easting},
    {"northing", Quantity::Northing}, {"dy", Quantity::Northing},
    {"altitude", Quantity::Altitude}, {"dz", Quantity::Altitude},
};

// Quantities of fixed stations only: they take units, but no shot reads them.
const char* const kPositionWords[] = {"x", "y", "z", "position"};

// "depthchange" takes units but no calibration.
bool quantityWord(const std::string& word, Quantity& q, bool calibration = false) {
    // Calibrating "depthchange" is refused here, so applyCalibrate finds neither a quantity nor a
    // position word and fails the whole line.
    if (calibration && word == "depthchange") return false;
    for (const Word& w : kQuantityWords) {
        if (word == w.text) {
            q = w.quantity;
            return true;
        }
    }
    return false;
}

bool positionWord(const std::string& word) {
    for (const char* w : kPositionWords) {
        if (word == w) return true;
    }
    return false;
}

bool isAngle(Quantity q) { return q == Quantity::Compass || q == Quantity::Clino; }

struct Unit {
    const char* text;
    double factor;
};

// The factor is metres per unit: a reading of 10 ft becomes 10 × 0.3048 = 3.048 m.
const Unit kLengthUnits[] = {
    {"m", 1},          {"meter", 1},        {"meters", 1},        {"metre", 1},
    {"metres", 1},     {"cm", 0.01},        {"centimeter", 0.01}, {"centimeters", 0.01},
    {"centimetre", 0.01}, {"centimetres", 0.01}, {"mm", 0.001},   {"millimeter", 0.001},
    {"millimeters", 0.001}, {"millimetre", 0.001}, {"millimetres", 0.001}, {"in", 0.0254},
    {"inch", 0.0254},  {"inches", 0.0254},  {"ft", 0.3048},       {"feet", 0.3048},
    {"feets", 0.3048}, {"yd", 0.9144},      {"yard", 0.9144},     {"yards", 0.9144},
};

// The factor is degrees per unit: 100 grads become 100 × 0.9 = 90 degrees.
const Unit kAngleUnits[] = {
    {"deg", 1},         {"degree", 1},      {"degrees", 1}, {"min", 1.0 / 60},
    {"minute", 1.0 / 60}, {"minutes", 1.0 / 60}, {"grad", 0.9}, {"grads", 0.9},
    {"mil", 0.9},       {"mils", 0.9},
};

// Unit words too are Therion's in lower case only: "FEET" or "Deg" it refuses.
bool findUnit(const Unit* units, size_t count, const std::string& word, double& factor) {
    // Exact, case-sensitive comparison in table order; `factor` is left unchanged when nothing
    // matches.
    for (size_t i = 0; i < count; ++i) {
        if (word == units[i].text) {
            factor = units[i].factor;
            return true;
        }
    }
    return false;
}

bool percentUnit(const std::string& word) {
    return word == "percent" || word == "percentage";
}

// deg[:min[:sec]], each part a plain number.
bool degreesMinutesSeconds(const std::string& word, double& degrees) {
    // Splits the word at each colon. A fourth part, an empty part or a part that is no number
    // fails the word. For the last part, `colon` is npos, so substr takes the rest of the word.
    double parts[3] = {0, 0, 0};
    size_t start = 0;
    int count = 0;
    for (;;) {
        const size_t colon = word.find(':', start);
        if (count == 3 || !readingNumber(word.substr(start, colon - start), parts[count])) return false;
        ++count;
        if (colon == std::string::npos) break;
        start = colon + 1;
    }
    // The sign of the degrees also governs the minutes and seconds, whatever their own sign:
    // "-12:30" gives -12 + -1 × 30/60 = -12.5. word[0] exists because the first part has already
    // been read as a number.
    const double sign = word[0] == '-' ? -1 : 1;
    degrees = parts[0] + sign * (std::fabs(parts[1]) / 60 + std::fabs(parts[2]) / 3600);
    return std::isfinite(degrees);
}

}  // namespace

bool lengthUnit(const std::string& word, double& metres) {
    return findUnit(kLengthUnits, sizeof kLengthUnits / sizeof *kLengthUnits, word, metres);
}

bool readingNumber(const std::string& word, double& value) {
    const char* p = word.c_str();
    double v;
    // A leading blank fails the word, as does any byte left after the number, so "12m" or " 12" is
    // not a reading.
    if (word.empty() || isScanSpace(word[0]) || !scanNumber(p, v) || *p != '\0') return false;
    value = v;
    return true;
}

bool angleUnit(const std::string& word, double& degrees) {
    return findUnit(kAngleUnits, sizeof kAngleUnits / sizeof *kAngleUnits, word, degrees);
}

// words[0] is the keyword and the last word is the unit. Example "units tape 2 feet": words[2]
// names no quantity, so it is the factor 2; tape then gets 2 × 0.3048 = 0.6096 m per reading unit.
bool ReadingUnits::applyUnits(const std::vector<std::string>& words) {
    if (words.size() < 3) return false;
    const std::string& unit = words.back();
    double lengthFactor = 0, angleFactor = 0;
    const bool isLength = lengthUnit(unit, lengthFactor);
    const bool isPercent = percentUnit(unit);
    const bool isAngleUnit = angleUnit(unit, angleFactor);
    const auto named = [](const std::string& w) {
        Quantity q;
        return quantityWord(w, q) || positionWord(w);
    };
    // "units <word> <unit>" with a word that names no quantity changes nothing in Therion;
    // in a longer line each word must name one, but for a factor before the unit.
    if (words.size() == 3 && !named(words[1])) return true;
    size_t listEnd = words.size() - 1;
    double factor = 0;
    const bool factorGiven = !named(words[listEnd - 1]);
    // A factor word that is no number, or is zero, fails the line before the unit is even looked
    // at.
    if (factorGiven && (!readingNumber(words[listEnd - 1], factor) || factor == 0)) return false;
    if (factorGiven) --listEnd;
    if (!isLength && !isPercent && !isAngleUnit) return false;
    std::vector<Quantity> quantities;
    bool positions = false;
    for (size_t i = 1; i < listEnd; ++i) {
        Quantity q;
        if (quantityWord(words[i], q)) {
            // An angle quantity needs an angle or percent unit and a length quantity needs a
            // length unit; percent is accepted for clino only.
            if (isAngle(q) == isLength || (isPercent && q != Quantity::Clino)) return false;
            quantities.push_back(q);
        } else if (!positionWord(words[i]) || !isLength) {
            return false;
        } else {
            positions = true;
        }
    }
    // Without a factor of its own a line takes the last one given for its kind of unit, as
    // therion 6.1.6 does, whatever quantity that was given for.
    double& last = isLength ? lengthFactor_ : angleFactor_;
    if (factorGiven) last = factor;
    // The position factor holds for all fixed-station coordinates together.
    if (positions) position_.factor = last * lengthFactor;
    for (Quantity q : quantities) {
        PerQuantity& p = q_[static_cast<int>(q)];
        p.factor = last * (isLength ? lengthFactor : isPercent ? 1 : angleFactor);
        p.percent = isPercent;
        // Only a unit worth exactly one degree sets this flag, and with it angle() also accepts
        // deg:min:sec readings.
        p.degrees = isAngleUnit && angleFactor == 1;
    }
    return true;
}

bool ReadingUnits::applyCalibrate(const std::vector<std::string>& words) {
    if (words.size() < 3) return false;
    // The last number is the zero error, or the scale when a zero error stands before it.
    double zero = 0, scale = 1, last;
    size_t listEnd = words.size() - 1;
    if (!readingNumber(words[listEnd], last)) return false;
    // "calibrate tape 0.1" sets zero 0.1 and scale 1; "calibrate tape 0.1 1.02" sets zero 0.1 and
    // scale 1.02. A number must leave at least one word before it to count as the zero error.
    if (listEnd > 2 && readingNumber(words[listEnd - 1], zero)) {
        scale = last;
        --listEnd;
    } else {
        zero = last;
    }
    std::vector<Quantity> named;
    for (size_t i = 1; i < listEnd; ++i) {
        Quantity q;
        if (quantityWord(words[i], q, true)) {
            named.push_back(q);
        } else if (!positionWord(words[i]) && words[i] != "backlength" && words[i] != "backtape") {
            return false;
        }
    }
    for (Quantity q : named) {
        // Each named quantity gets both values, so a line with only a zero error resets the scale
        // to 1.
        q_[static_cast<int>(q)].zero = zero;
        q_[static_cast<int>(q)].scale = scale;
    }
    return true;
}

bool ReadingUnits::length(Quantity q, const std::string& word, double& metres) const {
    double v;
    if (!readingNumber(word, v)) return false;
    const PerQuantity& p = q_[static_cast<int>(q)];
    // The zero error is taken off before scaling: with zero 0.1, scale 1 and factor 0.3048, a
    // reading of 10.1 gives 3.048 m.
    metres = (v - p.zero) * p.scale * p.factor;
    return std::isfinite(metres);
}

bool ReadingUnits::position(const std::string& word, double& metres) const {
    double v;
    if (!readingNumber(word, v)) return false;
    // Positions take units but no calibration.
    metres = v * position_.factor;
    return std::isfinite(metres);
}

bool ReadingUnits::angle(Quantity q, const std::string& word, double& degrees) const {
    const PerQuantity& p = q_[static_cast<int>(q)];
    double v;
    if (!readingNumber(word, v) && !(p.degrees && !p.percent && degreesMinutesSeconds(word, v))) {
        return false;
    }
    v = (v - p.zero) * p.scale * p.factor;
    // A percent gradient becomes an angle through its tangent: 100 percent gives atan(1) = 45
    // degrees.
    if (p.percent) v = std::atan(v / 100) * 180 / kPi;
    degrees = v;
    return std::isfinite(degrees);
}
