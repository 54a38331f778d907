// A seeded generator of valid Therion projects for the differential test of the import. A cave is
// made first as stations in space (surveys nested in surveys, passages, splays, plumbs, loops,
// fixes), then written out in one of Therion's many ways of saying it: files joined by input and
// source in folders, data styles and column orders, units, calibration, declination, station
// names, continued lines, comments, CRLF and tabs, and now and then a map of scraps. Therion
// itself is the judge of what the files mean; the generator only has to write what Therion takes.
#pragma once

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <map>
#include <set>
#include <string>
#include <utility>
#include <vector>

// Chances from 0 to 1, per project or per place where the construct can stand, and switches for
// constructs that can be left out as a whole.
struct TherionProjectSettings {
    // makeSurveys draws the number of surveys, the top one included, from 1 to this value, so 1
    // gives a project of the top survey alone.
    int maxSurveys = 6;
    // makeStations draws each survey's station count from 2 to this value, and stations made as
    // equated twins count towards it.
    int maxStationsPerSurvey = 9;

    // Drawn once in makeSurveys; the nameless top survey then gives the main file the name
    // cave.th, and its stations, if any, are written without a survey block.
    double noTopSurvey = 0.15;     // the cave at the top level of the file, outside every survey
    // Drawn for each named child in assignFiles; a child left in its parent's file is written
    // inline at the place its part falls.
    double ownFile = 0.5;          // a survey in a file of its own that its parent inputs
    // The folder takes the child survey's name and lies below the folder of the parent's file, so
    // every input path is relative and points downwards.
    double subFolder = 0.5;        // ... that file in a folder below its parent's
    // The input line then drops the last three characters of the relative path, which are always
    // ".th".
    double inputWithoutExtension = 0.3;
    // Only decides which of the two files out_.chosen names; both files are written either way.
    double chooseConfig = 0.5;     // the surveyor chooses the thconfig, else the main .th file
    // Drawn per survey below the top; makeSurveys moves any child of such a survey up to that
    // survey's parent.
    double namespaceOff = 0.15;
    // Drawn for every survey, the top included; when drawn, the prefix or the suffix or both are
    // non-empty.
    double stationNames = 0.15;    // a survey's centrelines add a prefix and suffix to its names
    // Drawn once for the first station of each survey after the first station of the project.
    double equateJoin = 0.5;       // a survey joined to the cave by an equate, else by a shot
    // Drawn before each further station of a survey; the twin is equated in the survey's own
    // centreline.
    double equateInSurvey = 0.08;  // a station of a survey surveyed again under a second name
    // Drawn after each shot inside a survey; the splay leaves from the shot's new station.
    double splay = 0.2;
    // Only shots inside a survey can be plumbs; joining shots and loop shots never are.
    double plumb = 0.08;
    // When drawn, one or two loop shots are tried, and only in projects with at least four
    // stations.
    double loop = 0.25;            // per project
    // A missing loop has its length moved by up to 0.8 m and its bearing by up to 6 degrees.
    double loopMisses = 0.6;       // a loop that does not close
    // Drawn once per project; the first fix goes to station 0 in most projects.
    double fix = 0.5;
    // Drawn only after a first fix; the second fix goes to the station farthest away horizontally.
    double secondFix = 0.15;
    // Only surveys with at least two stations are tried.
    double scrap = 0.3;            // per survey
    // Only scraps of three or more stations can have a station drawn off its place.
    double sketchError = 0.3;      // per scrap: one station drawn off its place
    double mapObjects = 0.5;       // per scrap: points, lines and areas that the plan has no record for
    // Drawn before every shot and splay in changeState.
    double styleChange = 0.3;      // before a shot: another data declaration
    // Drawn before every shot and splay; the units line may change lengths, angles, depths or
    // coordinates.
    double unitsChange = 0.15;
    // Drawn before every shot and splay; each calibrate line sets one quantity's zero and scale.
    double calibrateChange = 0.12;
    // Drawn before every shot and splay; an earlier declination may instead be reset to the
    // survey's.
    double declinationChange = 0.12;
    // Never drawn for the nameless top survey, since the value stands on a survey line; it lies
    // from -8 to 8 degrees.
    double surveyDeclination = 0.15;
    // At most two groups stand open at once in a centreline.
    double group = 0.08;           // group ... endgroup around changes
    double noise = 0.12;           // team, date, flags, extend, station, mark lines
    // Writer::line uses half this chance for a remark after the words and half for a remark line
    // below them.
    double comment = 0.12;
    // Drawn after each part of a survey: its centrelines, its map and each of its sub-surveys.
    double commentBlock = 0.1;
    // Drawn for each line of more than two words that may be continued.
    double continuation = 0.06;
    double crlf = 0.3;             // per file
    double tabs = 0.3;             // per file
    double shuffle = 0.1;          // a centreline's shots in no particular order

    // When off, declare writes fore-sights alone and never back-sights.
    bool backSights = true;
    // When off, no data declaration is interleaved, in the normal style or in the diving one.
    bool interleaved = true;
    // Each style switched on here is offered by changeState beside "normal", which has twice the
    // weight.
    bool diving = true;
    bool cylpolar = true;
    bool cartesian = true;
    bool topofil = true;
    // When on, a shot now and then gets a data dimensions or data nosurvey block before it.
    bool dimensions = true;
    bool nosurvey = true;
    // The direction column flips the bearing and clino of a shot that is written backwards, with
    // "B" in the column.
    bool directionColumn = true;
    bool passageColumns = true;    // left right up down, ignore, ignoreall
    // When off, units lines never give a factor.
    bool unitFactors = true;
    bool factorCarryOver = true;   // a units line without factor after one with a factor
    bool depthchangeUnits = true;  // "units depthchange <unit>"
    bool declinationReset = true;  // "declination - degrees"
    bool punctuationNames = true;  // station names with _ - / + * . '
    bool commaNames = true;        // station names with ","
    bool commandLikeNames = true;  // station names that are Therion commands in other case
    bool groupUnderStationNames = true;  // a group in a centreline with station-names
};

// One scrap as writeScrap wrote it, for the test to compare the drawing with the survey.
struct GeneratedScrap {
    std::string name;
    std::vector<std::string> labels;  // full station names of its station points, in file order
    // 0 when no station was drawn off; else the offset, from 0.6 to 3 m.
    double sketchError = 0;           // m, how far its one station drawn off its place lies
};

// Everything make returns: the files and what the generator meant by them.
struct GeneratedTherionProject {
    // In order of path, as they come from a std::map keyed by path.
    std::vector<std::pair<std::string, std::string>> files;  // relative path, bytes
    // Only a name, "cave.thconfig"; its text is among files.
    std::string config;  // the thconfig for therion; it exports the database to "peer.sql"
    // Either the name in config or the path of the main .th file.
    std::string chosen;  // what the surveyor chooses for the import
    // Names of the constructs written, inserted as the generator writes them, so each name appears
    // once.
    std::set<std::string> constructs;  // what it holds, for the figures
    // The number of loop shots added: 0, 1 or 2.
    int loops = 0;
    // The number of fix lines: 0, 1 or 2.
    int fixes = 0;
    std::vector<GeneratedScrap> scraps;  // in the order of the flattened text
    // True when at least one scrap holds points, lines and an area beyond its stations and wall.
    bool mapObjects = false;
    // Where the generator meant each station (east, north, up in m from the first station), to
    // find where it wrote what Therion reads otherwise.
    std::map<std::string, std::vector<double>> meant;
    // One entry per shot line written, splays left out: the full names of its stations and a line
    // that shows the words with the style, columns, units and declination in force.
    struct Written {
        std::string from, to;  // full names
        std::string line;      // the words written, and the state they were written in
    };
    std::vector<Written> written;

    // Every file under a "=== path" heading, in the order of files.
    std::string listing() const {
        std::string out;
        for (const auto& [path, bytes] : files) out += "=== " + path + "\n" + bytes + "\n";
        return out;
    }
};

