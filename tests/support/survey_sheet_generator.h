// Seeded survey sheets and plan files for the differential tests of the Therion exchange: valid
// caves of the constructs the sheet format has, the same bytes for the same seed on every build.
#pragma once

#include <cmath>
#include <cstdint>
#include <cstdio>
#include <random>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include "survey3d/station_list.h"
#include "therion/plan_writer.h"

// The constructs a generated cave may hold; each can be switched off on its own.
struct SheetConstructs {
    bool header = true;         // easting, northing and altitude, under any of their keys
    bool commands = true;       // method and direction commands, method lines, or no method at all
    bool reversed = true;       // shots written from the new station back to the known one
    bool shuffled = true;       // rows out of survey order (the reduction takes several passes)
    bool loops = true;          // shots between stations placed already, with a misclosure
    bool repeatedShots = true;  // a shot taken twice
    bool shotsBetweenEquated = true;  // loops and repeats between stations that 0-length lines join
    bool parts = true;          // survey parts (3@part1.cave), shots and 0-length lines between them
    bool splays = true;         // shots to "-"
    bool plumbs = true;         // clino readings of +-90
    bool repeatedPlumbs = true;  // a plumb measured again (as a repeat, or a loop's exact closure)
    bool punctuation = true;    // names with the ASCII marks a sheet word can hold
    bool nonAscii = true;       // letters beyond ASCII, in UTF-8 and in Latin-1
    bool commandNames = true;   // names that are Therion commands in some case (fix, Fix, input2 ...)
    bool planNames = true;      // names starting with ml or mfill, which the plan file reads as records
    bool plan = true;           // a gp with stations, lines and rock areas on the eight levels
    bool oneStationPlan = true;  // a gp that lists only the first station, so one station places a scrap
};

// The names by which SPEOLINE_DIFFERENTIAL_CONSTRUCTS switches constructs.
inline const std::vector<std::pair<const char*, bool SheetConstructs::*>>& sheetConstructNames() {
    static const std::vector<std::pair<const char*, bool SheetConstructs::*>> names = {
        {"header", &SheetConstructs::header},
        {"commands", &SheetConstructs::commands},
        {"reversed", &SheetConstructs::reversed},
        {"shuffled", &SheetConstructs::shuffled},
        {"loops", &SheetConstructs::loops},
        {"repeatedShots", &SheetConstructs::repeatedShots},
        {"shotsBetweenEquated", &SheetConstructs::shotsBetweenEquated},
        {"parts", &SheetConstructs::parts},
        {"splays", &SheetConstructs::splays},
        {"plumbs", &SheetConstructs::plumbs},
        {"repeatedPlumbs", &SheetConstructs::repeatedPlumbs},
        {"punctuation", &SheetConstructs::punctuation},
        {"nonAscii", &SheetConstructs::nonAscii},
        {"commandNames", &SheetConstructs::commandNames},
        {"planNames", &SheetConstructs::planNames},
        {"plan", &SheetConstructs::plan},
        {"oneStationPlan", &SheetConstructs::oneStationPlan},
    };
    return names;
}

struct GeneratedSheet {
    std::string text;               // daten.txt
    bool header = false;            // the sheet places its first station
    double location[3] = {0, 0, 0};  // easting, northing, altitude (m)
    int loops = 0;                  // shots that close a loop
    int repeatedShots = 0;          // shots taken a second time
    int splays = 0;
};

// std::mt19937 gives the same numbers everywhere; the standard distributions do not.
class Dice {
public:
    explicit Dice(std::uint32_t seed) : engine_(seed) {}
    std::uint32_t below(std::uint32_t n) { return n == 0 ? 0 : engine_() % n; }
    bool percent(std::uint32_t p) { return below(100) < p; }
    double between(double lo, double hi) { return lo + (hi - lo) * (engine_() / 4294967296.0); }
    template <class T>
    const T& pick(const std::vector<T>& v) { return v[below(static_cast<std::uint32_t>(v.size()))]; }

private:
    std::mt19937 engine_;
};

