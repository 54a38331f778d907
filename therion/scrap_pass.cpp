// The scrap side of the Therion import: the fit of every scrap onto the surveyed stations, and
// the drawing pass that writes the scraps' lines, areas and station labels into the plan file.
#include <algorithm>
#include <cmath>
#include <cstring>
#include <string>
#include <unordered_map>
#include <vector>

#include "app/language.h"
#include "survey3d/ascii_fold.h"
#include "survey3d/line_reader.h"
#include "therion/fields.h"
#include "therion/import.h"
#include "therion/map_joins.h"
#include "therion/plan_writer.h"
#include "therion/reading_units.h"
#include "therion/survey_path.h"
#include "therion/therion_syntax.h"

namespace {

// A point whose squared coordinates overflow has no distance to fit or turn it by: it is passed
// over like one whose numbers do not scan, so no "inf" or "nan" comes of it.
bool finitePoint(double x, double y) { return std::isfinite(pytagoras(x, y)); }

// Both passes must count the same scrap starts: the drawing pass takes the fit rows in turn.
bool scrapStart(const char* line) {
    return std::strstr(line, "-scrap") == nullptr && startsWithNoCase(line, "scrap ");
}

// Scrap options -------------------------------------------------------------------------------

enum class Projection { Plan, Extended, Other };  // Other: elevation and none

// What of a scrap's options decides where Therion draws it.
struct ScrapOptions {
    std::string name;  // "id@survey", for the message
    Projection projection = Projection::Plan;
    bool flipX = false, flipY = false;  // -flip horizontal, -flip vertical
    std::string prefix, suffix;         // -station-names
    // -scale, used where one station alone places the scrap: Therion's default is a metre per
    // drawing unit; the general form also turns the scrap (radians, counter-clockwise).
    double metresPerUnit = 1;
    double turn = 0;
    // The first option that Therion stops at with an error, as written; "" when it takes them
    // all. Where Therion draws nothing, the plan draws no guess of it either.
    std::string refused;