namespace therion_generator {

// A random source from which the whole project follows, so one seed gives the same project on
// every platform.
class Random {
public:
    // The seed is mixed into the state first, so seed 0 starts from a non-zero state as well.
    explicit Random(uint64_t seed) : state_(seed * 0x2545F4914F6CDD1DULL + 0x9E3779B97F4A7C15ULL) {}
    uint64_t next() {  // splitmix64: the same numbers on every platform
        uint64_t z = (state_ += 0x9E3779B97F4A7C15ULL);
        z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ULL;
        z = (z ^ (z >> 27)) * 0x94D049BB133111EBULL;
        return z ^ (z >> 31);
    }
    // The top 53 bits divided by 2^53 give a double from 0 up to but not including 1.
    double real() { return static_cast<double>(next() >> 11) / 9007199254740992.0; }
    // Linear in real(), so hi itself is never reached unless lo equals hi.
    double between(double lo, double hi) { return lo + (hi - lo) * real(); }
    // Both ends included; for example integer(2, 9) is 2 plus next() % 8, so it needs hi >= lo.
    int integer(int lo, int hi) { return lo + static_cast<int>(next() % uint64_t(hi - lo + 1)); }
    // p of 0 never comes out true and p of 1 always does, since real() stays below 1.
    bool chance(double p) { return real() < p; }
    // The vector must not be empty, since the index is taken modulo its size.
    template <class T>
    const T& pick(const std::vector<T>& v) { return v[next() % v.size()]; }
    // A value in steps of 0.01, so that the survey sheet's two decimals hold it exactly.
    double hundredths(double lo, double hi) { return std::round(between(lo, hi) * 100) / 100; }

private:
    // Changed only by next(), so every draw moves the whole project's sequence on by one.
    uint64_t state_;
};

// A number as a surveyor writes it: up to six decimals, trailing zeros dropped.
inline std::string number(double v, int decimals = 6) {
    // Large enough for any value this generator writes at six decimals.
    char buffer[64];
    // Rounds to `decimals` places; for example 2.5 prints as "2.500000" at six decimals.
    std::snprintf(buffer, sizeof buffer, "%.*f", decimals, v);
    std::string s = buffer;
    // Zeros are trimmed only after a decimal point, so "2.500000" becomes "2.5" and "10.000000"
    // becomes "10", while "100" printed without decimals keeps its zeros.
    if (s.find('.') != std::string::npos) {
        while (s.back() == '0') s.pop_back();
        if (s.back() == '.') s.pop_back();
    }
    // A small negative value that rounds to zero, such as -0.0000001, prints as "-0.000000" and
    // would be left as "-0" here.
    if (s == "-0") s = "0";
    return s;
}

inline constexpr double kPi = 3.14159265358979323846;
// Every angle in Item and Session is in degrees; the C maths functions take radians.
inline double rad(double deg) { return deg * kPi / 180; }
inline double deg(double r) { return r * 180 / kPi; }

// Places in metres from the first station, which lies at 0, 0, 0.
struct Point {
    double x = 0, y = 0, z = 0;  // east, north, up (m)
};

struct Station {
    // The prefix and suffix of its survey's station-names are part of this name.
    std::string name;  // as Therion names it in its survey's namespace
    // An index into surveys_; the survey whose stations list holds this station.
    int survey = 0;
    Point at;
};

// One line in a centreline: a shot, a splay, an equate or a fix.
struct Item {
    enum Kind { Shot, Splay, Equate, Fix, Dimensions, Nosurvey } kind = Shot;
    // Indices into stations_; `to` stays -1 for splays and fixes, and for an equate `to` is the
    // new twin.
    int from = -1, to = -1;
    double length = 0, clino = 0, bearing = 0;  // true: m, degrees up from level, from true north
    // A plumb's length is vertical; its clino is 90 or -90 and its bearing 0.
    bool plumb = false;
    // The far name of a splay, "-" or ".", in place of a station.
    std::string splayEnd = "-";
    // Coordinates written on a fix line: the origin plus the station's place plus any error,
    // rounded to 0.01.
    Point fixAt;
};

// A survey block, or the top level of the main file when its name is empty.
struct Survey {
    std::string name;  // "" for the top level of the file, outside every survey
    // An index into surveys_, always smaller than the survey's own index; -1 only for the top
    // survey at index 0.
    int parent = -1;
    std::vector<int> children;
    // When false, its stations share the namespace of the nearest enclosing survey that has one.
    bool namespaceOn = true;
    std::string prefix, suffix;  // station-names of its own centrelines
    // Whether the survey line carries -declination; the value then applies to it and to the
    // surveys below it.
    bool declination = false;
    double declinationDegrees = 0;
    std::string file;  // its own file, "" when written in its parent's
    // Indices into stations_, the first being the station that joins the survey to the cave.
    std::vector<int> stations;
    std::vector<Item> own;   // between its own stations: written with the station-names
    std::vector<Item> link;  // naming stations of its sub-surveys, and fixes: full names
    std::vector<std::vector<int>> scraps;  // the stations of each of its scraps
};

// Indices into Session::q; kQ is the number of quantities.
enum Q { Length, Compass, Clino, Counter, Depth, Easting, Northing, Altitude, kQ };

// How a reading of one quantity turns into metres or degrees.
struct Quantity {
    double unit = 1;    // metres or degrees per unit
    double factor = 1;  // of the units line
    // From a calibrate line: a value is divided by scale and then zero is added to make a reading.
    double zero = 0, scale = 1;
    // A clino read in percent: 100 times the tangent of the angle.
    bool percent = false;
    // For example feet with a factor of 2 give 0.3048 * 2 = 0.6096 m per unit of reading.
    double perReading() const { return unit * factor; }
};

// The state Therion is in while it reads a centreline.
struct Session {
    // One entry for each quantity, indexed by Q.
    Quantity q[kQ];
    // The style of the last data declaration, or "dimensions" or "nosurvey" after
    // passageDimensions.
    std::string style = "normal";
    // The column order of a normal declaration, in force until the first declaration.
    std::vector<std::string> columns = {"from", "to", "tape", "compass", "clino"};
    // When true, stationColumns and readingColumns are used in place of columns.
    bool interleaved = false;
    std::vector<std::string> stationColumns, readingColumns;
    bool declared = false;   // a declination of its own, else its survey's
    double declination = 0;  // degrees
    bool factorGiven = false;  // a units line with a factor stood in this centreline
};

// One file as it is written: its line ends, separators and indentation.
class Writer {
public:
    // Line ends and tabs are drawn once here, so the whole file keeps one kind of line end.
    Writer(Random& r, const TherionProjectSettings& s)
        : random_(r), settings_(s), crlf_(r.chance(s.crlf)), tabs_(r.chance(s.tabs)) {}

    // Joins the words with separators and may cut the line once with a backslash; pass mayContinue
    // false for lines that must stay whole, such as block heads, input lines and lines in a map.
    void line(const std::vector<std::string>& words, int depth, bool mayContinue = true) {
        std::string text = indent(depth);
        // A line of one or two words is never cut.
        const bool cut = mayContinue && words.size() > 2 && random_.chance(settings_.continuation);
        // For example four words with at = 2 give "a b \", a line end, then "c d" one level
        // deeper.
        const size_t at = cut ? static_cast<size_t>(random_.integer(1, int(words.size()) - 1)) : 0;
        for (size_t i = 0; i < words.size(); ++i) {
            if (i > 0 && i == at) {
                // The separator before the backslash keeps it apart from the last word.
                text += separator() + "\\" + end() + indent(depth + 1);
            } else if (i > 0) {
                text += separator();
            }
            text += words[i];
        }
        // A remark after the words on the same line, behind "#".
        if (random_.chance(settings_.comment / 2)) text += separator() + "# " + remark();
        text_ += text + end();
        // A remark on a line of its own below, at the same indentation.
        if (random_.chance(settings_.comment / 2)) text_ += indent(depth) + "# " + remark() + end();
    }
    // No indentation, remarks or continuation: for encoding lines and the fixed lines of a comment
    // block.
    void raw(const std::string& text) { text_ += text + end(); }
    const std::string& text() const { return text_; }
    // The remarks hold "#", ";" and quotes, which stand inside a comment where they have to be
    // taken as plain text.
    std::string remark() {
        static const std::vector<std::string> remarks = {
            "checked twice", "Wasser; tief", "see \"notes\" p. 3", "#2 of the day", "tape sagged",
            "Messung: Kalle", "ok"};
        return random_.pick(remarks);
    }

private:
    // One kind of line end for the whole file.
    std::string end() const { return crlf_ ? "\r\n" : "\n"; }
    // With tabs, each line takes tabs or two spaces per depth, at even odds.
    std::string indent(int depth) {
        if (tabs_ && random_.chance(0.5)) return std::string(depth, '\t');
        return std::string(2 * depth, ' ');
    }
    // A tab, a space and a tab, one space or three spaces.
    std::string separator() {
        if (tabs_ && random_.chance(0.4)) return random_.chance(0.5) ? "\t" : " \t";
        return random_.chance(0.8) ? " " : "   ";
    }

    // Shared with Maker and every other Writer, so the order in which they draw decides the
    // project.
    Random& random_;
    const TherionProjectSettings& settings_;
    bool crlf_, tabs_;
    std::string text_;
};

// Builds the cave as stations in space, then writes it out as files; make can be called once per
// object.
class Maker {
public:
    Maker(uint64_t seed, const TherionProjectSettings& s) : r_(seed), s_(s) {}

    // The steps depend on each other: stations need surveys, loops, fixes and scraps need
    // stations, and writing needs every item in place.
    GeneratedTherionProject make() {
        makeSurveys();
        makeStations();
        makeLoops();
        makeFixes();
        makeScraps();
        writeFiles();
        // fullName needs only surveys and stations, so the meant places are the same after writing
        // as before.
        for (int i = 0; i < int(stations_.size()); ++i) {
            out_.meant[fullName(i)] = {stations_[i].at.x, stations_[i].at.y, stations_[i].at.z};
        }
        // out_ is moved out here, so a second call would return an empty project.
        return std::move(out_);
    }

private:
    // The cave --------------------------------------------------------------------------------

    void makeSurveys() {
        static const std::vector<std::string> names = {
            "hoehle", "main", "nord", "sued", "gang", "halle", "schacht", "ost", "west",
            "canyon", "a", "b2", "teil_3", "see-gang", "Labyrinth", "x"};
        // The top survey is always at index 0, and every other survey lies below it.
        Survey top;
        if (r_.chance(s_.noTopSurvey)) {
            top.name = "";
            out_.constructs.insert("top level without survey");
        } else {
            top.name = r_.pick(names);
        }
        surveys_.push_back(top);
        // Names must be unique across the whole project, since each names a file, a folder or a
        // namespace.
        std::set<std::string> used = {top.name};
        const int count = r_.integer(1, s_.maxSurveys);
        // Each survey picks its parent among the ones before it, so parents always come first in
        // surveys_.
        for (int i = 1; i < count; ++i) {
            Survey s;
            s.parent = r_.integer(0, i - 1);
            // A parent at depth 3 is replaced by the top survey, so no survey lies deeper than 3.
            if (depth(s.parent) >= 3) s.parent = 0;
            // A survey without namespace holds no survey in this generator: therion names the
            // stations of the ones inside it by paths that this generator does not model.
            if (!surveys_[s.parent].namespaceOn) s.parent = surveys_[s.parent].parent;
            // Redrawn until the name is new; an index is appended now and then, such as "nord4".
            do {
                s.name = r_.pick(names) + (r_.chance(0.3) ? std::to_string(i) : "");
            } while (!used.insert(s.name).second);
            if (r_.chance(s_.namespaceOff)) {
                s.namespaceOn = false;
                out_.constructs.insert("namespace off");
            }
            surveys_.push_back(s);
            // Children keep the order in which they were made.
            surveys_[s.parent].children.push_back(i);
        }
        // Station-names can fall to every survey; a declination only to named surveys.
        for (Survey& s : surveys_) {
            if (r_.chance(s_.stationNames)) {
                s.prefix = r_.chance(0.6) ? r_.pick(std::vector<std::string>{"p", "K", "s_"}) : "";
                // With no prefix the suffix is always drawn; with a prefix, 40% of the time.
                s.suffix = s.prefix.empty() || r_.chance(0.4)
                               ? r_.pick(std::vector<std::string>{"a", "_x", "-2"})
                               : "";
                out_.constructs.insert("station-names");
            }
            if (!s.name.empty() && r_.chance(s_.surveyDeclination)) {
                s.declination = true;
                s.declinationDegrees = r_.hundredths(-8, 8);
                out_.constructs.insert("survey declination");
            }
        }
    }

