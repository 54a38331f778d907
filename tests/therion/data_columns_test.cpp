// Therion's data declarations read into their columns, and those Therion refuses.
#include "therion/data_columns.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "therion/therion_syntax.h"

namespace {

using R = Reading;

TEST(DataColumns, ReadsEveryOrderAndStyle) {
    const struct {
        const char* line;
        DataStyle style;
        std::vector<Reading> stationLine;
        std::vector<Reading> shotLine;
    } cases[] = {
        {"data normal to from clino bearing tape", DataStyle::Normal, {},
         {R::To, R::From, R::Clino, R::Compass, R::Length}},
        {"data normal from to backtape backbearing backgradient ignore left ceiling ignoreall",
         DataStyle::Normal, {},
         {R::From, R::To, R::BackLength, R::BackCompass, R::BackClino, R::Ignore, R::Passage,
          R::Passage, R::IgnoreAll}},
        {"data normal station left newline tape compass clino direction", DataStyle::Normal,
         {R::Station, R::Passage}, {R::Length, R::Compass, R::Clino, R::Direction}},
        {"data topofil from to fromcount tocount compass clino", DataStyle::Topofil, {},
         {R::From, R::To, R::FromCount, R::ToCount, R::Compass, R::Clino}},
        {"data diving station depth newline tape compass", DataStyle::Diving, {R::Station, R::Depth},
         {R::Length, R::Compass}},
        {"data cylpolar from to tape compass depthchange", DataStyle::Cylpolar, {},
         {R::From, R::To, R::Length, R::Compass, R::DepthChange}},
        {"data cartesian from to dx dy dz", DataStyle::Cartesian, {},
         {R::From, R::To, R::Easting, R::Northing, R::Altitude}},
    };
    for (const auto& c : cases) {
        DataColumns got;
        ASSERT_TRUE(readDataColumns(therionWords(c.line), got)) << c.line;
        EXPECT_EQ(got.style, c.style) << c.line;
        EXPECT_EQ(got.interleaved, !c.stationLine.empty()) << c.line;
        EXPECT_EQ(got.stationLine, c.stationLine) << c.line;
        EXPECT_EQ(got.shotLine, c.shotLine) << c.line;
    }
    DataColumns dimensions;
    ASSERT_TRUE(readDataColumns(therionWords("data dimensions station left right up down"), dimensions));
    EXPECT_TRUE(dimensions.placesNothing());
}

// Each of these is an error for Therion (its words in the comment).
TEST(DataColumns, RefusesWhatTherionRefuses) {
    const char* const refused[] = {
        "data",                                                 // not enough option arguments
        "data survex from to tape compass clino",               // unknown data type
        "data normal from to compass clino",                    // not all data for given style
        "data normal from to tape tape compass clino",          // duplicate identifier
        "data normal from to length compass clino depthchange", // invalid reading for this style
        "data diving from to tape compass clino depthchange",   // invalid reading for this style
        "data diving from to tape compass fromdepth",           // not all data for given style
        "data normal station tape compass clino",               // non-interleaved data before newline
        "data normal from newline tape compass clino",          // not all data for given style
        "data normal station newline tape compass clino left",  // interleaved reading after newline
        "data normal from to tape compass clino counter",       // interleaved and non-interleaved mix
        "data normal from to tape ignoreall compass clino",     // nothing may follow ignoreall
        "data normal from to tape compass slope",               // unknown reading
        "data Normal from to tape compass clino",               // unknown data type
        "data normal from to TAPE compass clino",               // invalid identifier
        "data normal station left NEWLINE tape compass clino",  // invalid identifier
    };
    for (const char* line : refused) {
        DataColumns got;
        EXPECT_FALSE(readDataColumns(therionWords(line), got)) << line;
    }
}

}  // namespace