    bool flipped() const { return flipX != flipY; }
};

// "plan", "extended:b", "[elevation 30 deg]", "none": a type, at most one non-empty index (none
// takes none), and an orientation from 0 up to 360 for an elevation only.
bool readProjection(const std::string& value, ScrapOptions& o) {
    const std::vector<std::string> w = therionWords(value);
    if (w.empty()) return false;
    const size_t colon = w[0].find(':');
    const std::string type = w[0].substr(0, colon);
    if (colon != std::string::npos &&
        (type == "none" || colon + 1 == w[0].size() ||
         w[0].find(':', colon + 1) != std::string::npos)) {
        return false;
    }
    double orientation = 0, degrees = 0;
    if (w.size() > 1 && (type != "elevation" || w.size() > 3 ||
                         !readingNumber(w[1], orientation) || orientation < 0 ||
                         orientation >= 360 || (w.size() == 3 && !angleUnit(w[2], degrees)))) {
        return false;
    }
    if (type == "plan") {
        o.projection = Projection::Plan;
    } else if (type == "extended") {
        o.projection = Projection::Extended;
    } else if (type == "elevation" || type == "none") {
        o.projection = Projection::Other;
    } else {
        return false;
    }
    return true;
}

// A length unit as a scrap's -scale takes it: Therion's words in lower case only, and "metric".
bool scaleUnit(const std::string& word, double& metres) {
    if (word == "metric") {
        metres = 1;
        return true;
    }
    return std::none_of(word.begin(), word.end(), [](char c) { return c >= 'A' && c <= 'Z'; }) &&
           lengthUnit(word, metres);
}

// "-scale" in its four forms: <number> (metres per drawing unit), [<number> <unit>],
// [<drawing units> <real units> <unit>], and [x1 y1 x2 y2 X1 Y1 X2 Y2 [<unit>]] with two points
// of the scrap and where they are in reality (metres without a unit). False, with the default
// left, for a value Therion refuses: another count of words, a number that is not positive, an
// unknown unit, two points of one place.
bool readScale(const std::string& value, ScrapOptions& o) {
    const std::vector<std::string> w = therionWords(value);
    const size_t count = w.size();
    if (count != 1 && count != 2 && count != 3 && count != 8 && count != 9) return false;
    const size_t numbers = count == 1 || count == 8 ? count : count - 1;
    double n[8] = {};
    for (size_t i = 0; i < numbers; ++i) {
        if (!readingNumber(w[i], n[i])) return false;
    }
    double unit = 1;
    if (numbers < count && !scaleUnit(w[count - 1], unit)) return false;
    double metres = 0, turn = 0;
    if (count <= 2) {
        // Therion 6.1.6 checks the unit of [<number> <unit>] and then takes the number as metres.
        metres = n[0] > 0 ? n[0] : 0;
    } else if (count == 3) {
        if (n[0] > 0 && n[1] > 0) metres = n[1] * unit / n[0];
    } else {
        const double dx = n[2] - n[0], dy = n[3] - n[1], rx = n[6] - n[4], ry = n[7] - n[5];
        if (pytagoras(dx, dy) == 0 || pytagoras(rx, ry) == 0) return false;
        metres = pytagoras(rx, ry) * unit / pytagoras(dx, dy);
        turn = std::atan2(ry, rx) - std::atan2(dy, dx);
    }
    if (!std::isfinite(metres) || metres <= 0 || !std::isfinite(turn)) return false;
    o.metresPerUnit = metres;
    o.turn = turn;
    return true;
}

// Therion's scrap options and the number of words each takes; it stops at any other word.
struct ScrapOption {
    const char* option;
    size_t words;
};

const ScrapOption kScrapOptions[] = {
    {"-projection", 1}, {"-proj", 1},   {"-scale", 1},     {"-flip", 1},  {"-station-names", 2},
    {"-cs", 1},         {"-stations", 1}, {"-sketch", 3},  {"-walls", 1}, {"-author", 2},
    {"-copyright", 2},  {"-title", 1},  {"-id", 1},        {"-attr", 2},
};

// A word of an option as the surveyor wrote it, near enough: quoted when empty, bracketed when
// it holds blanks.
std::string shownWord(const std::string& word) {
    if (word.empty()) return "\"\"";
    return word.find(' ') == std::string::npos ? word : "[" + word + "]";
}

// Reads the option at words[i] into `o`; false when Therion refuses it.
bool readOption(const ScrapOption& option, const std::vector<std::string>& words, size_t i,
                ScrapOptions& o) {
    const std::string name = option.option;
    const std::string& value = words[i + 1];
    if (name == "-projection" || name == "-proj") return readProjection(value, o);
    if (name == "-scale") return readScale(value, o);
    if (name == "-walls") return value == "on" || value == "off" || value == "auto";
    if (name == "-flip") {
        if (value != "none" && value != "horizontal" && value != "vertical") return false;
        o.flipX = value == "horizontal";
        o.flipY = value == "vertical";
    } else if (name == "-station-names") {
        o.prefix = value;
        o.suffix = words[i + 2];
    }
    return true;
}

ScrapOptions scrapOptions(const std::vector<std::string>& words, const std::string& survey) {
    ScrapOptions o;
    if (words.size() > 1) o.name = words[1];
    if (!survey.empty()) o.name += "@" + survey;
    for (size_t i = 2; i < words.size();) {
        const ScrapOption* option = nullptr;
        for (const ScrapOption& known : kScrapOptions) {
            if (words[i] == known.option) option = &known;
        }
        const size_t end = option == nullptr ? i + 1 : std::min(i + 1 + option->words, words.size());
        if (option == nullptr || end - i <= option->words || !readOption(*option, words, i, o)) {
            for (size_t k = i; k < end; ++k) o.refused += (k == i ? "" : " ") + shownWord(words[k]);
            return o;
        }
        i = end;
    }
    return o;
}

// A flipped scrap is mirrored before it is fitted, as Therion does it.
void flip(const ScrapOptions& o, double& x, double& y) {
    if (o.flipX) x = -x;
    if (o.flipY) y = -y;
}

// "point <x> <y> station[:<subtype>] ... -name <reference> ...": the options may stand in any
// order, the reference quoted or not. The reference comes with the scrap's -station-names.
struct StationPoint {
    double x, y;
    std::string name;
};

bool stationPoint(const char* line, const ScrapOptions& o, StationPoint& out) {
    if (std::strncmp(line, "point", 5) != 0) return false;
    const std::vector<std::string> w = therionWords(line);
    if (w.size() < 6 || w[0] != "point" || !readingNumber(w[1], out.x) ||
        !readingNumber(w[2], out.y) || w[3].substr(0, w[3].find(':')) != "station") {
        return false;
    }
    for (size_t i = 4; i + 1 < w.size(); ++i) {
        if (w[i] == "-name") {
            if (w[i + 1].empty()) return false;
            out.name = o.prefix + w[i + 1] + o.suffix;
            flip(o, out.x, out.y);
            return true;
        }
    }
    return false;
}

// Therion takes the commands of a map and the types of its objects in lower case only: "Scrap",
// "LINE wall", "line WALL" and "point 0 0 Station" stop it.
bool inAnotherCase(const std::vector<std::string>& words) {
    if (words.empty()) return false;
    auto hasUpper = [](const std::string& w) {
        return std::any_of(w.begin(), w.end(), [](char c) { return c >= 'A' && c <= 'Z'; });
    };
    const std::string& command = words[0];
    bool map = false;
    for (const char* c : {"scrap", "endscrap", "line", "endline", "area", "endarea", "point", "join"}) {
        map = map || equalsNoCase(command, c);
    }
    if (!map) return false;
    if (hasUpper(command)) return true;
    const size_t type = command == "point" ? 3 : command == "line" || command == "area" ? 1 : 0;
    return type != 0 && type < words.size() && hasUpper(words[type].substr(0, words[type].find(':')));
}

// Map objects of a scrap that the plan has no record for, counted by Therion's type ("point
// label", "line border", "area water") in the order first seen. What Therion draws nothing of
// either is not counted: an object with visibility off, an invisible border, section, extra and
// dimensions points.
class UnheldObjects {
public:
    void read(const std::vector<std::string>& words) {
        if (words.empty() || inAnotherCase(words)) return;  // named as such
        const std::string& command = words[0];
        if (command == "endline" || command == "endarea") {
            finish();
        } else if (command == "line" || command == "area") {
            finish();
            if (words.size() < 2) return;
            const size_t colon = words[1].find(':');
            const std::string type = words[1].substr(0, colon);
            if (command == "line" && heldLine(type)) return;
            open_ = command + " " + type;
            visible_ = !(colon != std::string::npos && words[1].substr(colon + 1) == "invisible");
            for (size_t i = 2; i + 1 < words.size(); ++i) {
                if (words[i].size() > 1 && words[i][0] == '-') option(words[i].substr(1), words[i + 1]);
            }
        } else if (command == "point") {
            finish();
            if (words.size() < 4) return;
            const std::string type = words[3].substr(0, words[3].find(':'));
            if (type == "station" || type == "section" || type == "extra" || type == "dimensions") {
                return;
            }
            for (size_t i = 4; i + 1 < words.size(); ++i) {
                if (words[i] == "-visibility" && words[i + 1] == "off") return;
            }
            count("point " + type);
        } else if (!open_.empty() && words.size() > 1) {
            option(command, words[1]);  // a row of options inside the line or area
        }
    }