namespace sheet_generator {

constexpr double kPi = 3.141592653589793;

// A reading as a surveyor writes it: at most `decimals` places, no trailing zeros.
inline std::string number(double value, int decimals) {
    char text[64];
    std::snprintf(text, sizeof text, "%.*f", decimals, value);
    std::string out = text;
    if (out.find('.') != std::string::npos) {
        while (out.back() == '0') out.pop_back();
        if (out.back() == '.') out.pop_back();
    }
    return out == "-0" ? "0" : out;
}

inline double rounded(double value, int decimals) {
    const double f = std::pow(10.0, decimals);
    return std::round(value * f) / f;
}

struct Leg {
    int from, to;                     // stations
    double length, clino, bearing;    // forward, clino from the horizontal
    bool splay = false;
    bool reversed = false;            // written from `to` back to `from`
};

struct Station {
    std::string name;  // with its survey part
    std::string part;
    double east, north, up;
};

// A station name of one of the switched-on kinds, unique in `taken`.
inline std::string stationName(Dice& dice, const SheetConstructs& on, int serial, std::set<std::string>& taken) {
    static const std::vector<std::string> marks = {"!", "\"", "$", "%", "&", "'", "(", ")", "*", "+",
                                                   "-", ".", "/", ":", "<", "=", ">", "?", "[", "\\",
                                                   "]", "^", "_", "`", "{", "|", "}", "~"};
    static const std::vector<std::string> letters = {
        "H\xc3\xb6hle", "Stra\xc3\x9f" "e", "R\xc3\xa9seau", "\xc5\x81\xc3\xb3" "d\xc5\xba", "\xc3\x86r\xc3\xb8",
        "\xd0\xbf\xd0\xb5\xd1\x89", "\xf0\x9f\xa6\x87", "H\xf6hle", "\xe9t\xe9", "Gro\xdf", "\xc3\xa4",
        "\xc3"};
    static const std::vector<std::string> commands = {
        "fix", "Fix", "FIX", "data", "Data", "equate", "Equate", "units", "Units", "station", "Station",
        "team", "Team", "endcentreline", "Endcentreline", "endcenterline", "centreline", "input", "input2",
        "Input", "source", "Source1", "survey", "endsurvey", "encoding", "calibrate", "declination",
        "grade", "extend", "flags", "mark", "walls", "group", "endgroup", "cs", "date", "sd", "break",
        "infer", "instrument", "author", "copyright", "title", "id", "vthreshold", "station-names",
        "explo-date", "explo-team", "grid-angle", "scrap", "endscrap", "point", "line", "map"};
    static const std::vector<std::string> plan = {"ml", "ML", "Ml", "mfill", "MFILL", "mlx", "mfill_"};
    std::vector<int> kinds = {0, 0, 0, 0, 1};
    if (on.punctuation) kinds.insert(kinds.end(), {2, 2});
    if (on.nonAscii) kinds.push_back(3);
    if (on.commandNames) kinds.push_back(4);
    if (on.planNames) kinds.push_back(5);
    const std::string n = std::to_string(serial);
    std::string name;
    switch (dice.pick(kinds)) {
        case 0: name = n; break;
        case 1: name = std::string(1, static_cast<char>('A' + dice.below(26))) + n; break;
        case 2: {
            const std::string& m = dice.pick(marks);
            switch (dice.below(5)) {
                case 0: name = m + n; break;
                case 1: name = n + m; break;
                case 2: name = "E" + m + n + m; break;
                case 3: name = m; break;
                default: name = "a" + m + m + n; break;
            }
            break;
        }
        case 3: name = dice.pick(letters) + (dice.percent(70) ? n : ""); break;
        case 4: name = dice.pick(commands); break;
        default: name = dice.pick(plan) + (dice.percent(70) ? n : ""); break;
    }
    // "-" alone is a splay's end; a taken name gets the serial.
    if (name == "-" || taken.count(name)) name += "_" + n;
    if (taken.count(name)) name = "s" + n;
    taken.insert(name);
    return name;
}

inline std::string partName(Dice& dice, const SheetConstructs& on, int serial) {
    std::vector<std::string> parts = {"part" + std::to_string(serial), "cave", "main", "part1.cave",
                                      "a.b.c", "x.main", "s" + std::to_string(serial), "speoline2therion"};
    if (on.punctuation) parts.insert(parts.end(), {"p(1)", "a-b", "a/b", "x_y", "a.", ".b", "a..c", "-lead", "a+b"});
    if (on.nonAscii) parts.insert(parts.end(), {"R\xc3\xa9seau", "H\xc3\xb6hle.Gro\xc3\x9f", "\xe4u"});
    if (on.commandNames) parts.insert(parts.end(), {"fix", "data", "survey", "Equate"});
    return dice.pick(parts);
}

}  // namespace sheet_generator

