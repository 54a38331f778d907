// The export and the round trip judged by the real therion: seeded survey sheets and plans are
// exported, processed by therion (both maps and its database), compared station by station with
// the program's reduction, then imported back into a fresh folder: every shot and every station
// must come back. A failing seed keeps its files in differential/<seed>/ of the working folder.
//
// By hand: SPEOLINE_DIFFERENTIAL_SEEDS=N runs N seeds from SPEOLINE_DIFFERENTIAL_FIRST_SEED (1)
// and prints the figures; SPEOLINE_DIFFERENTIAL_CONSTRUCTS=all (or "loops,splays,...") switches on
// constructs that the fixed seeds keep off ("locationBack": the import gives the header back);
// SPEOLINE_DIFFERENTIAL_SHRINK=1 also shrinks each failing sheet to the lines that still fail.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <functional>
#include <map>
#include <memory>
#include <regex>
#include <sstream>
#include <string>
#include <vector>

#include "app/language.h"
#include "survey3d/centreline.h"
#include "survey3d/line_reader.h"
#include "survey3d/sheet_format.h"
#include "survey3d/station_list.h"
#include "tests/support/plan_shapes.h"
#include "tests/support/recording_dialoge.h"
#include "tests/support/survey_sheet_generator.h"
#include "tests/support/temp_files.h"
#include "tests/support/text_mode.h"
#include "tests/support/therion_run.h"
#include "tests/support/therion_shapes.h"
#include "tests/support/therion_stations.h"
#include "therion/export.h"
#include "therion/import.h"

namespace {

namespace fs = std::filesystem;

// What the fixed seeds generate and check. A construct stays off here only while the fault it
// shows is not mended.
struct Settings {
    SheetConstructs on;
    bool location = true;       // therion puts the anchored station at the header's coordinates
    bool locationBack = true;   // the import gives the sheet its header again
    bool importNamesGaps = true;  // the import names loops and repeated shots where therion parts
    bool gapsBound = true;        // the sizes named are at least how far therion's stations part
    bool splaysBack = true;       // the import gives the splays back
};

Settings ciSettings() {
    Settings s;
    s.on.oneStationPlan = false;  // a scrap placed by one station is drawn 5 times its size
    s.on.shotsBetweenEquated = false;  // therion refuses a shot between stations an equate joins
    s.on.repeatedPlumbs = false;  // MetaPost stops on a plumb measured twice in a plan without drawing
    s.gapsBound = false;          // repeats and loops in a row part by more than each one named
    s.splaysBack = false;         // the import leaves splays out
    return s;
}

Settings settingsFromEnvironment() {
    Settings s = ciSettings();
    const char* list = std::getenv("SPEOLINE_DIFFERENTIAL_CONSTRUCTS");
    if (list == nullptr) return s;
    const std::string wanted = list;
    auto named = [&](const std::string& name) {
        return wanted == "all" || ("," + wanted + ",").find("," + name + ",") != std::string::npos;
    };
    for (const auto& [name, member] : sheetConstructNames()) {
        if (named(name)) s.on.*member = true;
    }
    if (named("location")) s.location = true;
    if (named("locationBack")) s.locationBack = true;
    if (named("importNamesGaps")) s.importNamesGaps = true;
    if (named("gapsBound")) s.gapsBound = true;
    if (named("splaysBack")) s.splaysBack = true;
    return s;
}

// Per coordinate: therion's database rounds to 1 cm, for each of the two stations compared.
constexpr double kTolerance = 0.0105;  // m

// A seed's result: every cause (one short phrase, counted) with its first difference; none when
// it held.
struct Outcome {
    std::vector<std::pair<std::string, std::string>> causes;
    bool refusedByTherion = false;