    // The line or area being read ends (at its end, or at the end of its scrap).
    void finish() {
        if (!open_.empty() && visible_) count(open_);
        open_.clear();
    }

    void clear() { *this = UnheldObjects{}; }

    // Into the report, each type with the scrap named once.
    void tell(const std::string& scrap, ExchangeReport& report) const {
        for (const auto& [type, n] : counts_) {
            const std::string kind =
                sprachtext("map objects that \"gp\" does not hold, left out (",
                           "Kartenobjekte, die \"gp\" nicht enthaelt, ausgelassen (") +
                type + ")";
            for (long long k = 0; k < n; ++k) report.add(kind, k == 0 ? scrap : "");
        }
    }

private:
    // The line types whose records the plan file holds, as the drawing pass writes them.
    static bool heldLine(const std::string& type) {
        for (const char* held : {"pit", "wall", "chimney", "contour", "rock-border"}) {
            if (type.compare(0, std::strlen(held), held) == 0) return true;
        }
        return false;
    }

    void option(const std::string& name, const std::string& value) {
        if ((name == "visibility" && value == "off") || (name == "subtype" && value == "invisible")) {
            visible_ = false;
        }
    }

    void count(const std::string& type) {
        for (auto& [known, n] : counts_) {
            if (known == type) {
                ++n;
                return;
            }
        }
        counts_.emplace_back(type, 1);
    }

