// Therion's data declarations, read into their columns.
#include "therion/data_columns.h"

#include <algorithm>

namespace {

// Pairs a style word of a data line with its DataStyle; readDataColumns compares words[1] against
// each entry of kStyles by exact match.
struct StyleWord {
    const char* text;
    DataStyle style;
};

const StyleWord kStyles[] = {
    {"normal", DataStyle::Normal},       {"topofil", DataStyle::Topofil},
    {"diving", DataStyle::Diving},       {"cylpolar", DataStyle::Cylpolar},
    {"cartesian", DataStyle::Cartesian}, {"dimensions", DataStyle::Dimensions},
    {"nosurvey", DataStyle::Nosurvey},
};

struct ReadingWord {
    const char* text;
    Reading reading;
};

// Several words map to one reading ("tape" and "length" are both Length), so a line naming both
// counts as naming one reading twice and is refused. All six passage words map to Passage, which
// may repeat.
const ReadingWord kReadings[] = {
    {"from", Reading::From},
    {"to", Reading::To},
    {"station", Reading::Station},
    {"direction", Reading::Direction},
    {"length", Reading::Length},
    {"tape", Reading::Length},
    {"backlength", Reading::BackLength},
    {"backtape", Reading::BackLength},
    {"compass", Reading::Compass},
    {"bearing", Reading::Compass},
    {"backcompass", Reading::BackCompass},
    {"backbearing", Reading::BackCompass},
    {"clino", Reading::Clino},
    {"gradient", Reading::Clino},
    {"backclino", Reading::BackClino},
    {"backgradient", Reading::BackClino},
    {"counter", Reading::Counter},
    {"fromcount", Reading::FromCount},
    {"tocount", Reading::ToCount},
    {"depth", Reading::Depth},
    {"fromdepth", Reading::FromDepth},
    {"todepth", Reading::ToDepth},
    {"depthchange", Reading::DepthChange},
    {"northing", Reading::Northing},
    {"dy", Reading::Northing},
    {"easting", Reading::Easting},
    {"dx", Reading::Easting},
    {"altitude", Reading::Altitude},
    {"dz", Reading::Altitude},
    {"left", Reading::Passage},
    {"right", Reading::Passage},
    {"up", Reading::Passage},
    {"ceiling", Reading::Passage},
    {"down", Reading::Passage},
    {"floor", Reading::Passage},
    {"ignore", Reading::Ignore},
    {"ignoreall", Reading::IgnoreAll},
};

// Readings that an interleaved station line carries; the others stand on the lines between.
bool stationReading(Reading r) {
    // Used in both directions: an interleaved station line may hold only these (or ignored words),
    // and its shot line none of them. Passage is also allowed on a plain shot line, unlike the
    // other three.
    return r == Reading::Station || r == Reading::Depth || r == Reading::Counter ||
           r == Reading::Passage;
}

bool ignored(Reading r) { return r == Reading::Ignore || r == Reading::IgnoreAll; }

// Readings every style takes come first. For example, "data cartesian from to compass ..." is
// refused at "compass", and "data topofil ... tape" at "tape".
bool styleTakes(DataStyle s, Reading r) {
    switch (r) {
        case Reading::From: case Reading::To: case Reading::Station: case Reading::Direction:
        case Reading::Passage: case Reading::Ignore: case Reading::IgnoreAll:
            return true;
        case Reading::Compass: case Reading::BackCompass:
            return s != DataStyle::Cartesian;
        case Reading::Length: case Reading::BackLength:
            return s == DataStyle::Normal || s == DataStyle::Diving || s == DataStyle::Cylpolar;
        case Reading::Clino: case Reading::BackClino:
            return s == DataStyle::Normal || s == DataStyle::Topofil;
        case Reading::Counter: case Reading::FromCount: case Reading::ToCount:
            return s == DataStyle::Topofil;
        case Reading::Depth: case Reading::FromDepth: case Reading::ToDepth:
        case Reading::DepthChange:
            return s == DataStyle::Diving || s == DataStyle::Cylpolar;
        case Reading::Northing: case Reading::Easting: case Reading::Altitude:
            return s == DataStyle::Cartesian;
    }
    // Reached only by a value outside the enum, since every enumerator returns from the switch.
    return false;
}

// Therion takes the style and reading words in lower case only ("Normal", "TAPE" it refuses).
bool lookUp(const std::string& word, Reading& r) {
    for (const ReadingWord& w : kReadings) {
        if (word == w.text) {
            r = w.reading;
            return true;
        }
    }
    return false;
}

// The readings the style can't do without.
bool complete(const DataColumns& c) {
    // A back reading stands in for a missing forward one: "backcompass" alone satisfies the
    // compass need.
    const auto either = [&c](Reading a, Reading b) { return c.has(a) || c.has(b); };
    // Interleaved data names one station per station line; other data needs both ends on each shot
    // line.
    const bool stations = c.interleaved ? c.has(Reading::Station)
                                        : c.has(Reading::From) && c.has(Reading::To);
    if (!stations) return false;
    // Interleaved depth is one reading per station or a change; plain data needs a change, or the
    // depth at both ends.
    const bool depth = c.interleaved ? either(Reading::Depth, Reading::DepthChange)
                                     : c.has(Reading::DepthChange) ||
                                           (c.has(Reading::FromDepth) && c.has(Reading::ToDepth));
    const bool counter = c.interleaved ? c.has(Reading::Counter)
                                       : c.has(Reading::FromCount) && c.has(Reading::ToCount);
    const bool compass = either(Reading::Compass, Reading::BackCompass);
    switch (c.style) {
        case DataStyle::Normal:
            return either(Reading::Length, Reading::BackLength) && compass &&
                   either(Reading::Clino, Reading::BackClino);
        case DataStyle::Topofil:
            return counter && compass && either(Reading::Clino, Reading::BackClino);
        case DataStyle::Diving:
        case DataStyle::Cylpolar:
            return either(Reading::Length, Reading::BackLength) && compass && depth;
        case DataStyle::Cartesian:
            return c.has(Reading::Northing) && c.has(Reading::Easting) && c.has(Reading::Altitude);
        case DataStyle::Dimensions:
        case DataStyle::Nosurvey:
            return true;
    }
    return false;
}

}  // namespace