    // 0 for the top survey, 1 for its children, and so on.
    int depth(int s) const { return surveys_[s].parent < 0 ? 0 : 1 + depth(surveys_[s].parent); }

    // The survey whose namespace holds the stations of s.
    int namespaceOf(int s) const {
        while (!surveys_[s].namespaceOn && surveys_[s].parent >= 0) s = surveys_[s].parent;
        // The loop stops at the top survey at the latest, since its parent is -1.
        return s;
    }
    // True when a is s or any survey above s.
    bool isAncestorOrSelf(int a, int s) const {
        for (; s >= 0; s = surveys_[s].parent) {
            if (s == a) return true;
        }
        return false;
    }
    int commonAncestor(int a, int b) const {
        while (!isAncestorOrSelf(a, b)) a = surveys_[a].parent;
        // Climbs from a until it holds b; the top survey holds every survey, so the climb always
        // ends.
        return a;
    }
    // Therion's full name of a station: "3@inner.outer".
    std::string fullName(int station) const {
        const Station& st = stations_[station];
        std::string path;
        // Survey names from the namespace upwards, innermost first, stopping at a nameless top.
        for (int s = namespaceOf(st.survey); s >= 0 && !surveys_[s].name.empty(); s = surveys_[s].parent) {
            path += (path.empty() ? "" : ".") + surveys_[s].name;
        }
        // A station in a nameless top gets no "@" part.
        return path.empty() ? st.name : st.name + "@" + path;
    }
    // The name by which a centreline of survey `from` refers to a station in it or below it.
    std::string reference(int station, int from) const {
        const Station& st = stations_[station];
        const int ns = namespaceOf(st.survey);
        // A bare name is enough when the station's namespace is the centreline's own, when it does
        // not lie below the centreline's survey, or when both share a namespace.
        if (ns == from || !isAncestorOrSelf(from, ns) || namespaceOf(from) == ns) return st.name;
        std::string path;
        for (int s = ns; s != from; s = surveys_[s].parent) {
            path += (path.empty() ? "" : ".") + surveys_[s].name;
        }
        return st.name + "@" + path;
    }
    // The name as written in a centreline of its own survey under its station-names.
    std::string baseName(int station) const {
        const Survey& s = surveys_[stations_[station].survey];
        const std::string& n = stations_[station].name;
        // Strips the prefix and suffix that newStationName put around the base, so "p12a" under
        // station-names "p" and "a" gives "12".
        return n.substr(s.prefix.size(), n.size() - s.prefix.size() - s.suffix.size());
    }

    // A name that is new in the namespace that holds the survey's stations.
    std::string newStationName(int survey) {
        Survey& s = surveys_[survey];
        const int ns = namespaceOf(survey);
        // Formats with one number each, filled with n below.
        static const std::vector<std::string> punctuated = {"%da", "x-%d", "p_%d", "s/%d", "%d+",
                                                            "%d*", "%d.1", "%d'"};
        static const std::vector<std::string> commands = {"Fix", "Data", "Equate", "Units",
                                                          "Station", "Team", "Endcentreline",
                                                          "FIX", "Input2", "Source1", "Calibrate"};
        // Each failed attempt moves n on by 17, so a clash with a name taken is not repeated.
        for (int attempt = 0;; ++attempt) {
            const int n = static_cast<int>(s.stations.size()) + attempt * 17;
            std::string base;
            char buffer[32];
            // Only the command-like names ignore n, so they are the ones most likely to be drawn
            // again after a clash.
            if (s_.commandLikeNames && r_.chance(0.04)) {
                base = r_.pick(commands);
                out_.constructs.insert("command-like names");
            } else if (s_.commaNames && r_.chance(0.02)) {
                base = std::to_string(n) + "," + std::to_string(r_.integer(1, 9));
                out_.constructs.insert("comma names");
            } else if (s_.punctuationNames && r_.chance(0.08)) {
                std::snprintf(buffer, sizeof buffer, r_.pick(punctuated).c_str(), n);
                base = buffer;
                out_.constructs.insert("punctuated names");
            } else {
                // A survey without namespace shares its parent's: its own letters keep names apart.
                const std::string letter = survey == ns ? (survey % 3 == 1 ? "A" : "") : s.name.substr(0, 1) + "n";
                base = letter + std::to_string(n);
            }
            const std::string name = s.prefix + base + s.suffix;
            // namesIn_ is keyed by the namespace survey, so names must differ across every survey
            // that shares it.
            if (namesIn_[ns].insert(name).second) return name;
        }
    }

    // Returns the index of the new station in stations_, which also ends the survey's list of
    // stations.
    int addStation(int survey, Point at) {
        Station st;
        st.survey = survey;
        st.at = at;
        st.name = newStationName(survey);
        stations_.push_back(st);
        surveys_[survey].stations.push_back(int(stations_.size()) - 1);
        return int(stations_.size()) - 1;
    }

    // A shot from `from` to a new place: its readings in steps of 0.01.
    Item shotFrom(int from, bool mayPlumb) {
        Item it;
        it.from = from;
        // Lengths from 1 to 15 m.
        it.length = r_.hundredths(1, 15);
        if (mayPlumb && r_.chance(s_.plumb)) {
            it.plumb = true;
            // A plumb points straight up or down.
            it.clino = r_.chance(0.5) ? 90 : -90;
            it.bearing = 0;
            out_.constructs.insert("plumbs");
        } else {
            // One shot in five lies level; the others climb or fall by up to 60 degrees.
            it.clino = r_.chance(0.2) ? 0 : r_.hundredths(-60, 60);
            it.bearing = r_.hundredths(0, 359.99);
        }
        return it;
    }
    static Point end(Point a, const Item& it) {
        // For example length 10, clino 30 and bearing 90 give h = 8.66, so x grows by 8.66 and z
        // by 5.
        const double h = it.plumb ? 0 : it.length * std::cos(rad(it.clino));
        a.x += h * std::sin(rad(it.bearing));
        a.y += h * std::cos(rad(it.bearing));
        a.z += it.plumb ? (it.clino > 0 ? it.length : -it.length) : it.length * std::sin(rad(it.clino));
        return a;
    }
    // The shot between two places as a surveyor reads it, in steps of 0.01.
    static Item shotBetween(int from, int to, Point a, Point b) {
        // Readings of the straight line between two places, used for loop shots.
        Item it;
        it.from = from;
        it.to = to;
        const double dx = b.x - a.x, dy = b.y - a.y, dz = b.z - a.z;
        // Rounded to 0.01, so the place the shot reaches can differ a little from b.
        it.length = std::round(std::sqrt(dx * dx + dy * dy + dz * dz) * 100) / 100;
        it.clino = std::round(deg(std::atan2(dz, std::hypot(dx, dy))) * 100) / 100;
        // atan2(dx, dy) gives the angle from north towards east; adding 360 before fmod turns a
        // negative angle into one from 0 to 360.
        it.bearing = std::round(std::fmod(deg(std::atan2(dx, dy)) + 360, 360) * 100) / 100;
        // Rounding 359.996 gives 360, which becomes 0.
        if (it.bearing >= 360) it.bearing -= 360;
        return it;
    }

    // Only shots, equates and splays with both ends in the owner go to `own`, written with
    // station-names; everything else goes to `link`, written with references.
    void addItem(int owner, const Item& it) {
        const bool own = (it.kind == Item::Shot || it.kind == Item::Equate || it.kind == Item::Splay) &&
                         stations_[it.from].survey == owner &&
                         (it.to < 0 || stations_[it.to].survey == owner);
        (own ? surveys_[owner].own : surveys_[owner].link).push_back(it);
    }

    // A new station of `survey` at the place of `of`, equated with it in `owner`'s centreline.
    int addTwin(int survey, int of, int owner) {
        // The twin stands exactly where `of` stands.
        const int twin = addStation(survey, stations_[of].at);
        Item eq;
        eq.kind = Item::Equate;
        eq.from = of;
        eq.to = twin;
        addItem(owner, eq);
        out_.constructs.insert("equates");
        return twin;
    }

    // Each survey with stations joins to a station made before it, so every station is tied to the
    // first one.
    void makeStations() {
        // Surveys are filled in index order, so a survey's first station can join any survey
        // filled before it.
        for (int s = 0; s < int(surveys_.size()); ++s) {
            // The top level outside every survey holds stations now and then only.
            if (surveys_[s].name.empty() && !stations_.empty()) continue;
            // With other surveys to hold stations, a nameless top has none half of the time.
            if (surveys_[s].name.empty() && surveys_.size() > 1 && r_.chance(0.5)) continue;
            // The first station counts towards this number.
            const int count = r_.integer(2, s_.maxStationsPerSurvey);
            int first;
            if (stations_.empty()) {
                // The first station of the project lies at the origin of every place.
                first = addStation(s, Point{});
            } else {
                // Any earlier station, in any survey filled before.
                const int p = r_.integer(0, int(stations_.size()) - 1);
                // The nearest survey above both, whose centrelines can name both stations.
                const int owner = commonAncestor(stations_[p].survey, s);
                // The join is either an equated twin at the same place or a shot that is never a
                // plumb.
                if (r_.chance(s_.equateJoin)) {
                    first = addTwin(s, p, owner);
                } else {
                    Item it = shotFrom(p, false);
                    first = addStation(s, end(stations_[p].at, it));
                    it.to = first;
                    addItem(owner, it);
                    out_.constructs.insert(owner == s ? "shots" : "shots between surveys");
                }
                // The owner is above both surveys here, so its link centreline names stations in
                // surveys below it.
                if (owner != s && owner != stations_[p].survey) out_.constructs.insert("references into sub-surveys");
            }
            // A reference, so stations added below appear in it at once.
            std::vector<int>& mine = surveys_[s].stations;
            while (int(mine.size()) < count) {
                // Most shots leave from the last station, the others from any station of the
                // survey, which makes side branches.
                const int from = r_.chance(0.7) ? mine.back() : mine[r_.next() % mine.size()];
                // The twin counts towards the station count but adds no shot.
                if (r_.chance(s_.equateInSurvey)) {
                    addTwin(s, from, s);
                    continue;
                }
                // The new station lies where the shot ends.
                Item it = shotFrom(from, true);
                it.to = addStation(s, end(stations_[from].at, it));
                addItem(s, it);
                // A splay leaves from the new station and ends in no station.
                if (r_.chance(s_.splay)) {
                    Item sp = shotFrom(it.to, false);
                    sp.kind = Item::Splay;
                    // The far end of a splay is written "-" or ".".
                    sp.splayEnd = r_.chance(0.7) ? "-" : ".";
                    addItem(s, sp);
                    out_.constructs.insert("splays");
                }
            }
        }
    }