    std::string open_;  // the line or area being read, "" when none or one the plan holds
    bool visible_ = true;
    std::vector<std::pair<std::string, long long>> counts_;
};

// Fit ----------------------------------------------------------------------------------------

struct Transform {
    double scale = 1;
    double rotation = 0;  // radians, in the sense of bearings
    double shiftX = 0;
    double shiftY = 0;

    void apply(double& x, double& y) const { adjustxy(x, y, scale, rotation, shiftX, shiftY); }
};

// The transform that carries PA onto SA and PB onto SB; false when the row gives none.
bool fitTransform(const ScrapFit& f, Transform& out) {
    Transform t;
    t.rotation = winkeldifferenz(f.sa[0], f.sa[1], f.sb[0], f.sb[1], f.pa[0], f.pa[1], f.pb[0],
                                 f.pb[1]);
    double ax = f.pa[0], ay = f.pa[1], bx = f.pb[0], by = f.pb[1];
    adjustxy(ax, ay, 1, t.rotation, 0, 0);
    adjustxy(bx, by, 1, t.rotation, 0, 0);
    t.scale = pytagoras(f.sa[0] - f.sb[0], f.sa[1] - f.sb[1]) / pytagoras(ax - bx, ay - by);
    t.shiftX = f.sa[0] - ax * t.scale;
    t.shiftY = f.sa[1] - ay * t.scale;
    if (!std::isfinite(t.rotation) || !std::isfinite(t.scale) || t.scale == 0 ||
        !std::isfinite(t.shiftX) || !std::isfinite(t.shiftY)) {
        return false;
    }
    out = t;
    return true;
}

// The survey position of station row r on the axes of a level: east and north for the plan,
// developed distance and height for the extended section.
void surveyPosition(const StationRow& r, int etage, double* out) {
    out[0] = etage == 0 ? r[0] : r[3];
    out[1] = etage == 0 ? r[1] : r[2];
}

// Therion bends each scrap onto all of its stations after the best linear fit; the plan's fit
// carries A and B onto theirs and leaves the others where the drawing has them. Where that is
// more than half a metre off somewhere, the scrap is named with its largest offset, in whole
// centimetres, so that no rounding names a scrap whose stations sit where the fit puts them.
void nameStationsOff(const StationRow* st, const std::string* names,
                     const std::vector<int>& matched, const ScrapFit& f,
                     const ScrapOptions& options, ExchangeReport& report) {
    Transform t;
    if (!fitTransform(f, t)) return;
    double worst = 0;
    int at = -1;
    for (int k : matched) {
        double x = st[k][4], y = st[k][5], survey[2];
        t.apply(x, y);
        surveyPosition(st[k], f.etage, survey);
        const double offset = std::round(pytagoras(x - survey[0], y - survey[1]));
        if (std::isfinite(offset) && offset > worst) {
            worst = offset;
            at = k;
        }
    }
    if (worst <= 50) return;
    char metres[32];
    std::snprintf(metres, sizeof metres, "%.2f m", worst / 100);
    report.add(sprachtext("scraps fitted onto their two farthest stations with other stations "
                          "more than 0.5 m off (Therion bends the drawing onto every station), "
                          "the largest offset",
                          "Scraps, auf ihre zwei entferntesten Messpunkte eingepasst, mit anderen "
                          "Messpunkten mehr als 0.5 m daneben (Therion biegt die Zeichnung auf "
                          "jeden Messpunkt), die groesste Abweichung"),
               options.name + ": " + metres + sprachtext(" at ", " bei ") + names[at]);
}

// Every closed scrap gets its row: the table is the import's own and grows with the map, so no
// scrap of a large cave is left unfitted.
void closeScrap(StationRow* st, const std::string* names, std::vector<int>& matched,
                const ScrapOptions& options, const UnheldObjects& objects,
                std::vector<ScrapFit>& fits, ExchangeReport& report) {
    ScrapFit f{};
    f.etage = -1;
    const int etage = options.projection == Projection::Plan ? 0 : 100;
    double best = 0;
    std::sort(matched.begin(), matched.end());  // station-list order decides A and B
    if (options.refused.empty() && options.projection != Projection::Other) {
        for (int r : matched) {
            for (int s : matched) {
                const double d = etage == 0 ? pytagoras(st[r][0] - st[s][0], st[r][1] - st[s][1])
                                            : pytagoras(st[r][2] - st[s][2], st[r][3] - st[s][3]);
                if (!(d > best)) continue;
                surveyPosition(st[r], etage, f.sa);
                surveyPosition(st[s], etage, f.sb);
                f.pa[0] = st[r][4], f.pa[1] = st[r][5];
                f.pb[0] = st[s][4], f.pb[1] = st[s][5];
                f.etage = etage;
                best = d;
            }
        }
        // One station places the scrap with the scale and turn of its -scale option, as
        // Therion does: B is where one drawing unit along x lands.
        if (matched.size() == 1) {
            const StationRow& r = st[matched[0]];
            const double cm = 100 * options.metresPerUnit;
            const double turn = options.flipped() ? -options.turn : options.turn;
            surveyPosition(r, etage, f.sa);
            f.pa[0] = r[4], f.pa[1] = r[5];
            f.pb[0] = r[4] + 1, f.pb[1] = r[5];
            f.sb[0] = f.sa[0] + cm * std::cos(turn);
            f.sb[1] = f.sa[1] + cm * std::sin(turn);
            f.etage = etage;
        }
        // A row that gives no transform fits nothing: two scrap positions in one place give no
        // rotation and no scale.
        Transform t;
        if (f.etage != -1 && !fitTransform(f, t)) f.etage = -1;
    }
    if (!options.refused.empty()) {
        report.add(sprachtext("scrap options that Therion refuses (it stops with an error), the "
                              "scraps' lines and areas left out of \"gp\"",
                              "Scrap-Optionen, die Therion ablehnt (es bricht mit einem Fehler "
                              "ab), Linien und Flaechen der Scraps in \"gp\" ausgelassen"),
                   options.name + ": " + options.refused);
    } else if (options.projection == Projection::Other) {
        report.add(sprachtext("scraps in a projection that the plan has no level for (elevation, "
                              "none), left out of \"gp\"",
                              "Scraps in einer Projektion, fuer die der Plan keine Ebene hat "
                              "(elevation, none), in \"gp\" ausgelassen"),
                   options.name);
    } else if (f.etage == -1) {
        report.add(sprachtext("scraps that no surveyed station places (none found, or all at one "
                              "place), their lines and areas left out of \"gp\"",
                              "Scraps, die kein vermessener Punkt festlegt (keiner gefunden oder "
                              "alle an einer Stelle), ihre Linien und Flaechen in \"gp\" "
                              "ausgelassen"),
                   options.name);
    } else {
        if (matched.size() > 2) nameStationsOff(st, names, matched, f, options, report);
        objects.tell(options.name, report);
    }
    fits.push_back(f);
    for (int k : matched) st[k][6] = 0;
    matched.clear();
}

// Drawing pass -------------------------------------------------------------------------------

struct LineType {
    const char* therion;
    const char* record;
};

const LineType kLineTypes[] = {
    {"line pit", "ml 6"},     {"line wall", "ml 2"},         {"line chimney", "ml 5"},
    {"line contour", "ml 10"}, {"line rock-border", "mfill f_block"},
};

bool leadingNumbers(const char* line, double* v, int count) {
    const char* p = line;
    for (int i = 0; i < count; ++i) {
        if (!scanNumber(p, v[i])) return false;
    }
    return true;
}

constexpr int kCurvePoints = 8;

// One row of a Therion line: a point, or the end point of a Bézier segment from the row before.
struct Node {
    double x, y;
    bool curve;
    double c1x, c1y, c2x, c2y;
    bool hidden;  // the segment that ends here is invisible
};

// The line being read. Its records are written whole at its end, each header first: rows of
// its own never join the record written before it.
struct PendingLine {
    std::string type;  // record type; empty for a line that the plan does not take
    bool closed = false;
    bool reversed = false;
    bool invisible = false;  // the subtype in force for the segments that follow
    std::vector<Node> nodes;