// Searches both lines, so a reading on either the station line or the shot line counts as present.
bool DataColumns::has(Reading r) const {
    return std::find(stationLine.begin(), stationLine.end(), r) != stationLine.end() ||
           std::find(shotLine.begin(), shotLine.end(), r) != shotLine.end();
}

DataColumns defaultDataColumns() {
    DataColumns c;
    // The order of the words in a shot line: from, to, length, compass, clino.
    c.shotLine = {Reading::From, Reading::To, Reading::Length, Reading::Compass, Reading::Clino};
    return c;
}

bool readDataColumns(const std::vector<std::string>& words, DataColumns& out) {
    // Without words[1] there is no style to read.
    if (words.size() < 2) return false;
    DataColumns c;
    bool styleKnown = false;
    // The scan goes on after a match, but the words of kStyles differ, so at most one entry
    // matches.
    for (const StyleWord& s : kStyles) {
        if (words[1] == s.text) {
            c.style = s.style;
            styleKnown = true;
        }
    }
    if (!styleKnown) return false;
    // Styles that place nothing are passed over whatever their columns.
    if (c.placesNothing()) {
        out = c;
        return true;
    }
    std::vector<Reading> all;
    for (size_t i = 2; i < words.size(); ++i) {
        // The readings read so far become the station line. For "data normal station newline tape
        // compass clino", stationLine is {Station} and shotLine is {Length, Compass, Clino}. A
        // second "newline" is refused.
        if (words[i] == "newline") {
            if (c.interleaved) return false;
            c.interleaved = true;
            c.stationLine = all;
            all.clear();
            continue;
        }
        Reading r;
        if (!lookUp(words[i], r) || !styleTakes(c.style, r)) return false;
        // The duplicate check covers the station line as well, so a reading on both lines is
        // refused too.
        const bool repeatable = r == Reading::Ignore || r == Reading::Passage;
        if (!repeatable && (std::find(all.begin(), all.end(), r) != all.end() ||
                            std::find(c.stationLine.begin(), c.stationLine.end(), r) !=
                                c.stationLine.end())) {
            return false;
        }
        all.push_back(r);
        // "ignoreall" must be the last word, since it takes the rest of the line.
        if (r == Reading::IgnoreAll && i + 1 < words.size()) return false;
    }
    c.shotLine = all;
    // The two lines must split cleanly: station readings above the newline, shot readings below
    // it. An empty shot line has nothing between stations.
    if (c.interleaved) {
        for (Reading r : c.stationLine) {
            if (!stationReading(r) && !ignored(r)) return false;
        }
        for (Reading r : c.shotLine) {
            if (stationReading(r) || r == Reading::From || r == Reading::To) return false;
        }
        if (c.shotLine.empty()) return false;
    } else if (c.has(Reading::Station) || c.has(Reading::Depth) || c.has(Reading::Counter)) {
        return false;
    }
    // Completeness is checked only after every word has passed, so that an unknown word is refused
    // first.
    if (!complete(c)) return false;
    // `out` is written only on success; on any false return the caller's columns stay as they
    // were.
    out = c;
    return true;
}
