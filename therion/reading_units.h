// Units and calibration of the readings of a Therion centreline, per quantity, as Therion
// applies them: value = (reading - zero error) * scale, taken in the unit of its quantity.
#pragma once

#include <string>
#include <vector>

// The quantities that a shot reads. A back reading has the units and calibration of its
// quantity (backcompass those of compass).
enum class Quantity { Length, Compass, Clino, Counter, Depth, Easting, Northing, Altitude };
inline constexpr int kQuantities = 8;

// A number as Therion takes it, the whole word: decimal, with an optional exponent. False for
// anything else, "-" included.
bool readingNumber(const std::string& word, double& value);

// Metres per unit of a length unit word (m, cm, mm, in, ft, yd and their long forms), in lower
// case as Therion takes it; false for any other word.
bool lengthUnit(const std::string& word, double& metres);

// Degrees per unit of an angle unit word (deg, degree(s), min, minute(s), grad(s), mil(s)), in
// lower case; false for any other word. Therion's "mil" is its old name for the grad.
bool angleUnit(const std::string& word, double& degrees);

class ReadingUnits {
public:
    // "units <quantity list> [<factor>] <unit>" (words[0] is "units"). Quantity words are
    // Therion's (length or tape, compass or bearing, clino or gradient, counter, depth or
    // depthchange, easting or dx, northing or dy, altitude or dz, and x, y, z, position of
    // fixed stations), in Therion's case. A line without a factor takes the last factor given
    // for its kind of unit (length or angle). "units <word> <unit>" with a word that names no
    // quantity changes nothing, as in Therion. False, with nothing changed, when Therion refuses
    // the line: an unknown unit or quantity, a length unit for an angle or the other way round,
    // percent for anything but clino, a factor that is no number or 0.
    bool applyUnits(const std::vector<std::string>& words);
    // "calibrate <quantity list> <zero error> [<scale>]". False, with nothing changed, when a
    // word of the list names no quantity or the numbers don't scan. "backlength" and
    // "backtape" Therion takes and applies to nothing (a back tape has the calibration of the
    // tape).
    bool applyCalibrate(const std::vector<std::string>& words);

    // A length-like reading (length, counter, depth, easting, northing, altitude) in metres.
    // False for a word that is no number.
    bool length(Quantity q, const std::string& word, double& metres) const;
    // A compass or clino reading in degrees; in degrees a reading may also be written
    // deg[:min[:sec]]. False for a word that is no reading.
    bool angle(Quantity q, const std::string& word, double& degrees) const;
    // A coordinate of a fixed station in metres, in the unit and factor that "units x y z"
    // (or "position") gives it; Therion calibrates no fix. False for a word that is no number.
    bool position(const std::string& word, double& metres) const;

private:
    struct PerQuantity {
        double zero = 0;
        double scale = 1;
        double factor = 1;  // metres or degrees per reading: the line's factor times the unit's
        bool degrees = true;  // an angle in degrees, where deg:min:sec may be written
        bool percent = false;  // a clino in percent: the angle is atan(value / 100)
    };
    PerQuantity q_[kQuantities];
    // The factor of the last units line that gave one ("units length 0.5 m"), for lengths and
    // for angles.
    double lengthFactor_ = 1;
    double angleFactor_ = 1;
    PerQuantity position_;  // of fixed stations: unit and factor only
};