// A survey sheet of 3 to 60 data lines: a tree of passages grown from station 0, with the
// switched-on constructs now and then. Every station is joined to the first one.
inline GeneratedSheet generateSheet(std::uint32_t seed, const SheetConstructs& on) {
    using namespace sheet_generator;
    Dice dice(seed);
    const int shots = 3 + static_cast<int>(dice.below(58));
    GeneratedSheet out;
    std::set<std::string> taken;
    std::vector<Station> stations;
    std::vector<Leg> legs;
    int serial = 0;
    auto measured = [&](int from, int to, double noise) {
        const Station& a = stations[from];
        const Station& b = stations[to];
        const double e = b.east - a.east + dice.between(-noise, noise);
        const double n = b.north - a.north + dice.between(-noise, noise);
        const double u = b.up - a.up + dice.between(-noise, noise);
        Leg leg{from, to, rounded(std::sqrt(e * e + n * n + u * u), 2), 0, 0};
        if (leg.length > 0) {
            leg.clino = rounded(std::asin(std::max(-1.0, std::min(1.0, u / leg.length))) * 180 / kPi, 1);
            leg.bearing = rounded(std::fmod(std::atan2(e, n) * 180 / kPi + 360, 360), 1);
            if (leg.bearing >= 360) leg.bearing -= 360;
        }
        return leg;
    };
    auto place = [&](int from, int to, const Leg& leg) {
        const double c = leg.clino * kPi / 180, b = leg.bearing * kPi / 180;
        stations[to].east = stations[from].east + std::cos(c) * std::sin(b) * leg.length;
        stations[to].north = stations[from].north + std::cos(c) * std::cos(b) * leg.length;
        stations[to].up = stations[from].up + std::sin(c) * leg.length;
    };

    // Stations that 0-length lines between survey parts join: Therion's equates.
    std::vector<int> equated;
    auto equate = [&](int station) {
        while (equated[station] != station) station = equated[station];
        return station;
    };
    auto join = [&](const Leg& leg) {
        if (leg.length == 0 && stations[leg.from].part != stations[leg.to].part) {
            equated[equate(leg.from)] = equate(leg.to);
        }
    };
    auto newStation = [&](const std::string& part) {
        const std::string base = stationName(dice, on, serial++, taken);
        stations.push_back({part.empty() ? base : base + "@" + part, part, 0, 0, 0});
        equated.push_back(static_cast<int>(equated.size()));
        return static_cast<int>(stations.size()) - 1;
    };

    const bool useParts = on.parts && dice.percent(50);
    newStation(useParts && dice.percent(50) ? partName(dice, on, serial) : "");
    int current = 0;
    while (static_cast<int>(legs.size()) < shots) {
        const int roll = static_cast<int>(dice.below(100));
        if (on.splays && roll < 12) {
            legs.push_back({current, -1, rounded(dice.between(0.2, 8), 2), rounded(dice.between(-60, 60), 1),
                            rounded(dice.between(0, 359.9), 1), true});
            ++out.splays;
            continue;
        }
        if (on.loops && roll < 18 && stations.size() > 3) {
            int other = static_cast<int>(dice.below(static_cast<std::uint32_t>(stations.size())));
            if (other == current || (!on.shotsBetweenEquated && equate(current) == equate(other))) continue;
            const Leg closing = measured(current, other, dice.percent(30) ? 0 : dice.between(0.01, 1.5));
            if (!on.repeatedPlumbs && std::fabs(closing.clino) == 90) continue;
            legs.push_back(closing);
            join(legs.back());
            ++out.loops;
            continue;
        }
        if (on.repeatedShots && roll < 24 && !legs.empty()) {
            const Leg& was = legs[dice.below(static_cast<std::uint32_t>(legs.size()))];
            if (was.splay || (!on.shotsBetweenEquated && equate(was.from) == equate(was.to)) ||
                (!on.repeatedPlumbs && std::fabs(was.clino) == 90)) {
                continue;
            }
            Leg again = measured(was.from, was.to, dice.percent(40) ? 0 : dice.between(0.01, 0.3));
            again.reversed = dice.percent(50);
            legs.push_back(again);
            join(legs.back());
            ++out.repeatedShots;
            continue;
        }
        // A new station: the passage goes on, or a side passage starts at a known station.
        if (dice.percent(25)) current = static_cast<int>(dice.below(static_cast<std::uint32_t>(stations.size())));
        std::string part = stations[current].part;
        const bool switchPart = useParts && dice.percent(15);
        if (switchPart) part = dice.percent(20) ? "" : partName(dice, on, serial);
        const int to = newStation(part);
        Leg leg{current, to, rounded(dice.between(0.3, 25), 2), rounded(dice.between(-50, 50), 1),
                rounded(dice.between(0, 359.9), 1)};
        if (on.plumbs && dice.percent(8)) {
            leg.clino = dice.percent(50) ? 90 : -90;
            if (dice.percent(50)) leg.bearing = 0;
        }
        // Where two parts meet, a line of length 0 (Therion's equate) as often as a shot.
        if (switchPart && dice.percent(50)) leg.length = 0;
        if (dice.percent(3)) leg.length = 0;
        leg.reversed = on.reversed && dice.percent(15);
        place(current, to, leg);
        legs.push_back(leg);
        join(leg);
        current = to;
    }
    if (on.shuffled && dice.percent(25)) {
        for (int k = dice.below(4) + 1; k > 0; --k) {
            const std::size_t i = 1 + dice.below(static_cast<std::uint32_t>(legs.size() - 1));
            const std::size_t j = 1 + dice.below(static_cast<std::uint32_t>(legs.size() - 1));
            std::swap(legs[i], legs[j]);
        }
    }

    // The text: a header now and then, commands that change the method and direction on the way.
    std::string& t = out.text;
    std::string coordinates;
    if (dice.percent(60)) t += dice.percent(50) ? "Name: Generated " + std::to_string(seed) + "\n" : "Name: H\xc3\xb6hle\n";
    if (on.header && dice.percent(60)) {
        static const std::vector<std::vector<std::string>> keys = {
            {"Easting:", "Rechtswert:", "GaussR:", "RECHTSWERT:"},
            {"Northing:", "Hochwert:", "GaussH:", "hochwert:"},
            {"Altitude:", "Hoehe:", "ALTITUDE:"}};
        out.header = true;
        out.location[0] = rounded(dice.between(3400000, 4600000), 2);
        out.location[1] = rounded(dice.between(5100000, 5400000), 2);
        out.location[2] = rounded(dice.between(200, 2800), 1);
        for (int k = 0; k < 3; ++k) {
            coordinates += dice.pick(keys[k]) + (dice.percent(80) ? " " : "") + number(out.location[k], 2) + "\n";
        }
        // The reader takes the coordinates wherever they stand.
        if (dice.percent(80)) {
            t += coordinates;
            coordinates.clear();
        }
    }
    if (dice.percent(30)) t += "Lage: Berg\nK.Nr.: 1234/567\n";
    t += "\n#von\tnach\tLaenge\tNeigung\tRichtung\tKommentar\n";
    bool normal = false, backward = false;
    auto method = [&](bool toNormal) {
        static const std::vector<std::string> sunto = {"Kommando: messung sunto", "command: equipment sunto",
                                                       "KOMMANDO: MESSUNG SUNTO", "do sunto true",
                                                       "do sunto (\"true\")"};
        static const std::vector<std::string> normals = {"Kommando: messung normal", "command: equipment normal",
                                                         "Kommando: messung haengezeug", "do sunto false"};
        t += dice.pick(toNormal ? normals : sunto) + "\n";
        normal = toNormal;
    };
    auto direction = [&](bool toBackward) {
        static const std::vector<std::string> back = {"Kommando: rueckmessung", "command: backwards",
                                                      "Kommando: messung rueckmessung"};
        static const std::vector<std::string> fore = {"Kommando: vormessung", "command: forewards"};
        t += dice.pick(toBackward ? back : fore) + "\n";
        backward = toBackward;
    };
    // Without any method the reader warns once and takes sunto.
    if (!on.commands || dice.percent(90)) method(on.commands && dice.percent(25));
    for (const Leg& leg : legs) {
        if (on.commands && dice.percent(4)) method(!normal);
        if (on.commands && dice.percent(4)) direction(!backward);
        std::string from = stations[leg.from].name, to = leg.splay ? "-" : stations[leg.to].name;
        double clino = leg.clino, bearing = leg.bearing;
        if (leg.reversed) {
            std::swap(from, to);
            clino = -clino;
            bearing = bearing >= 180 ? bearing - 180 : bearing + 180;
        }
        // What is written is what the reader turns back into this shot: method first, then direction.
        if (backward) {
            clino = -clino;
            bearing = bearing >= 180 ? bearing - 180 : bearing + 180;
        }
        if (normal) clino += 90;
        static const std::vector<std::string> gaps = {"\t", " ", "  ", ", ", "\t "};
        const std::string& gap = dice.pick(gaps);
        t += from + gap + to + gap + number(leg.length, 2) + gap + number(clino, 1) + gap + number(bearing, 1);
        if (dice.percent(10)) t += dice.percent(50) ? "\tEngstelle" : "  # nass";
        t += dice.percent(5) ? "\r\n" : "\n";
    }
    t += coordinates;
    return out;
}