    // Each loop gets up to 20 tries to find two stations 2 to 40 m apart.
    void makeLoops() {
        if (!r_.chance(s_.loop) || stations_.size() < 4) return;
        const int loops = r_.integer(1, 2);
        for (int l = 0; l < loops; ++l) {
            // A loop is given up when no try succeeds.
            for (int attempt = 0; attempt < 20; ++attempt) {
                const int a = r_.integer(0, int(stations_.size()) - 1);
                const int b = r_.integer(0, int(stations_.size()) - 1);
                const Point pa = stations_[a].at, pb = stations_[b].at;
                const double d = std::sqrt((pa.x - pb.x) * (pa.x - pb.x) + (pa.y - pb.y) * (pa.y - pb.y) +
                                           (pa.z - pb.z) * (pa.z - pb.z));
                // Too near or too far pairs, and a station paired with itself, are skipped.
                if (a == b || d < 2 || d > 40) continue;
                Item it = shotBetween(a, b, pa, pb);
                // A loop that misses is moved off the true readings by a little, so the cave does
                // not close exactly.
                if (r_.chance(s_.loopMisses)) {
                    // The length stays at least 1 m.
                    it.length = std::max(1.0, it.length + r_.hundredths(-0.8, 0.8));
                    // The bearing moves only clockwise, up to 6 degrees.
                    it.bearing = std::fmod(it.bearing + r_.hundredths(0, 6) + 360, 360);
                    out_.constructs.insert("loops that miss");
                }
                // The nearest survey above both stations owns the loop shot.
                addItem(commonAncestor(stations_[a].survey, stations_[b].survey), it);
                ++out_.loops;
                out_.constructs.insert("loops");
                break;
            }
        }
    }

    void makeFixes() {
        if (!r_.chance(s_.fix)) return;
        // The first fixed station's coordinates are this origin plus its own place.
        const Point origin{r_.hundredths(300000, 700000), r_.hundredths(5000000, 5400000),
                           r_.hundredths(200, 2500)};
        // Station 0 most of the time, else any station.
        const int first = r_.chance(0.6) ? 0 : r_.integer(0, int(stations_.size()) - 1);
        addFix(first, origin, Point{});
        // No second fix without a first.
        if (!r_.chance(s_.secondFix)) return;
        int far = first;
        double best = 0;
        // The farthest station measured horizontally from the first fix.
        for (int i = 0; i < int(stations_.size()); ++i) {
            const Point a = stations_[first].at, b = stations_[i].at;
            const double d = std::hypot(a.x - b.x, a.y - b.y);
            if (d > best) best = d, far = i;
        }
        // When no station lies apart horizontally from the first fix, there is no second fix.
        if (far == first) return;
        Point error;
        // Most second fixes disagree with the survey by up to 2 m across and 1 m up; the rest
        // agree to rounding.
        if (r_.chance(0.7)) error = Point{r_.hundredths(-2, 2), r_.hundredths(-2, 2), r_.hundredths(-1, 1)};
        addFix(far, origin, error);
        out_.constructs.insert("second fix");
    }
    // A fix line at the station's place, moved by `origin` and `error`.
    void addFix(int station, Point origin, Point error) {
        Item f;
        f.kind = Item::Fix;
        f.from = station;
        const Point at = stations_[station].at;
        // Rounded to 0.01, as fix lines are written.
        f.fixAt = Point{std::round((origin.x + at.x + error.x) * 100) / 100,
                        std::round((origin.y + at.y + error.y) * 100) / 100,
                        std::round((origin.z + at.z + error.z) * 100) / 100};
        // Fixes go to `link`, since addItem would keep them out of `own` in any case.
        surveys_[stations_[station].survey].link.push_back(f);
        ++out_.fixes;
        out_.constructs.insert("fix");
    }

    // Each scrap takes the first two stations and 70% of the others, in order.
    void makeScraps() {
        for (Survey& s : surveys_) {
            if (s.stations.size() < 2 || !r_.chance(s_.scrap)) continue;
            std::vector<int> chosen;
            for (int st : s.stations) {
                // Stations are chosen in the survey's own order.
                if (chosen.size() < 2 || r_.chance(0.7)) chosen.push_back(st);
            }
            // Equated twins share a place: one of them is drawn.
            std::vector<int> apart;
            for (int st : chosen) {
                bool same = false;
                for (int o : apart) {
                    const Point a = stations_[st].at, b = stations_[o].at;
                    // Two stations within 0.5 m horizontally count as one place.
                    same = same || std::hypot(a.x - b.x, a.y - b.y) < 0.5;
                }
                if (!same) apart.push_back(st);
            }
            // A scrap needs at least two stations that stand apart.
            if (apart.size() >= 2) s.scraps.push_back(apart);
        }
    }

    // The files --------------------------------------------------------------------------------

    static std::string folderOf(const std::string& path) {
        // The folder with its trailing slash, such as "cave/" for "cave/nord.th", or "" at the
        // root.
        const size_t slash = path.rfind('/');
        return slash == std::string::npos ? "" : path.substr(0, slash + 1);
    }
    // For example folder "cave/" and path "cave/nord/nord.th" give "nord/nord.th".
    static std::string relative(const std::string& fromFolder, const std::string& path) {
        // Every file lies in its includer's folder or below it.
        return path.substr(fromFolder.size());
    }

    void writeFiles() {
        // Decides whether the main file lies in a folder "cave/".
        const bool inFolder = r_.chance(0.4);
        const std::string main = inFolder ? "cave/" + mainName() + ".th" : mainName() + ".th";
        // Files are assigned before any writing, so writeSurvey can tell which children to input.
        assignFiles(0, main);
        Writer w(r_, s_);
        // The encoding line is raw, so it never gets a remark.
        if (r_.chance(0.5)) w.raw("encoding  utf-8");
        if (r_.chance(s_.comment)) w.line({"#", "made", "by", "the", "survey", "team"}, 0, false);
        // writeSurvey stores every other file as it goes; the main file is stored last.
        writeSurvey(0, w, 0, folderOf(main));
        files_[main] = w.text();

        Writer config(r_, s_);
        if (r_.chance(0.5)) config.raw("encoding  utf-8");
        // The config lies at the root, so it names the main file by its whole path.
        config.line({"source", main}, 0, false);
        config.line({"export", "database", "-o", "peer.sql"}, 0, false);
        const std::string configName = "cave.thconfig";
        files_[configName] = config.text();
        out_.config = configName;
        // The surveyor's choice of the config or the main .th file.
        out_.chosen = r_.chance(s_.chooseConfig) ? configName : main;
        out_.constructs.insert(out_.chosen == configName ? "thconfig chosen" : ".th chosen");
        // files_ is a std::map, so the files come out in order of path.
        for (auto& [path, bytes] : files_) out_.files.emplace_back(path, bytes);
    }
    // The name of the main file, "cave" for a nameless top.
    std::string mainName() {
        return surveys_[0].name.empty() ? "cave" : surveys_[0].name;
    }
    // A child keeps its parent's file unless it is drawn a file of its own.
    void assignFiles(int s, const std::string& path) {
        surveys_[s].file = path;
        for (int c : surveys_[s].children) {
            if (surveys_[c].name.empty() || !r_.chance(s_.ownFile)) {
                assignFiles(c, path);
                continue;
            }
            // A folder named after the child, below its parent's, for some of them.
            const std::string folder = folderOf(path) + (r_.chance(s_.subFolder) ? surveys_[c].name + "/" : "");
            assignFiles(c, folder + surveys_[c].name + ".th");
        }
    }

    // Writes survey s and what it holds into w at depth d; `folder` is the folder of the file that
    // w makes.
    void writeSurvey(int s, Writer& w, int d, const std::string& folder) {
        const Survey& sv = surveys_[s];
        // A nameless top gets no survey line.
        const bool block = !sv.name.empty();
        if (block) {
            std::vector<std::string> words = {"survey", sv.name};
            // A title with a quoted "#" and ";" that must not end the line.
            if (r_.chance(0.4)) {
                words.push_back("-title");
                words.push_back(r_.pick(std::vector<std::string>{"\"Teil #2; der innere\"", "\"Halle\"",
                                                                 "\"Gang mit See\""}));
            }
            // A survey without namespace says so on its survey line.
            if (!sv.namespaceOn) words.insert(words.end(), {"-namespace", "off"});
            if (sv.declination) {
                // The declination goes in brackets with its unit.
                words.insert(words.end(), {"-declination", "[" + number(sv.declinationDegrees) + " deg]"});
            }
            w.line(words, d, false);
        }
        // The content is indented one level inside a block.
        const int inner = block ? d + 1 : d;
        // Sub-surveys, centrelines and the map in any order: Therion reads them all before it
        // places anything.
        std::vector<int> parts;  // -1 own centrelines, -2 link centreline, -3 map, else a child
        // The own centrelines are always a part, even when there are none.
        parts.push_back(-1);
        if (!sv.link.empty()) parts.push_back(-2);
        if (!sv.scraps.empty()) parts.push_back(-3);
        for (int c : sv.children) parts.push_back(c);
        // A shuffle of all parts with each order equally likely.
        for (size_t i = parts.size(); i > 1; --i) std::swap(parts[i - 1], parts[r_.next() % i]);
        for (int part : parts) {
            if (part == -1) {
                writeOwnCentrelines(s, w, inner);
            } else if (part == -2) {
                writeCentreline(s, sv.link, false, w, inner);
            } else if (part == -3) {
                writeMap(s, w, inner, folder);
            } else if (surveys_[part].file == sv.file) {
                writeSurvey(part, w, inner, folder);
            } else {
                const std::string& path = surveys_[part].file;
                // Relative to the folder of the current file.
                std::string name = relative(folder, path);
                if (r_.chance(s_.inputWithoutExtension)) {
                    // Drops ".th", the last three characters of every survey file.
                    name = name.substr(0, name.size() - 3);
                    out_.constructs.insert("input without .th");
                }
                w.line({"input", name}, inner, false);
                // A Writer of its own, so the child file draws its own line ends and tabs.
                Writer child(r_, s_);
                writeSurvey(part, child, 0, folderOf(path));
                files_[path] = child.text();
                out_.constructs.insert(folderOf(path) != folder ? "input from a sub-folder" : "input");
            }
            // After any part, a commented-out centreline whose shot must be ignored.
            if (r_.chance(s_.commentBlock)) {
                w.line({"comment"}, inner, false);
                // Raw lines, so no remark or continuation changes the block.
                w.raw("  centreline");
                w.raw("    99 98 10 0 0");
                w.raw("  endcentreline");
                w.line({"endcomment"}, inner, false);
                out_.constructs.insert("comment blocks");
            }
        }
        // The survey name on the endsurvey line is optional and written half of the time.
        if (block) w.line(r_.chance(0.5) ? std::vector<std::string>{"endsurvey", sv.name}
                                         : std::vector<std::string>{"endsurvey"},
                          d, false);
    }