    void add(double x, double y, bool curve, double c1x = 0, double c1y = 0, double c2x = 0,
             double c2y = 0) {
        nodes.push_back({x, y, curve, c1x, c1y, c2x, c2y, invisible});
    }
};

bool isOn(const std::string& value) { return value == "on"; }

// A line's options that change where it runs or whether Therion draws it, from its first line
// ("-close on") or from a row of its own ("close on"). Therion draws no line with visibility
// off; a subtype row changes the segments from the point before it on, and an invisible
// segment is not drawn.
void lineOption(const std::string& option, const std::string& value, PendingLine& l) {
    if (option == "close") l.closed = isOn(value);
    if (option == "reverse") l.reversed = isOn(value);
    if (option == "subtype") l.invisible = value == "invisible";
    if (option == "visibility" && value == "off") l.type.clear();
}

PendingLine lineStart(const char* line, const std::vector<std::string>& words) {
    PendingLine l;
    for (const LineType& t : kLineTypes) {
        if (startsWithNoCase(line, t.therion)) l.type = t.record;
    }
    if (words.size() > 1) {
        const size_t colon = words[1].find(':');
        if (colon != std::string::npos) lineOption("subtype", words[1].substr(colon + 1), l);
    }
    for (size_t i = 2; i + 1 < words.size(); ++i) {
        if (words[i].size() > 1 && words[i][0] == '-') {
            lineOption(words[i].substr(1), words[i + 1], l);
        }
    }
    return l;
}

struct LinePoint {
    double x, y;
    bool hiddenAfter;  // the segment to the next point is invisible
};

// The points of a line in scrap coordinates, Bézier segments as kCurvePoints points each, in the
// order Therion draws them. As Therion does, a closed line ends at its first point, which takes
// the place of its last one, and then a reversed line (or one of a flipped scrap) runs the other
// way round.
std::vector<LinePoint> linePoints(std::vector<Node> nodes, bool closed, bool reversed) {
    std::vector<LinePoint> out;
    if (nodes.empty()) return out;
    if (closed && nodes.size() > 1) {
        nodes.back().x = nodes.front().x;
        nodes.back().y = nodes.front().y;
    }
    out.push_back({nodes[0].x, nodes[0].y, nodes[0].hidden});
    for (size_t k = 1; k < nodes.size(); ++k) {
        const Node& n = nodes[k];
        out.back().hiddenAfter = n.hidden;
        if (!n.curve) {
            out.push_back({n.x, n.y, n.hidden});
            continue;
        }
        const double x0 = nodes[k - 1].x, y0 = nodes[k - 1].y;
        for (int i = 1; i <= kCurvePoints; ++i) {
            const double t = static_cast<double>(i) / kCurvePoints, u = 1 - t;
            const double a = u * u * u, b = 3 * t * u * u, c = 3 * t * t * u, d = t * t * t;
            out.push_back({a * x0 + b * n.c1x + c * n.c2x + d * n.x,
                           a * y0 + b * n.c1y + c * n.c2y + d * n.y, n.hidden});
        }
    }
    if (reversed) {
        std::reverse(out.begin(), out.end());
        // Each segment's flag goes with its new first point.
        for (size_t i = 0; i + 1 < out.size(); ++i) out[i].hiddenAfter = out[i + 1].hiddenAfter;
    }
    return out;
}

// A row whose point the transform carries beyond a double is passed over, like one whose
// numbers do not scan.
bool carried(const Transform& transform, double x, double y) {
    transform.apply(x, y);
    return finitePoint(x, y);
}

// Writes the line, if the plan takes it and the scrap it stands in is fitted: one record for
// each run of visible segments (a line of one point is one run unless it is invisible). A point
// that the transform carries beyond a double is passed over.
void writeLine(FILE* plan, PendingLine& l, const Transform& transform, int etage, bool flipped) {
    if (!l.type.empty() && etage != -1) {
        const std::vector<LinePoint> points = linePoints(l.nodes, l.closed, l.reversed != flipped);
        bool header = false;
        for (size_t i = 0; i < points.size(); ++i) {
            const bool before = i > 0 && !points[i - 1].hiddenAfter;
            const bool after = points.size() == 1 ? !points[i].hiddenAfter
                                                  : i + 1 < points.size() && !points[i].hiddenAfter;
            if (!before) header = false;
            if (!before && !after) continue;
            double x = points[i].x, y = points[i].y;
            transform.apply(x, y);
            if (!finitePoint(x, y)) continue;
            if (!header) writeRecordHeader(plan, l.type.c_str(), etage);
            header = true;
            writePoint(plan, x, y);
        }
    }
    l = PendingLine{};
}

}  // namespace