// A plan file for the stations of a sheet (getGauss's list): the prologue with some or all of
// them, legs, and lines and rock areas around them on the eight drawing levels, in centimetres.
// Empty now and then: a cave with nothing drawn yet.
inline std::string generatePlan(std::uint32_t seed, const StationRow* rows, const std::string* names, int n,
                                const SheetConstructs& on) {
    Dice dice(seed ^ 0x9e3779b9u);
    if (!on.plan || dice.percent(20)) return "";
    std::string gp = "global h_Zeichner;set h_Zeichner Generator\nglobal h_Gaussmesspunkt;set h_Gaussmesspunkt " +
                     planWord(names[0]) + "\n";
    const bool all = dice.percent(60);
    const bool one = on.oneStationPlan && dice.percent(12);
    std::vector<int> listed;
    char text[400];
    for (int i = 0; i < n; ++i) {
        if (names[i].empty() || (i > 0 && (one || (!all && dice.percent(50))))) continue;
        listed.push_back(i);
        std::snprintf(text, sizeof text, " {%f %f %f %f}\n", rows[i][0], rows[i][1], rows[i][2], rows[i][3]);
        gp += "mp_set " + planWord(names[i]) + text;
    }
    gp += "set_ende_vorspann\n";
    for (int i = 1; i < n && i < 6; ++i) gp += "mp 0 100 " + planWord(names[i - 1]) + " " + planWord(names[i]) + "\n";
    static const std::vector<int> levels = {0, 0, 0, 1, 2, 3, 100, 100, 100, 101, 102, 103};
    static const std::vector<std::string> types = {"ml 2", "ml 2", "ml 2", "ml 6", "ml 5", "ml 10", "mfill f_block"};
    const int drawings = static_cast<int>(dice.below(7));
    for (int d = 0; d < drawings; ++d) {
        const int level = dice.pick(levels);
        const std::string& type = dice.pick(types);
        const bool area = type[1] == 'f';
        const int points = static_cast<int>((area ? 3 : 2) + dice.below(6));
        const int at = dice.pick(listed);
        const double x = level >= 100 ? rows[at][3] : rows[at][0];
        const double y = level >= 100 ? rows[at][2] : rows[at][1];
        gp += "\n" + type + " " + std::to_string(level) + " ";
        for (int p = 0; p < points; ++p) {
            std::snprintf(text, sizeof text, "{%.0f %.0f} ", x + dice.between(-600, 600), y + dice.between(-400, 400));
            gp += text;
        }
        if (dice.percent(30)) {
            std::snprintf(text, sizeof text, "\ntextout mp %d %.0f %.0f \"", level, x, y);
            gp += text + names[at] + "\"";
        }
    }
    return gp;
}