    // A copy, since it may be shuffled.
    void writeOwnCentrelines(int s, Writer& w, int d) {
        std::vector<Item> items = surveys_[s].own;
        if (items.empty()) return;
        // When drawn, the shots are shuffled so none follows the one before it.
        if (r_.chance(s_.shuffle)) {
            for (size_t i = items.size(); i > 1; --i) std::swap(items[i - 1], items[r_.next() % i]);
            out_.constructs.insert("shots in no order");
        }
        // Split into one or two centrelines.
        const size_t cut = items.size() > 3 && r_.chance(0.3) ? items.size() / 2 : items.size();
        // Seven items split as 3 and 4; three or fewer stay in one centreline.
        writeCentreline(s, std::vector<Item>(items.begin(), items.begin() + cut), true, w, d);
        if (cut < items.size()) {
            writeCentreline(s, std::vector<Item>(items.begin() + cut, items.end()), true, w, d);
        }
    }

    // The declination that Therion applies to a centreline of survey s without one of its own.
    double surveyDeclination(int s) const {
        // The nearest survey, itself or above, that has a declination; 0 when none has.
        for (; s >= 0; s = surveys_[s].parent) {
            if (surveys_[s].declination) return surveys_[s].declinationDegrees;
        }
        return 0;
    }

    // Writes the items as one centreline; `own` says whether they may use the survey's
    // station-names.
    void writeCentreline(int s, const std::vector<Item>& items, bool own, Writer& w, int d) {
        const Survey& sv = surveys_[s];
        // Both spellings are written.
        w.line({r_.chance(0.8) ? "centreline" : "centerline"}, d, false);
        ++d;
        Session session;
        // Station-names only for own centrelines of a survey that has them; link centrelines name
        // stations by reference.
        const bool names = own && (!sv.prefix.empty() || !sv.suffix.empty());
        if (names) {
            // An empty prefix or suffix is written as "".
            w.line({"station-names", sv.prefix.empty() ? "\"\"" : sv.prefix,
                    sv.suffix.empty() ? "\"\"" : sv.suffix},
                   d);
        }
        // A stack of sessions saved at each group; endgroup restores the one on top.
        std::vector<Session> groups;
        // Therion gives a group no station-names of the centreline around it.
        auto name = [&](int station) {
            // Under station-names, a name outside any group drops the prefix and suffix; inside a
            // group it is written in full.
            return names && groups.empty() ? baseName(station) : reference(station, s);
        };
        // Every item gets its own chances of noise, groups and changes of state.
        for (size_t i = 0; i < items.size(); ++i) {
            const Item& it = items[i];
            // Noise comes before any group and any change of state for the item.
            if (r_.chance(s_.noise)) noiseLine(s, items, name, w, d);
            // At most two groups open at once, and none under station-names unless the settings
            // allow it.
            if (r_.chance(s_.group) && groups.size() < 2 && (!names || s_.groupUnderStationNames)) {
                w.line({"group"}, d);
                groups.push_back(session);
                out_.constructs.insert(names ? "group under station-names" : "group");
            }
            // Equates and fixes need no data declaration, so changeState is not run for them.
            if (it.kind == Item::Equate) {
                w.line({"equate", name(it.from), name(it.to)}, d);
                continue;
            }
            if (it.kind == Item::Fix) {
                w.line({"fix", name(it.from), number(it.fixAt.x), number(it.fixAt.y), number(it.fixAt.z)}, d);
                continue;
            }
            // Units, calibration, declination and style may all change before each shot and splay.
            changeState(s, session, w, d);
            // Dimensions and connections without readings now and then, between shots.
            if (s_.dimensions && r_.chance(0.04) && it.kind == Item::Shot) {
                passageDimensions(it, name, session, w, d);
            }
            // A chain of shots that each begin where the one before ended is written interleaved.
            if (it.kind == Item::Shot && !it.plumb && session.interleaved) {
                // The chain ends at a splay, an equate, a fix, a plumb or a shot that starts
                // elsewhere.
                size_t j = i + 1;
                while (j < items.size() && items[j].kind == Item::Shot && !items[j].plumb &&
                       items[j].from == items[j - 1].to) {
                    ++j;
                }
                writeInterleaved(s, std::vector<Item>(items.begin() + i, items.begin() + j), name, session, w, d);
                // The loop's ++i then reaches j, the first item after the chain.
                i = j - 1;
                // The last station line waits for readings: a new traverse, or another
                // declaration, must come before anything else.
                if (j < items.size()) {
                    // Half the time a break line, else the same declaration again.
                    if (r_.chance(0.5)) {
                        w.line({"break"}, d);
                        out_.constructs.insert("break");
                    } else {
                        declare(session, session.style, w, d);
                    }
                }
                continue;
            }
            // A splay or plumb met in an interleaved session, or a plumb in diving or topofil,
            // gets a normal declaration that is not interleaved.
            if (session.interleaved || (it.plumb && (session.style == "diving" || session.style == "topofil"))) {
                declare(session, "normal", w, d, false);
            }
            // shotLine writes the shot in the columns now declared.
            shotLine(s, it, name, session, w, d);
            // A group may end after any shot, and the session returns to the one saved at its
            // start.
            if (!groups.empty() && r_.chance(0.3)) {
                w.line({"endgroup"}, d);
                session = groups.back();
                groups.pop_back();
            }
        }
        // Groups still open are closed; the session need not be restored, as the centreline ends.
        while (!groups.empty()) {
            w.line({"endgroup"}, d);
            groups.pop_back();
        }
        // The end word is written one level out, at the depth of "centreline".
        w.line({r_.chance(0.8) ? "endcentreline" : "endcenterline"}, d - 1, false);
    }

    // Name is the centreline's naming lambda, so station lines use the same names as the shots.
    template <class Name>
    void noiseLine(int s, const std::vector<Item>& items, Name name, Writer& w, int d) {
        // A station from any item, named as the shots name it.
        const Item& any = items[r_.next() % items.size()];
        const std::string st = name(any.from);
        // Nine kinds of line, equally likely.
        switch (r_.integer(0, 8)) {
        case 0: w.line({"team", "\"Kalle Blom\"", r_.chance(0.5) ? "notes" : "compass"}, d); break;
        // A day from 1 to 9.
        case 1: w.line({"date", "2019.07.0" + std::to_string(r_.integer(1, 9))}, d); break;
        case 2: w.line({"flags", r_.pick(std::vector<std::string>{"surface", "duplicate", "not duplicate",
                                                                  "approximate", "not surface"})},
                       d);
                break;
        case 3: w.line({"extend", r_.pick(std::vector<std::string>{"left", "right", "reverse", "normal"})}, d); break;
        case 4: w.line({"station", st, "\"Kluft #3\"", r_.chance(0.5) ? "continuation" : "entrance"}, d); break;
        case 5: w.line({"mark", st, r_.pick(std::vector<std::string>{"painted", "fixed", "temporary"})}, d); break;
        case 6: w.line({"instrument", "compass", "\"Suunto KB-14\""}, d); break;
        case 7: w.line({"walls", r_.chance(0.5) ? "off" : "auto"}, d); break;
        default: w.line({"sd", "compass", "clino", "1.5", "degrees"}, d); break;
        }
        (void)s;
        // One construct name covers every kind of noise line.
        out_.constructs.insert("team, date, flags, extend, station, mark lines");
    }

    // Units, calibration, declination and data declarations that come before a shot.
    void changeState(int s, Session& session, Writer& w, int d) {
        // Each kind of change has its own chance.
        if (r_.chance(s_.unitsChange)) unitsLine(session, w, d);
        if (r_.chance(s_.calibrateChange)) calibrateLine(session, w, d);
        if (r_.chance(s_.declinationChange)) {
            // A reset comes only after a declination of the centreline's own, 30% of the time.
            if (session.declared && s_.declinationReset && r_.chance(0.3)) {
                w.line({"declination", "-", "degrees"}, d);
                session.declared = false;
                out_.constructs.insert("declination reset");
            } else {
                session.declared = true;
                // A fifth of declinations are written in grads.
                const bool grads = r_.chance(0.2);
                session.declination = r_.hundredths(-10, 10);
                // 0.9 degree per grad, so 4.5 degrees is written as "5" grads.
                w.line({"declination", number(grads ? session.declination / 0.9 : session.declination),
                        grads ? "grads" : r_.pick(std::vector<std::string>{"degrees", "deg", "degree"})},
                       d);
                out_.constructs.insert("declination");
            }
        }
        // A style change writes a new data declaration through declare.
        if (r_.chance(s_.styleChange)) {
            // "normal" stands twice, so it has twice the weight of any other style.
            std::vector<std::string> styles = {"normal", "normal"};
            if (s_.diving) styles.push_back("diving");
            if (s_.cylpolar) styles.push_back("cylpolar");
            if (s_.cartesian) styles.push_back("cartesian");
            if (s_.topofil) styles.push_back("topofil");
            declare(session, r_.pick(styles), w, d);
        }
        (void)s;
    }