    bool held() const { return causes.empty(); }
    bool has(const std::string& cause) const {
        for (const auto& c : causes) {
            if (c.first == cause) return true;
        }
        return false;
    }
    Outcome& fell(const std::string& cause, const std::string& detail) {
        if (!has(cause)) causes.push_back({cause, detail});
        return *this;
    }
    std::string text() const {
        std::string out;
        for (const auto& [cause, detail] : causes) out += cause + ": " + detail + "\n";
        return out + note;
    }
    std::string note;  // where its files are kept, its smallest sheets
};

// The shots of a sheet as its reader takes them: names as written, readings adjusted for method
// and direction.
std::vector<Shot> sheetShots(const std::string& path) {
    std::vector<Shot> out;
    FILE* f = std::fopen(path.c_str(), "rb");
    if (f == nullptr) return out;
    char line[kLineBuffer];
    SheetState state;
    Shot shot;
    while (readlinefromfile(f, line) != -1) {
        if (interpretSheetLine(line, state, shot) != SheetLine::Shot) continue;
        if (state.messmethode == Messmethode::NichtAngegeben) state.messmethode = Messmethode::Sunto;
        adjustForMethod(state, shot);
        out.push_back(shot);
    }
    std::fclose(f);
    return out;
}

SheetState sheetHeader(const std::string& path) {
    SheetState state;
    FILE* f = std::fopen(path.c_str(), "rb");
    if (f == nullptr) return state;
    char line[kLineBuffer];
    Shot shot;
    while (readlinefromfile(f, line) != -1) interpretSheetLine(line, state, shot);
    std::fclose(f);
    return state;
}

Position vectorOf(const Shot& s) {
    constexpr double k = 3.141592653589793 / 180;
    return {std::cos(s.neigung * k) * std::sin(s.richtung * k) * s.laenge,
            std::cos(s.neigung * k) * std::cos(s.richtung * k) * s.laenge, std::sin(s.neigung * k) * s.laenge};
}

// The largest of the three coordinate differences: therion's database rounds each to 1 cm.
double distance(const Position& a, const Position& b) {
    return std::max({std::fabs(a.east - b.east), std::fabs(a.north - b.north), std::fabs(a.up - b.up)});
}

std::string text(const Position& p) {
    char out[120];
    std::snprintf(out, sizeof out, "(%.3f %.3f %.3f)", p.east, p.north, p.up);
    return out;
}

// The reduction's stations of the sheet in `dir` (m), under the names `rename` gives them, with
// their developed distance (m) into `developed`.
std::map<std::string, Position> reducedStations(const std::string& dir,
                                                const std::map<std::string, std::string>& rename,
                                                std::string& first, std::map<std::string, double>& developed) {
    std::unique_ptr<StationRow[]> rows(new StationRow[kMaxStations]());
    std::vector<std::string> names(kMaxStations);
    const int n = getGauss(dir, rows.get(), names.data());
    std::map<std::string, Position> out;
    for (int i = 0; i < n; ++i) {
        const auto r = rename.find(names[i]);
        const std::string name = rename.empty() ? names[i] : r == rename.end() ? "" : r->second;
        if (i == 0) first = name;
        if (name.empty()) continue;
        out[name] = {rows[i][0] / 100, rows[i][1] / 100, rows[i][2] / 100};
        developed[name] = rows[i][3] / 100;
    }
    return out;
}

// The first line or rock area of a projection that did not come back where it was: the plan's
// four levels (or the extended section's) come back on its first level, in the same order, each
// point in cm relative to the first station of the sheet, which stands at `origin` after the
// round trip.
std::string firstShapeMoved(const std::string& before, const std::string& after, bool extended,
                            const PlanPoint& origin) {
    // A line of fewer than two points draws nothing; the reader makes such lines of words that
    // begin with "ml" (a leg record of a station so named).
    auto drawn = [](const std::vector<PlanShape>& shapes, std::vector<PlanShape>& into) {
        for (const PlanShape& s : shapes) {
            if (s.points.size() >= 2) into.push_back(s);
        }
    };
    std::vector<PlanShape> want, got;
    for (const int level : kPlanLevels) {
        if (isExtendedLevel(level) == extended) drawn(planShapes(before, level), want);
    }
    drawn(planShapes(after, extended ? 100 : 0), got);
    const std::string projection = extended ? "extended section" : "plan";
    if (got.size() != want.size()) {
        return projection + ": " + std::to_string(want.size()) + " lines and areas, " +
               std::to_string(got.size()) + " came back";
    }
    constexpr double kCm = 2;  // whole centimetres both ways, and the fit
    for (std::size_t i = 0; i < want.size(); ++i) {
        std::vector<PlanPoint> points = got[i].points;
        // A rock area comes back closed, ending with its first point.
        if (want[i].kind == PlanClass::Rock && points.size() == want[i].points.size() + 1) points.pop_back();
        const std::string which = projection + " shape " + std::to_string(i + 1);
        if (got[i].kind != want[i].kind || points.size() != want[i].points.size()) {
            return which + ": another kind or number of points came back";
        }
        for (std::size_t k = 0; k < points.size(); ++k) {
            const double dx = points[k].x - origin.x - want[i].points[k].x;
            const double dy = points[k].y - origin.y - want[i].points[k].y;
            if (std::fabs(dx) > kCm || std::fabs(dy) > kCm) {
                char moved[160];
                std::snprintf(moved, sizeof moved, ": point %zu moved by %.0f %.0f cm", k + 1, dx, dy);
                return which + moved;
            }
        }
    }
    return "";
}

// The first station that is missing, extra or more than `allowed` away, each set relative to
// its own origin; the largest distance into `largest`.
std::string firstMisplaced(const std::map<std::string, Position>& want, const std::string& wantOrigin,
                           const std::map<std::string, Position>& got, const std::string& gotOrigin,
                           double allowed, double& largest) {
    largest = 0;
    if (!want.count(wantOrigin)) return "no station " + wantOrigin + " to start from";
    if (!got.count(gotOrigin)) return gotOrigin + " is missing";
    const Position w0 = want.at(wantOrigin), g0 = got.at(gotOrigin);
    std::string first;
    for (const auto& [name, w] : want) {
        const auto g = got.find(name);
        if (g == got.end()) {
            if (first.empty()) first = name + " is missing";
            continue;
        }
        const Position a{w.east - w0.east, w.north - w0.north, w.up - w0.up};
        const Position b{g->second.east - g0.east, g->second.north - g0.north, g->second.up - g0.up};
        const double d = distance(a, b);
        if (d > largest) largest = d;
        if (d > allowed && first.empty()) first = name + " at " + text(b) + ", expected " + text(a);
    }
    for (const auto& [name, g] : got) {
        if (!want.count(name) && first.empty()) first = name + " is one station too many";
    }
    return first;
}

bool mentionsAdjustment(const std::string& message) {
    static const std::regex words("loop|measured again|Schleife|wiederholt", std::regex::icase);
    return std::regex_search(message, words);
}

// The largest size in metres that a line on loops or repeated shots names, -1 without one.
double namedMisclosure(const std::string& message) {
    double largest = -1;
    std::istringstream lines(message);
    static const std::regex metres(R"(([0-9]+(\.[0-9]+)?) ?m\b)");
    for (std::string line; std::getline(lines, line);) {
        if (!mentionsAdjustment(line)) continue;
        for (std::sregex_iterator m(line.begin(), line.end(), metres), end; m != end; ++m) {
            largest = std::max(largest, std::stod((*m)[1]));
        }
    }
    return largest;
}

std::string allShown(const RecordingDialoge& ui) {
    std::string all;
    for (const auto& s : ui.shown) all += s.text + "\n";
    return all;
}

// Every shot the export wrote must come back from the import: the same stations under the names
// that therion gives them, the same vector within the rounding of the readings.
std::string firstShotNotBack(const std::vector<Shot>& sheet, const CentrelineOutcome& exported,
                             const std::vector<Shot>& imported, bool splays) {
    std::multimap<std::pair<std::string, std::string>, std::size_t> back;
    for (std::size_t i = 0; i < imported.size(); ++i) back.insert({{imported[i].von, imported[i].nach}, i});
    auto therionName = [&](const std::string& name) {
        const auto found = exported.index.find(name);
        return name == "-" ? name : found == exported.index.end() ? "" : exported.stations[found->second].therion;
    };
    for (const Shot& s : sheet) {
        if ((!splays && s.nach == "-") || s.von == s.nach || !std::isfinite(s.laenge + s.neigung + s.richtung)) {
            continue;
        }
        const std::pair<std::string, std::string> key{therionName(s.von), therionName(s.nach)};
        if (key.first.empty() || key.second.empty()) return "the export lost the shot " + s.von + " " + s.nach;
        const Position want = vectorOf(s);
        auto best = back.end();
        for (auto [b, e] = back.equal_range(key); b != e; ++b) {
            if (best == back.end() || distance(vectorOf(imported[b->second]), want) <
                                          distance(vectorOf(imported[best->second]), want)) {
                best = b;
            }
        }
        const double allowed = 0.01 + s.laenge * 0.002;
        if (best == back.end() || distance(vectorOf(imported[best->second]), want) > allowed) {
            std::string was = best == back.end() ? "none" : text(vectorOf(imported[best->second]));
            return "shot " + s.von + " " + s.nach + " (" + key.first + " " + key.second + ") " + text(want) +
                   " came back as " + was;
        }
        back.erase(best);
    }
    if (!back.empty()) {
        const Shot& extra = imported[back.begin()->second];
        return "the import made a shot " + extra.von + " " + extra.nach + " that the sheet has not";
    }
    return "";
}

const char* therionType(PlanClass kind) {
    switch (kind) {
        case PlanClass::Contour: return "contour";
        case PlanClass::Wall: return "wall";
        case PlanClass::Pit: return "pit";
        case PlanClass::Chimney: return "chimney";
        case PlanClass::Rock: break;
    }
    return "rock-border";
}

// The first line or rock area of the plan's levels that therion does not draw where the plan
// has it (m from the first station, which therion puts at `origin`), or a line therion draws
// that the plan has not. The scraps' stations stand where the reduction puts them, so therion's
// fit of the scraps changes nothing but the centimetres.
std::string firstLineNotAsTherion(const std::string& gp, const std::string& map, const Position& origin) {
    constexpr double kFit = 0.03;  // m
    std::vector<TherionLine> drawn;
    for (TherionLine& l : therionLines(readFile(map + "/lines2d.shp"), readFile(map + "/lines2d.dbf"))) {
        if (l.fields["_TYPE"] != "centerline" && l.fields["_SUBTYPE"] != "invisible") drawn.push_back(l);
    }
    std::vector<char> used(drawn.size(), 0);
    for (const int level : kPlanLevels) {
        if (isExtendedLevel(level)) continue;
        for (const PlanShape& s : planShapes(gp, level)) {
            if (s.points.size() < 2) continue;
            std::vector<PlanPoint> want = s.points;
            if (s.kind == PlanClass::Rock) want.push_back(want.front());
            bool found = false;
            for (std::size_t i = 0; i < drawn.size() && !found; ++i) {
                if (used[i] || drawn[i].fields["_TYPE"] != therionType(s.kind) ||
                    drawn[i].points.size() != want.size()) {
                    continue;
                }
                found = true;
                for (std::size_t k = 0; k < want.size() && found; ++k) {
                    found = std::fabs(drawn[i].points[k].first - origin.east - want[k].x / 100) <= kFit &&
                            std::fabs(drawn[i].points[k].second - origin.north - want[k].y / 100) <= kFit;
                }
                used[i] = found;
            }
            if (found) continue;
            char where[200];
            std::snprintf(where, sizeof where, " of level %d with %zu points from (%.2f %.2f) m", level,
                          s.points.size(), s.points[0].x / 100, s.points[0].y / 100);
            std::string near;
            for (const TherionLine& l : drawn) {
                if (l.fields.at("_TYPE") == therionType(s.kind) && !l.points.empty() && near.empty()) {
                    char first[120];
                    std::snprintf(first, sizeof first, "; therion's first %s starts at (%.2f %.2f)",
                                  therionType(s.kind), l.points[0].first - origin.east,
                                  l.points[0].second - origin.north);
                    near = first;
                }
            }
            return std::string(therionType(s.kind)) + where + " is not drawn so by therion" + near;
        }
    }
    for (std::size_t i = 0; i < drawn.size(); ++i) {
        if (!used[i]) return "therion draws a " + drawn[i].fields["_TYPE"] + " that the plan has not";
    }
    return "";
}

// True when the import gives the shots that the export wrote in the sheet's order.
bool inSameOrder(const std::vector<Shot>& sheet, const CentrelineOutcome& exported, const std::vector<Shot>& imported) {
    std::size_t next = 0;
    for (const Shot& s : sheet) {
        const auto from = exported.index.find(s.von), to = exported.index.find(s.nach);
        if (s.von == s.nach || from == exported.index.end() || (to == exported.index.end() && s.nach != "-")) continue;
        // A splay is a row of the sheet too: it can list its station first.
        const std::string& end = s.nach == "-" ? s.nach : exported.stations[to->second].therion;
        if (next >= imported.size() || imported[next].von != exported.stations[from->second].therion ||
            imported[next].nach != end) {
            return false;
        }
        ++next;
    }
    return next == imported.size();
}

std::string planPdf(bool extended) {
    if (sprache == 1) return extended ? "speoline2therion-longitudinal.pdf" : "speoline2therion-projection.pdf";
    return extended ? "speoline2therion-abwicklung.pdf" : "speoline2therion-grundriss.pdf";
}

void keep(const std::string& from, const fs::path& to) {
    std::error_code ec;
    fs::create_directories(to, ec);
    for (const auto& e : fs::directory_iterator(from, ec)) {
        if (e.path().extension() != ".pdf") fs::copy(e.path(), to / e.path().filename(), fs::copy_options::overwrite_existing, ec);
    }
}

Outcome exchange(const std::string& cave, const std::string& back, const GeneratedSheet& sheet,
                 const Settings& settings) {
    Outcome o;
    ScopedRecordingDialoge reader;  // the reader's warning on a sheet without method
    RecordingDialoge ui;
    const bool written = therionExport(cave, ui);
    const std::string said = allShown(ui);
    writeFile(cave + "/messages.txt", said + allShown(reader));
    if (!written) return o.fell("export refused", said);
    const CentrelineOutcome exported = centrelineOutcome();
    if (ui.shown.empty() || ui.shown.back().caption == kMessageCaption) o.fell("export said no success", said);

    // One run makes both maps and the database: the configuration with the export added.
    writeFile(cave + "/check.thconfig", readTextFile(cave + "/speoline2therion.thconfig") +
                                            "\nexport database -o check.sql\n"
                                            "export map -proj plan -fmt esri -o check-map\n");
    std::string output;
    const int status = runTherion(cave, "check.thconfig", output);
    if (status != 0) {
        // therion's own error line, not its "average loop error".
        std::smatch error;
        const std::regex first("[^\n]*error --[^\n]*");
        o.refusedByTherion = true;
        return o.fell("therion refused the export",
                      std::regex_search(output, error, first) ? error.str() : output.substr(0, 400));
    }
    for (bool extended : {false, true}) {
        if (!fs::is_regular_file(cave + "/" + planPdf(extended))) {
            o.refusedByTherion = true;
            return o.fell("therion made no " + planPdf(extended), output.substr(0, 400));
        }
    }

    std::map<std::string, std::string> rename;
    for (const CentrelineStation& s : exported.stations) rename[s.name] = s.therion;
    std::string first;
    std::map<std::string, double> developed;
    const std::map<std::string, Position> reduced = reducedStations(cave, rename, first, developed);
    const std::string sql = readFile(cave + "/check.sql");
    const std::map<std::string, Position> therion = therionStations(sql);
    const bool adjusted = sheet.loops > 0 || sheet.repeatedShots > 0;
    if (!adjusted && mentionsAdjustment(said)) o.fell("false alarm of the export", said);
    double largest = 0;
    std::string misplaced = firstMisplaced(reduced, first, therion, first, kTolerance, largest);
    const bool parted = largest > kTolerance;
    if (!misplaced.empty() && parted) {
        const double named = namedMisclosure(said);
        if (!adjusted || named < 0) o.fell("therion places a station elsewhere, unnamed", misplaced);
        if (settings.gapsBound && named + kTolerance < largest) {
            o.fell("the export names a smaller difference than therion's",
                           misplaced + "; named " + std::to_string(named) + " m, largest " + std::to_string(largest));
        }
        misplaced = firstMisplaced(reduced, first, therion, first, 1e9, largest);
    }
    if (!misplaced.empty()) o.fell("the export's stations are not therion's", misplaced);
    // Where therion's stations part from the plan's, it bends the scraps onto its own.
    if (const std::string line =
            parted || !therion.count(first) ? ""
                                            : firstLineNotAsTherion(cave + "/gp", cave + "/check-map", therion.at(first));
        !line.empty()) {
        o.fell("therion draws the plan otherwise", line);
    }
    if (settings.location && sheet.header && therion.count(first)) {
        const Position& at = therion.at(first);
        const Position want{sheet.location[0], sheet.location[1], sheet.location[2]};
        if (distance(at, want) > kTolerance) {
            o.fell("the header's location does not reach therion",
                           first + " at " + text(at) + ", header " + text(want));
        }
    }

    // Back: the exported files alone, imported in a folder of their own.
    for (const char* f : {"speoline2therion.thconfig", "speoline2therion.th", "speoline2therion.th2"}) {
        fs::copy_file(cave + "/" + f, back + "/" + f);
    }
    RecordingDialoge importUi;
    const bool imported = therionImport(back + "/speoline2therion.thconfig", back, importUi);
    const std::string importSaid = allShown(importUi);
    writeFile(back + "/messages.txt", importSaid);
    if (!imported) return o.fell("import failed", importSaid);
    if (!adjusted && mentionsAdjustment(importSaid)) o.fell("false alarm of the import", importSaid);
    const std::string notBack =
        firstShotNotBack(sheetShots(cave + "/daten.txt"), exported, sheetShots(back + "/daten.txt"), settings.splaysBack);
    if (!notBack.empty()) o.fell("a shot did not come back", notBack);
    std::string firstBack;
    std::map<std::string, double> developedBack;
    const std::map<std::string, Position> returned = reducedStations(back, {}, firstBack, developedBack);
    misplaced = firstMisplaced(reduced, first, returned, first, kTolerance, largest);
    if (!misplaced.empty() && largest > kTolerance) {
        if (!adjusted) o.fell("a station came back elsewhere", misplaced);
        // The import's plan places each station from one shot, in an order of its own: where it
        // parts from therion's stations, the import must say so.
        double fromTherion = 0;
        const std::string apart = firstMisplaced(therion, first, returned, first, kTolerance, fromTherion);
        const double named = namedMisclosure(importSaid);
        if (settings.importNamesGaps && fromTherion > kTolerance &&
            (named < 0 || (settings.gapsBound && named + kTolerance < fromTherion))) {
            o.fell("the import does not name where its plan parts from therion", apart);
        }
        misplaced = firstMisplaced(reduced, first, returned, first, 1e9, largest);
    }
    if (!misplaced.empty()) o.fell("the stations that came back are not the sheet's", misplaced);
    // The developed distance follows the order of the shots, which survey blocks may change.
    const bool sameOrder = firstBack == first &&
                           inSameOrder(sheetShots(cave + "/daten.txt"), exported, sheetShots(back + "/daten.txt"));
    for (const auto& [name, d] : developed) {
        const double now = developedBack[name] - developedBack[first];
        if (sameOrder && std::fabs(now - d) > kTolerance) {
            o.fell("a developed distance changed in the round trip",
                           name + ": " + std::to_string(now) + " m, was " + std::to_string(d) + " m");
        }
    }
    if (!adjusted && returned.count(first)) {
        const Position& at = returned.at(first);
        for (const bool extended : {false, true}) {
            if (extended && !sameOrder) continue;
            const PlanPoint origin = extended ? PlanPoint{developedBack[first] * 100, at.up * 100}
                                              : PlanPoint{at.east * 100, at.north * 100};
            const std::string moved = firstShapeMoved(cave + "/gp", back + "/gp", extended, origin);
            if (!moved.empty()) o.fell("a drawing came back elsewhere", moved);
        }
    }
    // The new sheet anchors its own first station: its header must be where therion puts it.
    if (settings.locationBack && sheet.header && therion.count(firstBack)) {
        const SheetState b = sheetHeader(back + "/daten.txt");
        const Position header{b.rechtswert, b.hochwert, b.hoehe};
        const double off = distance(header, therion.at(firstBack));
        if (off > kTolerance && (!adjusted || off > namedMisclosure(importSaid) + kTolerance)) {
            o.fell("the header's location did not come back",
                   firstBack + " at " + text(header) + ", therion has " + text(therion.at(firstBack)));
        }
    }
    return o;
}

// Exchanges a sheet and a plan in folders of their own; keeps their files in `kept` when it falls short.
Outcome exchangeCave(const GeneratedSheet& sheet, const std::string& gp, const Settings& settings,
                     const fs::path& kept) {
    TempDir cave, back;
    writeFile(cave / "daten.txt", sheet.text);
    writeFile(cave / "gp", gp);
    Outcome outcome = exchange(cave.path(), back.path(), sheet, settings);
    if (!outcome.held()) {
        std::error_code ec;
        fs::remove_all(kept, ec);
        keep(cave.path(), kept / "cave");
        keep(back.path(), kept / "back");
        outcome.note = "(files in " + kept.string() + ")\n";
    }
    return outcome;
}

std::vector<std::string> linesOf(const std::string& text) {
    std::vector<std::string> out;
    std::istringstream in(text);
    for (std::string line; std::getline(in, line);) out.push_back(line);
    return out;
}

std::string joined(const std::vector<std::string>& lines) {
    std::string out;
    for (const std::string& l : lines) out += l + "\n";
    return out;
}

// Leaves out one line of `text` at a time for as long as `stillFails` holds without it.
std::string shrunk(const std::string& text, const std::function<bool(const std::string&)>& stillFails) {
    std::vector<std::string> lines = linesOf(text);
    for (bool smaller = true; smaller;) {
        smaller = false;
        for (std::size_t i = lines.size(); i-- > 0;) {
            std::vector<std::string> without = lines;
            without.erase(without.begin() + static_cast<std::ptrdiff_t>(i));
            if (stillFails(joined(without))) {
                lines = without;
                smaller = true;
            }
        }
    }
    return joined(lines);
}

// The smallest sheet and plan that still fall short for `cause`, kept in `kept`.
std::string shrinkCave(GeneratedSheet sheet, std::string gp, const Settings& settings, const std::string& cause,
                       const fs::path& kept) {
    const fs::path scratch = kept.string() + "-try";
    auto fails = [&](const std::string& text, const std::string& plan) {
        GeneratedSheet s = sheet;
        s.text = text;
        return exchangeCave(s, plan, settings, scratch).has(cause);
    };
    if (fails(sheet.text, "")) gp.clear();
    sheet.text = shrunk(sheet.text, [&](const std::string& t) { return fails(t, gp); });
    gp = shrunk(gp, [&](const std::string& g) { return fails(sheet.text, g); });
    std::error_code ec;
    fs::remove_all(scratch, ec);
    exchangeCave(sheet, gp, settings, kept);
    return "smallest sheet for \"" + cause + "\" (in " + kept.string() + "):\n" + sheet.text + "gp:\n" + gp;
}

// Generates the cave of `seed` and exchanges it; a seed that falls short keeps its files beside
// the build, and shrinks the sheet for each cause in `shrink`.
Outcome runSeed(std::uint32_t seed, const Settings& settings, const std::vector<std::string>& shrink = {}) {
    const int language = sprache;
    sprache = seed % 3 == 0 ? 0 : 1;
    const GeneratedSheet sheet = generateSheet(seed, settings.on);
    std::string gp;
    {
        TempDir cave;
        writeFile(cave / "daten.txt", sheet.text);
        std::unique_ptr<StationRow[]> rows(new StationRow[kMaxStations]());
        std::vector<std::string> names(kMaxStations);
        ScopedRecordingDialoge quiet;
        const int n = getGauss(cave.path(), rows.get(), names.data());
        gp = generatePlan(seed, rows.get(), names.data(), n, settings.on);
    }
    const fs::path kept = fs::current_path() / "differential" / std::to_string(seed);
    Outcome outcome = exchangeCave(sheet, gp, settings, kept);
    for (std::size_t i = 0; i < shrink.size(); ++i) {
        if (!outcome.has(shrink[i])) continue;
        outcome.note += shrinkCave(sheet, gp, settings, shrink[i], kept.string() + "-shrunk" + std::to_string(i));
    }
    sprache = language;
    return outcome;
}

class DifferentialSeed : public testing::TestWithParam<int> {};

TEST_P(DifferentialSeed, exportAndRoundTripHold) {
    if (const std::string why = therionUnavailable(); !why.empty()) GTEST_SKIP() << why;
    const Outcome o = runSeed(static_cast<std::uint32_t>(GetParam()), ciSettings());
    EXPECT_TRUE(o.held()) << o.text();
}

INSTANTIATE_TEST_SUITE_P(Seeds, DifferentialSeed, testing::Range(1, 33));

// The long run by hand, with its figures.
TEST(DifferentialRun, manySeeds) {
    const char* count = std::getenv("SPEOLINE_DIFFERENTIAL_SEEDS");
    if (count == nullptr) GTEST_SKIP() << "set SPEOLINE_DIFFERENTIAL_SEEDS=N to run N seeds";
    if (const std::string why = therionUnavailable(); !why.empty()) GTEST_SKIP() << why;
    const char* start = std::getenv("SPEOLINE_DIFFERENTIAL_FIRST_SEED");
    const std::uint32_t first = start ? static_cast<std::uint32_t>(std::stoul(start)) : 1;
    const Settings settings = settingsFromEnvironment();
    int held = 0, refused = 0;
    std::map<std::string, std::vector<std::uint32_t>> causes;
    const bool shrink = std::getenv("SPEOLINE_DIFFERENTIAL_SHRINK") != nullptr;
    const int n = std::atoi(count);
    for (int i = 0; i < n; ++i) {
        const std::uint32_t seed = first + static_cast<std::uint32_t>(i);
        // The first seed of each cause is shrunk; the others only counted.
        std::vector<std::string> unseen;
        if (shrink) {
            const Outcome plain = runSeed(seed, settings);
            for (const auto& c : plain.causes) {
                if (!causes.count(c.first)) unseen.push_back(c.first);
            }
        }
        const Outcome o = runSeed(seed, settings, unseen);
        if (o.held()) {
            ++held;
            continue;
        }
        if (o.refusedByTherion) ++refused;
        for (const auto& c : o.causes) causes[c.first].push_back(seed);
        std::printf("seed %u:\n%s", seed, o.text().c_str());
    }
    std::printf("generated %d, refused by therion %d, held %d, fell short %d (a seed may fall short for several causes)\n",
                n, refused, held, n - held);
    for (const auto& [cause, seeds] : causes) {
        std::printf("  %s: %zu (seeds", cause.c_str(), seeds.size());
        for (std::size_t k = 0; k < seeds.size() && k < 12; ++k) std::printf(" %u", seeds[k]);
        std::printf("%s)\n", seeds.size() > 12 ? " ..." : "");
    }
    EXPECT_EQ(held, n);
}

}  // namespace
