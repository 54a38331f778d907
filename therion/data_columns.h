// A Therion data declaration ("data normal from to compass clino tape ...") read into its
// columns: which word of a shot line, or of an interleaved station line, is which reading.
#pragma once

#include <string>
#include <vector>

enum class DataStyle { Normal, Topofil, Diving, Cylpolar, Cartesian, Dimensions, Nosurvey };

enum class Reading {
    From, To, Station, Direction,
    Length, BackLength, Compass, BackCompass, Clino, BackClino,
    Counter, FromCount, ToCount, Depth, FromDepth, ToDepth, DepthChange,
    Northing, Easting, Altitude,
    Passage,    // left, right, up, down and their synonyms: no position
    Ignore,     // one word left out
    IgnoreAll,  // every word from here to the end of the line left out
};

struct DataColumns {
    DataStyle style = DataStyle::Normal;
    // Interleaved data ("station ... newline ..."): the readings of each station line, and of
    // the line between two stations. Otherwise only `shotLine` is used.
    bool interleaved = false;
    std::vector<Reading> stationLine;
    std::vector<Reading> shotLine;

    // Styles whose lines place no station: passage dimensions, connections without readings.
    bool placesNothing() const {
        return style == DataStyle::Dimensions || style == DataStyle::Nosurvey;
    }
    bool has(Reading r) const;
};

// What Therion reads when a centreline declares no data: from, to, tape, compass, clino.
DataColumns defaultDataColumns();

// Reads the words of a "data" line (words[0] is "data"); keywords in lower case, as Therion
// takes them. False when
// Therion would refuse the declaration: an unknown style or reading, a reading that the style
// does not take, one named twice, or readings missing that the style needs.
bool readDataColumns(const std::vector<std::string>& words, DataColumns& out);