    // Writes a units line and sets the units, factors and percent flags it names in the session.
    void unitsLine(Session& session, Writer& w, int d) {
        struct Unit {
            const char* word;
            double size;
        };
        static const std::vector<Unit> lengths = {
            {"meters", 1}, {"metres", 1}, {"meter", 1}, {"m", 1}, {"centimeters", 0.01}, {"cm", 0.01},
            {"millimetres", 0.001}, {"mm", 0.001}, {"feet", 0.3048}, {"ft", 0.3048}, {"inches", 0.0254},
            {"yards", 0.9144}, {"yd", 0.9144}};
        static const std::vector<Unit> angles = {{"degrees", 1}, {"deg", 1}, {"grads", 0.9},
                                                 {"minutes", 1.0 / 60}, {"degree", 1}, {"grad", 0.9}};
        std::vector<std::string> words = {"units"};
        std::vector<Q> qs;
        // About a third of the lines set angles, the rest lengths.
        const bool angle = r_.chance(0.35);
        if (angle) {
            if (r_.chance(0.6)) qs.push_back(Compass), words.push_back(r_.chance(0.7) ? "compass" : "bearing");
            // At least one angle is named; clino stands when compass was not drawn.
            if (qs.empty() || r_.chance(0.5)) qs.push_back(Clino), words.push_back(r_.chance(0.7) ? "clino" : "gradient");
        } else {
            // Each quantity with its words; depthchange is offered only when the settings allow
            // it.
            const std::vector<std::pair<Q, std::vector<std::string>>> options = {
                {Length, {"length", "tape"}}, {Counter, {"counter"}},
                {Depth, s_.depthchangeUnits ? std::vector<std::string>{"depth", "depthchange"} : std::vector<std::string>{"depth"}},
                {Easting, {"easting", "dx"}}, {Northing, {"northing", "dy"}},
                {Altitude, {"altitude", "dz"}}};  // Therion takes x, y, z and does nothing with them
            for (const auto& [q, synonyms] : options) {
                // Length is named most of the time, the others a quarter of the time each.
                if (r_.chance(q == Length ? 0.7 : 0.25)) {
                    qs.push_back(q);
                    words.push_back(r_.pick(synonyms));
                    if (words.back() == "depthchange") out_.constructs.insert("units depthchange");
                }
            }
            // A length line names at least one quantity.
            if (qs.empty()) qs.push_back(Length), words.push_back("length");
        }
        bool percent = false;
        // One unit for every quantity named on the line.
        Unit unit = angle ? r_.pick(angles) : r_.pick(lengths);
        // Percent only when the clino stands alone on the line.
        if (angle && qs.size() == 1 && qs[0] == Clino && r_.chance(0.3)) {
            percent = true;
            unit = {"percent", 1};
        }
        double factor = 1;
        // Percent takes no factor.
        const bool withFactor = !percent && s_.unitFactors && r_.chance(0.25);
        if (withFactor) {
            // The factor stands before the unit word.
            factor = r_.pick(std::vector<double>{0.5, 2, 10, 0.1, 1.5});
            words.push_back(number(factor));
            out_.constructs.insert("units with factor");
        } else if (session.factorGiven && !s_.factorCarryOver) {
            // Therion 6.1.6 carries a factor over to the next units line that gives none.
            words.push_back("1");
        } else if (session.factorGiven) {
            // With carry-over allowed, a line without factor keeps the earlier factor in force.
            out_.constructs.insert("units factor carried over");
        }
        // The unit word ends the line.
        words.push_back(unit.word);
        for (Q q : qs) {
            session.q[q].unit = unit.size;
            session.q[q].percent = percent;
            // The factor is kept when an earlier one stands and this line gives none under
            // carry-over: "units length 2 feet" and then "units length meters" leave a factor of
            // 2, so 2 m per reading.
            if (withFactor || !session.factorGiven || !s_.factorCarryOver) session.q[q].factor = factor;
        }
        // Once set, it stays true for the rest of the centreline.
        if (withFactor) session.factorGiven = true;
        w.line(words, d);
        out_.constructs.insert("units");
    }

    // Writes one calibrate line for tape, compass, clino or depth and puts its zero and scale in
    // the session.
    void calibrateLine(Session& session, Writer& w, int d) {
        std::vector<std::string> words = {"calibrate"};
        const int kind = r_.integer(0, 3);
        Q q = Length;
        double zero = 0, scale = 1;
        bool scaled = false;
        switch (kind) {
        // Tape zero up to 0.1; the scale is drawn but kept only when `scaled`.
        case 0: q = Length, words.push_back(r_.chance(0.5) ? "tape" : "length"), zero = r_.hundredths(-0.1, 0.1);
                scaled = r_.chance(0.4), scale = r_.pick(std::vector<double>{0.98, 1.02, 1.01});
                break;
        case 1: q = Compass, words.push_back(r_.chance(0.5) ? "compass" : "bearing"), zero = r_.hundredths(-3, 3); break;
        case 2: q = Clino, words.push_back(r_.chance(0.5) ? "clino" : "gradient"), zero = r_.hundredths(-2, 2); break;
        // Depth zero up to 0.5, with a scale of 1.05 half of the time.
        default: q = Depth, words.push_back("depth"), zero = r_.hundredths(-0.5, 0.5);
                 scaled = r_.chance(0.5), scale = 1.05;
                 break;
        }
        // The zero always stands on the line; the scale only when drawn.
        words.push_back(number(zero));
        // An unwritten scale must count as 1, so the session holds what the line says.
        if (scaled) words.push_back(number(scale));
        else scale = 1;
        // The new calibration replaces the quantity's earlier one.
        session.q[q].zero = zero;
        session.q[q].scale = scale;
        w.line(words, d);
        out_.constructs.insert("calibrate");
    }

    // A data declaration of `style`; interleaved lines only where the shots that follow may be
    // written so.
    void declare(Session& session, const std::string& style, Writer& w, int d, bool mayInterleave = true) {
        // The style and the interleaved flag are set here for every declaration.
        session.style = style;
        session.interleaved = false;
        std::vector<std::string> readings;
        // The first word 60% of the time, else its synonym.
        auto pickName = [&](const char* a, const char* b) { return std::string(r_.chance(0.6) ? a : b); };
        if (style == "normal") {
            // Only normal shots may be written interleaved, and only where the caller allows it.
            if (mayInterleave && s_.interleaved && r_.chance(0.2)) {
                session.interleaved = true;
                session.stationColumns = {"station"};
                session.readingColumns = {pickName("tape", "length"), pickName("compass", "bearing"),
                                          pickName("clino", "gradient")};
                // Direction stands among the readings, never among the stations.
                if (s_.directionColumn && r_.chance(0.2)) session.readingColumns.push_back("direction");
                // Every reading column is shuffled, so any order can stand.
                shuffleTail(session.readingColumns, 0);
                writeDeclaration(style, session, w, d);
                out_.constructs.insert("interleaved data");
                return;
            }
            // The tape always stands in a normal declaration.
            readings = {pickName("tape", "length")};
            // 0 to 2 give fore-sights alone, 3 back-sights alone, 4 and 5 both.
            const int sights = s_.backSights ? r_.integer(0, 5) : 0;  // 0-2 fore, 3 back, 4-5 both
            // Fore readings stand unless back-sights alone were drawn.
            if (sights <= 2 || sights >= 4) {
                readings.push_back(pickName("compass", "bearing"));
                readings.push_back(pickName("clino", "gradient"));
            }
            // A back tape stands now and then beside the back-sights.
            if (sights >= 3) {
                readings.push_back(pickName("backcompass", "backbearing"));
                readings.push_back(pickName("backclino", "backgradient"));
                if (r_.chance(0.3)) readings.push_back(pickName("backtape", "backlength"));
                out_.constructs.insert(sights == 3 ? "back-sights alone" : "fore- and back-sights");
            }
            // The direction column only stands with fore-sights alone.
            if (s_.directionColumn && sights <= 2 && r_.chance(0.1)) {
                readings.push_back("direction");
                out_.constructs.insert("direction column");
            }
            // Passage sizes in four columns of their own.
            if (s_.passageColumns && r_.chance(0.15)) {
                for (const char* p : {"left", "right", "up", "down"}) readings.push_back(p);
                out_.constructs.insert("passage columns");
            }
            if (s_.passageColumns && r_.chance(0.1)) {
                readings.push_back("ignore");
                out_.constructs.insert("ignore columns");
            }
        } else if (style == "diving") {
            // A diving declaration may be interleaved: station and depth on one line, readings on
            // the next.
            if (mayInterleave && s_.interleaved && r_.chance(0.25)) {
                session.interleaved = true;
                session.stationColumns = {"station", "depth"};
                session.readingColumns = {pickName("tape", "length"), pickName("compass", "bearing")};
                writeDeclaration(style, session, w, d);
                out_.constructs.insert("diving interleaved");
                return;
            }
            // Either both depths or the change between them.
            readings = {pickName("tape", "length"), pickName("compass", "bearing")};
            if (r_.chance(0.5)) readings.insert(readings.end(), {"fromdepth", "todepth"});
            else readings.push_back("depthchange");
            out_.constructs.insert("diving");
        } else if (style == "cylpolar") {
            // Therion 6.1.6 places the far station of a cylpolar shot with fromdepth and todepth
            // at nan, so only the depth change is written.
            readings = {pickName("tape", "length"), pickName("compass", "bearing"), "depthchange"};
            out_.constructs.insert("cylpolar");
        } else if (style == "cartesian") {
            // Coordinate changes in place of tape and angles.
            readings = {"easting", "northing", "altitude"};
            out_.constructs.insert("cartesian");
        } else {
            // Counter readings at both ends in place of a tape.
            readings = {"fromcount", "tocount", pickName("compass", "bearing"), pickName("clino", "gradient")};
            out_.constructs.insert("topofil");
        }
        // Every reading column is shuffled, so any order can stand.
        shuffleTail(readings, 0);
        // The stations stand in front, in the order to-from 15% of the time.
        const bool toFrom = r_.chance(0.15);
        session.columns = {toFrom ? "to" : "from", toFrom ? "from" : "to"};
        session.columns.insert(session.columns.end(), readings.begin(), readings.end());
        // ignoreall takes the rest of the line, so it stands last.
        if (s_.passageColumns && style == "normal" && r_.chance(0.05)) {
            session.columns.push_back("ignoreall");
            out_.constructs.insert("ignoreall");
        }
        if (toFrom) out_.constructs.insert("to from");
        writeDeclaration(style, session, w, d);
    }
    // Shuffles v from index `from` to its end, each order equally likely; 0 shuffles all of it.
    void shuffleTail(std::vector<std::string>& v, size_t from) {
        for (size_t i = v.size(); i > from + 1; --i) {
            // The element at i - 1 trades places with one from `from` up to i - 1.
            std::swap(v[i - 1], v[from + r_.next() % (i - from)]);
        }
    }
    // An interleaved declaration writes the station columns, "newline", then the reading columns.
    void writeDeclaration(const std::string& style, const Session& session, Writer& w, int d) {
        std::vector<std::string> words = {"data", style};
        if (session.interleaved) {
            words.insert(words.end(), session.stationColumns.begin(), session.stationColumns.end());
            words.push_back("newline");
            words.insert(words.end(), session.readingColumns.begin(), session.readingColumns.end());
        } else {
            words.insert(words.end(), session.columns.begin(), session.columns.end());
        }
        w.line(words, d);
        out_.constructs.insert("data " + style);
    }

