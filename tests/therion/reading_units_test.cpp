// Units and calibration of Therion readings: value = (reading - zero error) * scale, in the unit
// of its quantity; the lines Therion refuses change nothing.
#include "therion/reading_units.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "therion/therion_syntax.h"

namespace {

TEST(ReadingUnits, ConvertsEachQuantityByItsOwnUnits) {
    const struct {
        std::vector<const char*> lines;  // units and calibrate lines, in order
        Quantity quantity;
        const char* reading;
        double value;  // metres or degrees
    } cases[] = {
        {{}, Quantity::Length, "12.5", 12.5},
        {{"units length feet"}, Quantity::Length, "10", 3.048},
        {{"units tape 2 ft"}, Quantity::Length, "10", 6.096},
        {{"units length 0.5 m", "units length yards"}, Quantity::Length, "2", 0.9144},
        {{"units compass clino grads"}, Quantity::Clino, "100", 90},
        {{"units compass grads"}, Quantity::Clino, "50", 50},
        {{"units clino percent"}, Quantity::Clino, "100", 45},
        {{"units compass min"}, Quantity::Compass, "90", 1.5},
        {{}, Quantity::Compass, "120:30:36", 120.51},
        {{}, Quantity::Clino, "-10:30", -10.5},
        {{"units depth cm"}, Quantity::Depth, "250", 2.5},
        {{"units dx dy dz feet"}, Quantity::Northing, "10", 3.048},
        {{"calibrate tape 0.36 1.1"}, Quantity::Length, "10.36", 11},
        {{"calibrate length 1", "units length feet"}, Quantity::Length, "10", 2.7432},
        {{"units compass grads", "calibrate compass bearing 10"}, Quantity::Compass, "100", 81},
        {{"calibrate counter 1 2"}, Quantity::Counter, "110", 218},
        {{"units depthchange feet"}, Quantity::Depth, "10", 3.048},
        // therion takes these and applies them to nothing: a back tape has the tape's
        {{"calibrate backlength 1", "calibrate backtape 1"}, Quantity::Length, "10", 10},
        {{"calibrate backlength tape 1"}, Quantity::Length, "10", 9},
        // therion 6.1.6: a line without a factor takes the last factor given for a length, or
        // for an angle, whatever quantity it was given for
        {{"units length 2 meters", "units easting northing altitude meters"}, Quantity::Northing,
         "10", 20},
        {{"units length 2 m", "units compass 3 deg", "units depth feet"}, Quantity::Depth, "10",
         6.096},
        {{"units x 2 m", "units length m"}, Quantity::Length, "10", 20},
        {{"units clino 2 deg", "units clino percent", "units compass deg"}, Quantity::Compass,
         "45", 90},
        {{"units compass 2 deg", "units length m"}, Quantity::Length, "10", 10},
        {{"units length 2 m", "units length 1 m", "units tape m"}, Quantity::Length, "10", 10},
        {{"units length 2 m", "units foo m", "units 3 m", "units length m"}, Quantity::Length,
         "10", 20},
    };
    for (const auto& c : cases) {
        ReadingUnits u;
        std::string lines;
        for (const char* line : c.lines) {
            const std::vector<std::string> words = therionWords(line);
            const bool read = words[0] == "units" ? u.applyUnits(words) : u.applyCalibrate(words);
            EXPECT_TRUE(read) << line;
            lines += std::string(line) + "; ";
        }
        double v = 0;
        const bool angle = c.quantity == Quantity::Compass || c.quantity == Quantity::Clino;
        ASSERT_TRUE(angle ? u.angle(c.quantity, c.reading, v) : u.length(c.quantity, c.reading, v))
            << lines << c.reading;
        EXPECT_NEAR(v, c.value, 1e-9) << lines << c.reading;
    }
}

TEST(ReadingUnits, RefusedLinesChangeNothing) {
    const char* const refused[] = {
        "units length compass feet",  // incompatible quantity
        "units compass feet",         // unknown angle unit
        "units length furlong",
        "units compass percent",      // percentage bearing specification not allowed
        "units length 0 m",           // invalid scale factor
        "units length",
        "units foo length feet",      // invalid quantity
        "units length foo feet",      // invalid scale factor
        "units backtape length feet",
        "units length FEET",          // unknown length unit
        "calibrate depthchange 1",    // invalid number
        "calibrate backcompass 10",
        "calibrate length 0.1 m",
        "calibrate 10",
    };
    for (const char* line : refused) {
        ReadingUnits u;
        const std::vector<std::string> words = therionWords(line);
        EXPECT_FALSE(words[0] == "units" ? u.applyUnits(words) : u.applyCalibrate(words)) << line;
        double length, angle;
        ASSERT_TRUE(u.length(Quantity::Length, "10", length));
        ASSERT_TRUE(u.angle(Quantity::Compass, "100", angle));
        EXPECT_EQ(length, 10) << line;
        EXPECT_EQ(angle, 100) << line;
    }
    // In other units than degrees a reading is a plain number.
    ReadingUnits grads;
    ASSERT_TRUE(grads.applyUnits(therionWords("units clino grads")));
    double v;
    EXPECT_FALSE(grads.angle(Quantity::Clino, "80:30", v));
    EXPECT_FALSE(grads.length(Quantity::Length, "-", v));
}

}  // namespace