int getStationNames(StationRow* stationen, const std::string* stationsnamen, int n,
                    std::vector<ScrapFit>& fits, FILE* work, ExchangeReport& report) {
    std::unordered_map<std::string, int> byName;
    for (int i = n - 1; i >= 0; --i) {
        stationen[i][6] = 0;
        byName[stationsnamen[i]] = i;
    }
    std::vector<int> matched;
    SurveyPath survey(namespaceOffSurveys(work));
    // Once a scrap has started, every "endscrap" closes a row, and station points between an
    // "endscrap" and the next scrap start count for the next row.
    bool started = false;
    ScrapOptions options;
    UnheldObjects objects;
    MapJoins joins;
    std::string scrapId;
    std::vector<std::string> unknownStations;  // of the scrap being read
    fits.clear();
    char line[kLineBuffer];
    std::rewind(work);
    while (readlinefromfile(work, line) != -1) {
        const std::vector<std::string> words = therionWords(line);
        if (survey.follow(words) == SurveyPath::Event::Comment) continue;
        if (!survey.inCentreline() && inAnotherCase(words)) {
            report.add(sprachtext("map commands or types in a case that Therion does not take (it "
                                  "stops with an error)",
                                  "Kartenbefehle oder -typen in einer Schreibweise, die Therion "
                                  "nicht annimmt (es bricht mit einem Fehler ab)"),
                       line);
        }
        if (startsWithNoCase(line, "endscrap") && started) {
            objects.finish();
            closeScrap(stationen, stationsnamen, matched, options, objects, fits, report);
            objects.clear();
            // Therion stops at a reference to a station that no survey has; a station of a part
            // that nothing joins is not in the plan either. (The scraps of an option Therion
            // refuses and of another projection are named whole.)
            for (const std::string& station : unknownStations) {
                if (!options.refused.empty() || options.projection == Projection::Other) break;
                report.add(sprachtext("scrap stations that \"gp\" has no station for (Therion "
                                      "stops at one that no survey has), left out of the fit",
                                      "Scrap-Messpunkte, fuer die \"gp\" keinen Messpunkt hat "
                                      "(Therion bricht bei einem ab, den keine Vermessung hat), "
                                      "bei der Einpassung ausgelassen"),
                           options.name + ": " + station);
            }
            unknownStations.clear();
            Transform t;
            const MapJoins::Carry carry = [&t](double& x, double& y) {
                t.apply(x, y);
                return finitePoint(x, y);
            };
            const bool drawn = fits.back().etage != -1 && fitTransform(fits.back(), t);
            joins.endScrap(scrapId, drawn ? &carry : nullptr, survey);
        } else if (scrapStart(line)) {
            started = true;
            options = scrapOptions(words, survey.path());
            scrapId = words.size() > 1 ? words[1] : "";
            objects.clear();
        } else if (!words.empty() && words[0] == "join") {
            joins.join(words, survey);
        } else if (started) {
            objects.read(words);
            joins.read(words, options.flipX, options.flipY);
        }
        StationPoint p;
        if (!started || !stationPoint(line, options, p) || !finitePoint(p.x, p.y)) continue;
        const auto it = byName.find(survey.complete(p.name));
        if (it == byName.end()) {
            unknownStations.push_back(survey.complete(p.name));
            continue;
        }
        StationRow& row = stationen[it->second];
        row[4] = p.x;
        row[5] = p.y;
        if (row[6] == 0) matched.push_back(it->second);
        row[6] = 1;
    }
    joins.tell(report);
    return static_cast<int>(fits.size());
}