    // Readings in the session's units, calibration and declination.
    std::string lengthReading(const Session& se, Q q, double metres) {
        // The session's units and calibration for quantity q.
        const Quantity& u = se.q[q];
        // For example 10 m in feet with zero 0.05 and scale 1: 10 / 0.3048 = 32.808399, plus 0.05
        // gives "32.858399".
        return number(metres / u.perReading() / u.scale + u.zero);
    }
    std::string compassReading(const Session& se, int s, double bearing) {
        const Quantity& u = se.q[Compass];
        // A declination of the centreline's own, else that of the survey or one above it.
        const double declination = se.declared ? se.declination : surveyDeclination(s);
        // A full turn in reading units: 360 in degrees, 400 in grads.
        const double full = 360 / u.perReading();
        // The declination is taken off before the bearing is turned into reading units and the
        // zero added.
        double v = std::fmod((bearing - declination) / u.perReading() + u.zero, full);
        if (v < 0) v += full;
        // A value that would print as a full turn, such as 359.9999996 degrees, is written as 0.
        if (v >= full - 5e-7) v = 0;
        return number(v);
    }
    std::string clinoReading(const Session& se, double clino) {
        const Quantity& u = se.q[Clino];
        // In percent, 45 degrees gives 100; in other units the clino is divided by the reading's
        // size.
        const double v = u.percent ? 100 * std::tan(rad(clino)) : clino / u.perReading();
        return number(v / u.scale + u.zero);
    }
    // Therion refuses a plumb word beside a gradient of 90 in the other sight.
    std::string plumbWord(const Session& se, bool up) {
        // The clino's units and calibration in force.
        const Quantity& u = se.q[Clino];
        // "+90" and "-90" stand only in plain degrees without calibration and without a back
        // clino; other plumbs get a word in any of three cases.
        if (!u.percent && u.perReading() == 1 && u.zero == 0 && u.scale == 1 && !hasBackClino(se) &&
            r_.chance(0.3)) {
            return up ? "+90" : "-90";
        }
        return r_.pick(up ? std::vector<std::string>{"up", "Up", "UP"}
                          : std::vector<std::string>{"down", "Down", "DOWN"});
    }

    // One shot (or splay) in the session's style, its readings in the columns declared.
    template <class Name>
    void shotLine(int s, const Item& it, Name name, Session& se, Writer& w, int d) {
        // After a dimensions or nosurvey block, a shot needs a normal declaration again.
        if (se.style == "dimensions" || se.style == "nosurvey") declare(se, "normal", w, d, false);
        // A splay ends in "-" or "." in place of a station.
        const std::string from = name(it.from), to = it.kind == Item::Splay ? it.splayEnd : name(it.to);
        bool backward = false;
        // Each direction column gives the shot an even chance to be written backwards.
        for (const std::string& c : se.columns) backward = backward || (c == "direction" && r_.chance(0.5));
        // A backwards shot is read from the far station: the bearing turned by 180 and the clino
        // by its sign.
        const double bearing = backward ? std::fmod(it.bearing + 180, 360) : it.bearing;
        const double clino = backward ? -it.clino : it.clino;
        // The horizontal part of the true shot; 0 for a plumb.
        const double horizontal = it.plumb ? 0 : it.length * std::cos(rad(it.clino));
        // Therion turns cartesian readings by the declination too.
        const double gridBearing = bearing - (se.declared ? se.declination : surveyDeclination(s));
        // The vertical part, the whole length for a plumb.
        const double dz = it.plumb ? (it.clino > 0 ? it.length : -it.length) : it.length * std::sin(rad(it.clino));
        // Fore and back readings that differ by a little around the true one: Therion takes the mean.
        const double e = r_.chance(0.5) ? 0 : r_.hundredths(0.05, 0.6);
        // The first depth and the first counter reading, from 0 to 40.
        const double depthBase = r_.hundredths(0, 40);
        std::vector<std::string> words;
        for (const std::string& c : se.columns) {
            // Compass dashes on plumbs are written in normal and topofil shots only.
            const bool normal = se.style == "normal" || se.style == "topofil";
            if (c == "from") words.push_back(from);
            else if (c == "to") words.push_back(to);
            else if (c == "tape" || c == "length") {
                // A back tape moves the fore tape by e / 10 and the back tape the other way, so
                // their mean is the true length.
                const bool hasBack = std::find(se.columns.begin(), se.columns.end(), "backtape") != se.columns.end() ||
                                     std::find(se.columns.begin(), se.columns.end(), "backlength") != se.columns.end();
                // A cylpolar tape is the horizontal part of the shot.
                const double l = se.style == "cylpolar" ? horizontal : it.length;
                words.push_back(lengthReading(se, Length, l + (hasBack ? e / 10 : 0)));
            } else if (c == "backtape" || c == "backlength") {
                words.push_back(lengthReading(se, Length, it.length - e / 10));
            } else if (c == "compass" || c == "bearing") {
                // With a back compass, fore reads bearing + e and back reads bearing + 180 - e,
                // which turned round is bearing - e, so their mean is the bearing; plumbs often
                // get "-".
                words.push_back(it.plumb && normal && r_.chance(0.7) ? "-" : compassReading(se, s, bearing + (hasBackCompass(se) ? e : 0)));
            } else if (c == "backcompass" || c == "backbearing") {
                // The back compass of a plumb is "-" 70% of the time, in any style.
                words.push_back(it.plumb && r_.chance(0.7) ? "-" : compassReading(se, s, std::fmod(bearing + 180 - (hasForeCompass(se) ? e : 0), 360)));
            } else if (c == "clino" || c == "gradient") {
                // The plumb word says up or down in the fore sight.
                words.push_back(it.plumb ? plumbWord(se, clino > 0) : clinoReading(se, clino + (hasBackClino(se) ? e : 0)));
            } else if (c == "backclino" || c == "backgradient") {
                // The back clino reads the other way, so its plumb word has the other sign and its
                // value -clino plus e, turned round clino - e.
                words.push_back(it.plumb ? plumbWord(se, clino < 0) : clinoReading(se, -clino + (hasForeClino(se) ? e : 0)));
            } else if (c == "direction") {
                words.push_back(backward ? "B" : "F");
            } else if (c == "left" || c == "right" || c == "up" || c == "down") {
                words.push_back(number(r_.hundredths(0, 4)));
            } else if (c == "ignore") {
                words.push_back(r_.pick(std::vector<std::string>{"x", "17", "-"}));
            } else if (c == "ignoreall") {
                words.push_back("Notiz");
                words.push_back("zum Stein");
            } else if (c == "fromdepth") {
                words.push_back(lengthReading(se, Depth, depthBase));
            } else if (c == "todepth") {
                // The first depth plus the vertical part, in depth units with the depth
                // calibration.
                words.push_back(number((depthBase / se.q[Depth].perReading() + dz / se.q[Depth].perReading()) / se.q[Depth].scale + se.q[Depth].zero));
            } else if (c == "depthchange") {
                // Therion calibrates a depth change like a depth: its zero error counts.
                words.push_back(lengthReading(se, Depth, dz));
            } else if (c == "easting") {
                // Easting and northing from the horizontal part along the bearing less the
                // declination.
                words.push_back(lengthReading(se, Easting, horizontal * std::sin(rad(gridBearing))));
            } else if (c == "northing") {
                words.push_back(lengthReading(se, Northing, horizontal * std::cos(rad(gridBearing))));
            } else if (c == "altitude") {
                words.push_back(lengthReading(se, Altitude, dz));
            } else if (c == "fromcount") {
                // The counter starts at ten times depthBase, with no units applied.
                words.push_back(number(depthBase * 10));
            } else if (c == "tocount") {
                // The tocount adds the length in counter units and scale.
                words.push_back(number(depthBase * 10 + it.length / se.q[Counter].perReading() / se.q[Counter].scale));
            }
        }
        w.line(words, d);
        // Only shots are recorded; splays are left out.
        if (it.kind == Item::Shot) record(it, words, se, s);
    }
    // Builds the line kept in out_.written: the words, the style, the columns, each quantity that
    // differs from plain units, and the declination in force.
    void record(const Item& it, const std::vector<std::string>& words, const Session& se, int s) {
        std::string line;
        for (const std::string& w : words) line += w + " ";
        // The style is marked when it is interleaved.
        line += "| " + se.style + (se.interleaved ? " interleaved" : "") + " |";
        for (const std::string& c : se.columns) line += " " + c;
        // In the order of Q.
        static const char* q[] = {"length", "compass", "clino", "counter", "depth", "easting", "northing", "altitude"};
        for (int i = 0; i < kQ; ++i) {
            const Quantity& u = se.q[i];
            // Plain quantities are left out.
            if (u.unit != 1 || u.factor != 1 || u.zero != 0 || u.scale != 1 || u.percent) {
                line += std::string(" | ") + q[i] + " unit " + number(u.unit) + " factor " + number(u.factor) +
                        " zero " + number(u.zero) + " scale " + number(u.scale) + (u.percent ? " percent" : "");
            }
        }
        // Either the centreline's declination or the survey's, marked as such.
        line += " | declination " + (se.declared ? number(se.declination) : "survey " + number(surveyDeclination(s)));
        // Stations are given by their full names.
        out_.written.push_back({fullName(it.from), fullName(it.to), line});
    }
    // True when the session's columns hold either of two names.
    static bool hasColumn(const Session& se, const char* a, const char* b) {
        return std::find(se.columns.begin(), se.columns.end(), a) != se.columns.end() ||
               std::find(se.columns.begin(), se.columns.end(), b) != se.columns.end();
    }
    static bool hasBackCompass(const Session& se) { return hasColumn(se, "backcompass", "backbearing"); }
    static bool hasForeCompass(const Session& se) { return hasColumn(se, "compass", "bearing"); }
    static bool hasBackClino(const Session& se) { return hasColumn(se, "backclino", "backgradient"); }
    static bool hasForeClino(const Session& se) { return hasColumn(se, "clino", "gradient"); }

    // A chain of shots as station lines and reading lines in turn.
    template <class Name>
    void writeInterleaved(int s, const std::vector<Item>& chain, Name name, Session& se, Writer& w, int d) {
        // The diving depth at the first station, from 0 to 30; it changes by each shot's vertical
        // part.
        double depth = r_.hundredths(0, 30);
        // A station line holds the name and, in diving, the depth at that station.
        auto stationLine = [&](int station) {
            std::vector<std::string> words;
            for (const std::string& c : se.stationColumns) {
                if (c == "station") words.push_back(name(station));
                if (c == "depth") words.push_back(lengthReading(se, Depth, depth));
            }
            w.line(words, d);
        };
        // The first station line, then a reading line and the next station line for each shot.
        stationLine(chain[0].from);
        for (const Item& it : chain) {
            // Each shot of the chain has its own even chance to be written backwards.
            const bool backward = std::find(se.readingColumns.begin(), se.readingColumns.end(), "direction") !=
                                      se.readingColumns.end() &&
                                  r_.chance(0.5);
            std::vector<std::string> words;
            for (const std::string& c : se.readingColumns) {
                if (c == "tape" || c == "length") words.push_back(lengthReading(se, Length, it.length));
                if (c == "compass" || c == "bearing") {
                    words.push_back(compassReading(se, s, backward ? std::fmod(it.bearing + 180, 360) : it.bearing));
                }
                if (c == "clino" || c == "gradient") words.push_back(clinoReading(se, backward ? -it.clino : it.clino));
                if (c == "direction") words.push_back(backward ? "B" : "F");
            }
            // Reading lines stand one level deeper than station lines.
            w.line(words, d + 1);
            record(it, words, se, s);
            // The depth follows the shot to its far station.
            depth += it.length * std::sin(rad(it.clino));
            stationLine(it.to);
        }
    }

    // Writes a dimensions or nosurvey block before a shot and leaves the style so that shotLine
    // declares again.
    template <class Name>
    void passageDimensions(const Item& it, Name name, Session& se, Writer& w, int d) {
        // The shot after them needs a placing declaration again (shotLine writes it).
        se.interleaved = false;
        // Half of the time sizes at the shot's first station; else, when allowed, a nosurvey line.
        if (r_.chance(0.5)) {
            // Fixed sizes, the same every time.
            w.line({"data", "dimensions", "station", "left", "right", "up", "down"}, d);
            w.line({name(it.from), "1", "1.5", "2", "0.5"}, d);
            se.style = "dimensions";
            out_.constructs.insert("data dimensions");
        } else if (s_.nosurvey) {
            // A connection without readings beside the measured shot between the same stations.
            w.line({"data", "nosurvey", "from", "to"}, d);
            // The stations of the shot that follows.
            w.line({name(it.from), name(it.to)}, d);
            se.style = "nosurvey";
            out_.constructs.insert("data nosurvey");
        }
    }

    // The map: one file of scraps, input where the survey stands.
    void writeMap(int s, Writer& w, int d, const std::string& folder) {
        // Writes a .th2 file with every scrap of survey s and inputs it.
        const Survey& sv = surveys_[s];
        // Named after the survey, "cave" for a nameless top, so names stay unique across surveys.
        const std::string base = (sv.name.empty() ? "cave" : sv.name) + "-plan.th2";
        // Now and then in a folder "maps" below the current file's folder.
        const std::string path = folder + (r_.chance(0.3) ? "maps/" : "") + base;
        // Input relative to the folder of the current file.
        w.line({"input", relative(folder, path)}, d, false);
        Writer map(r_, s_);
        if (r_.chance(0.5)) map.raw("encoding  utf-8");
        int index = 0;
        // Scraps are numbered from 0 here and named from 1 in writeScrap.
        for (const std::vector<int>& scrap : sv.scraps) writeScrap(s, scrap, index++, map);
        // The map's path goes in files_ beside the .th files.
        files_[path] = map.text();
        out_.constructs.insert("scraps");
    }

    void writeScrap(int s, const std::vector<int>& stations, int index, Writer& w) {
        // Filled as the scrap is written and added to out_ at its end.
        GeneratedScrap out;
        // Such as "nord-s1" for the first scrap of "nord".
        out.name = (surveys_[s].name.empty() ? "cave" : surveys_[s].name) + "-s" + std::to_string(index + 1);
        // Each scrap has its own turn, size and shift from place to drawing.
        const double turn = rad(r_.between(0, 360)), size = r_.between(20, 80);
        const double sx = r_.between(-500, 500), sy = r_.between(-500, 500);
        // Turns a place by `turn`, scales it by `size` and shifts it: with no turn, size 20 and no
        // shift, (1, 2) is drawn at (20, 40).
        auto drawn = [&](Point p) {
            return std::pair<double, double>{sx + size * (std::cos(turn) * p.x - std::sin(turn) * p.y),
                                             sy + size * (std::sin(turn) * p.x + std::cos(turn) * p.y)};
        };
        // Drawing coordinates with two decimals.
        auto xy = [&](std::pair<double, double> p) { return std::vector<std::string>{number(p.first, 2), number(p.second, 2)}; };
        std::vector<std::string> head = {"scrap", out.name};
        if (r_.chance(0.7)) head.insert(head.end(), {"-projection", "plan"});
        w.line(head, 0, false);
        // One station of a scrap of three or more may be drawn off its place.
        const int off = stations.size() >= 3 && r_.chance(s_.sketchError) ? r_.integer(0, int(stations.size()) - 1) : -1;
        for (int i = 0; i < int(stations.size()); ++i) {
            Point p = stations_[stations[i]].at;
            if (i == off) {
                // Moved from 0.6 to 3 m in any direction horizontally.
                const double a = r_.between(0, 2 * kPi), by = r_.between(0.6, 3);
                p.x += by * std::sin(a);
                p.y += by * std::cos(a);
                out.sketchError = by;
                out_.constructs.insert("scraps drawn off the survey");
            }
            std::vector<std::string> words = {"point"};
            for (const std::string& c : xy(drawn(p))) words.push_back(c);
            // The station's name in its survey, not its full name.
            words.insert(words.end(), {"station", "-name", stations_[stations[i]].name});
            w.line(words, 1, false);
            // The full name is kept for the drawn-off station too, as where it ought to lie.
            out.labels.push_back(fullName(stations[i]));
        }
        // A wall along the stations, a little to the side.
        w.line({"line", "wall"}, 1, false);
        // The wall runs 1.5 m east of each station in the drawing.
        for (int st : stations) {
            Point p = stations_[st].at;
            p.x += 1.5;
            w.line(xy(drawn(p)), 2, false);
        }
        w.line({"endline"}, 1, false);
        // Points, a line and an area that have no stations, beside the first station.
        if (r_.chance(s_.mapObjects)) {
            out_.mapObjects = true;
            out_.constructs.insert("map objects");
            Point p = stations_[stations[0]].at;
            std::vector<std::string> words = {"point"};
            for (const std::string& c : xy(drawn(p))) words.push_back(c);
            words.push_back(r_.pick(std::vector<std::string>{"stalactite", "water-flow", "blocks"}));
            w.line(words, 1, false);
            words = {"point"};
            // The label stands 2 m east of the first station.
            for (const std::string& c : xy(drawn(Point{p.x + 2, p.y, 0}))) words.push_back(c);
            words.insert(words.end(), {"label", "-text", "\"Grosse Halle\""});
            w.line(words, 1, false);
            // A closed border with an id, which the area names below.
            w.line({"line", "border", "-id", out.name + "-b", "-close", "on"}, 1, false);
            for (const Point& q : {Point{p.x + 1, p.y + 1, 0}, Point{p.x + 2, p.y + 1, 0}, Point{p.x + 2, p.y + 2, 0}}) {
                w.line(xy(drawn(q)), 2, false);
            }
            w.line({"endline"}, 1, false);
            w.line({"area", "water"}, 1, false);
            // The area is bounded by the border's id.
            w.line({out.name + "-b"}, 2, false);
            w.line({"endarea"}, 1, false);
        }
        w.line({"endscrap"}, 0, false);
        // Scraps are kept in the order they were written.
        out_.scraps.push_back(out);
    }

    // Every draw for the project comes from this generator, so the order of calls in make decides
    // the output.
    Random r_;
    // A reference, so the settings must outlive the Maker.
    const TherionProjectSettings& s_;
    std::vector<Survey> surveys_;
    std::vector<Station> stations_;
    std::map<int, std::set<std::string>> namesIn_;  // station names per namespace
    // Path to text; a file is stored once under its path.
    std::map<std::string, std::string> files_;
    GeneratedTherionProject out_;
};

}  // namespace therion_generator

// The same seed and settings give the same project, byte for byte; each call uses a new Maker.
inline GeneratedTherionProject generateTherionProject(uint64_t seed, const TherionProjectSettings& settings) {
    return therion_generator::Maker(seed, settings).make();
}