void drawingPass(FILE* work, FILE* plan, const ScrapFit* fits, int rows) {
    int etage = 0;
    Transform transform;
    ScrapOptions options;  // of the scrap in force; none before the first
    PendingLine pending;
    int counter = 0;
    SurveyPath survey;
    char line[kLineBuffer];
    std::rewind(work);
    while (readlinefromfile(work, line) != -1) {
        if (survey.follow(line) == SurveyPath::Event::Comment) continue;
        const std::vector<std::string> words = therionWords(line);
        if (words.empty()) continue;
        double v[6];
        StationPoint p;
        if (equalsNoCase(words[0], "line")) {
            writeLine(plan, pending, transform, etage, options.flipped());
            pending = lineStart(line, words);
        } else if (startsWithNoCase(line, "endline") || startsWithNoCase(line, "endscrap")) {
            writeLine(plan, pending, transform, etage, options.flipped());
        } else if (!pending.type.empty() && leadingNumbers(line, v, 6)) {
            flip(options, v[0], v[1]);
            flip(options, v[2], v[3]);
            flip(options, v[4], v[5]);
            // Therion starts a line whose first row is a curve row at that row's end point.
            if (carried(transform, v[0], v[1]) && carried(transform, v[2], v[3]) &&
                carried(transform, v[4], v[5])) {
                pending.add(v[4], v[5], !pending.nodes.empty(), v[0], v[1], v[2], v[3]);
            }
        } else if (!pending.type.empty() && leadingNumbers(line, v, 2)) {
            flip(options, v[0], v[1]);
            if (carried(transform, v[0], v[1])) pending.add(v[0], v[1], false);
        } else if (stationPoint(line, options, p)) {
            // Labels are written whatever the record state and the level: at level -1 with the
            // transform of the last fitted scrap.
            transform.apply(p.x, p.y);
            if (finitePoint(p.x, p.y)) {
                writeLabel(plan, etage, p.x, p.y, p.name.substr(0, p.name.find('@')));
            }
        } else if (!pending.type.empty() && words.size() > 1) {
            lineOption(words[0], words[1], pending);
        } else if (scrapStart(line)) {
            writeLine(plan, pending, transform, etage, options.flipped());
            options = scrapOptions(words, survey.path());
            if (counter < rows && fits[counter].etage > -1 &&
                fitTransform(fits[counter], transform)) {
                etage = fits[counter].etage;
            } else {
                etage = -1;
            }
            ++counter;
        }
    }
    writeLine(plan, pending, transform, etage, options.flipped());
}
