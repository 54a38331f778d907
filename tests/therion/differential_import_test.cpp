// The import judged by Therion on generated projects: each seed's project is run through therion
// (its database export) and through the import, and every station of the plan must stand where
// Therion puts it, relative to the plan's reference station. Where Therion adjusts what the plan
// does not (loops, more than one fix, scraps drawn off the survey) a difference passes when the
// import's message names it with a size at least as large; a message that names a difference
// that is not there fails.
//
// CI runs a few dozen seeds with the settings below. By hand:
//   SPEOLINE_DIFFERENTIAL_SEEDS=500 SPEOLINE_DIFFERENTIAL_FIRST=1000 [SPEOLINE_DIFFERENTIAL_ALL=1]
//   build/core_tests --gtest_filter='Seeds/DifferentialImport.*'
// (ALL turns on every construct, also those switched off for CI; KEEP=1 keeps every project,
// MEANT=1 lists the shots that Therion reads otherwise than the generator meant them.) A
// failing seed writes its project into differential-failures/seed-<n>/ of the working directory
// and prints it; ProjectGivenByHand below judges such a folder again once shrunk.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <map>
#include <regex>
#include <sstream>
#include <string>
#include <vector>

#include "app/language.h"
#include "tests/support/recording_dialoge.h"
#include "tests/support/temp_files.h"
#include "tests/support/therion_project_generator.h"
#include "tests/support/therion_run.h"
#include "tests/support/therion_stations.h"
#include "therion/import.h"

namespace {

namespace fs = std::filesystem;

// Therion's database gives each coordinate to 1 cm, rounded; the sheet keeps each generated
// shot to 0.01 m and 0.01 degree.
constexpr double kTolerance = 0.01 + 1e-6;  // m, per axis
// A label is written in whole centimetres besides.
constexpr double kLabelTolerance = 0.02;
// Therion morphs a scrap onto every station it names; the plan's two-point fit names a scrap
// whose stations it leaves farther off than this (a sketch's error up to it stays unnamed).
constexpr double kScrapOffsetNamed = 0.5;

// Constructs whose reading is still being mended are left out of the CI seeds until it lands.
TherionProjectSettings ciSettings() {
    TherionProjectSettings s;
    s.commandLikeNames = false;  // Fix, Data, ... as station names
    s.commaNames = false;        // station names with a comma
    s.groupUnderStationNames = false;  // whose stations Therion names without them
    s.depthchangeUnits = false;  // units depthchange <unit>
    s.factorCarryOver = false;   // a units line without factor after one with
    s.loop = 0;                  // loops, named with their misclosure
    s.secondFix = 0;             // a second fix, named with its distance
    s.sketchError = 0;           // scraps drawn off the survey, named with their offset
    s.mapObjects = 0;            // map objects that the plan file has no record for
    return s;
}

bool allConstructs() {
    const char* all = std::getenv("SPEOLINE_DIFFERENTIAL_ALL");
    return all != nullptr && std::string(all) == "1";
}

int environmentNumber(const char* name, int fallback) {
    const char* v = std::getenv(name);
    return v != nullptr && *v != '\0' ? std::atoi(v) : fallback;
}

struct Outcome {
    enum Kind { Held, FellShort, Refused } kind = Held;
    std::string cause;   // a class of fault, for the figures
    std::string detail;  // the first place where it shows
};

// What the message at the end of the import names, line by line ("- <kind>: <count> (...)").
struct Named {
    std::string line;
    double size = 0;  // the largest length in metres that the line gives, 0 without one
};

std::vector<std::string> reportLines(const std::vector<std::string>& texts) {
    std::vector<std::string> out;
    for (const std::string& text : texts) {
        std::istringstream lines(text);
        for (std::string line; std::getline(lines, line);) {
            if (line.rfind("- ", 0) == 0) out.push_back(line.substr(2));
        }
    }
    return out;
}

double largestMetres(const std::string& line) {
    static const std::regex metres(R"((\d+(?:\.\d+)?) ?m\b)");
    double best = 0;
    for (std::sregex_iterator m(line.begin(), line.end(), metres), end; m != end; ++m) {
        best = std::max(best, std::stod((*m)[1]));
    }
    return best;
}

bool mentions(const std::string& line, std::initializer_list<const char*> words) {
    return std::any_of(words.begin(), words.end(),
                       [&](const char* w) { return line.find(w) != std::string::npos; });
}
// Where Therion's cave parts from the plan's by its own adjustment: loops closed, fixes tied,
// scraps morphed onto their stations.
bool namesAdjustment(const std::string& line) {
    return mentions(line, {"loop", "misclosure", "fix"});
}
bool namesScrapOffset(const std::string& line) {
    return mentions(line, {"scrap"}) && mentions(line, {" off", "offset", "morph", "from where"});
}
bool namesMapObjects(const std::string& line) {
    return mentions(line, {"map object", "objects", "labels", "areas", "points", "lines"});
}

struct Label {
    std::string name;
    int level;
    double x, y;  // m
};

std::vector<Label> planLabels(const std::string& gp) {
    std::vector<Label> out;
    static const std::regex label(R"(textout mp (-?\d+) (-?\d+) (-?\d+) "([^"]*)\")");
    for (std::sregex_iterator m(gp.begin(), gp.end(), label), end; m != end; ++m) {
        out.push_back({(*m)[4], std::stoi((*m)[1]), std::stod((*m)[2]) / 100, std::stod((*m)[3]) / 100});
    }
    return out;
}

std::string metres(double v) {
    char buffer[32];
    std::snprintf(buffer, sizeof buffer, "%.3f m", v);
    return buffer;
}

Outcome judge(const GeneratedTherionProject& p, const std::string& dir) {
    for (const auto& [path, bytes] : p.files) {
        fs::create_directories(fs::path(dir + "/" + path).parent_path());
        writeFile(dir + "/" + path, bytes);
    }
    std::string output;
    if (runTherion(dir, p.config, output) != 0 || !fs::exists(dir + "/peer.sql")) {
        std::smatch m;
        const std::regex error("error -- [^\n]*");
        return {Outcome::Refused, "refused by therion",
                std::regex_search(output, m, error) ? m.str() : output.substr(0, 200)};
    }
    const std::string sql = readFile(dir + "/peer.sql");
    if (sql.find(", nan, ") != std::string::npos) {
        return {Outcome::Refused, "therion places a station at nan", ""};
    }
    const std::map<std::string, Position> therion = therionStations(sql);
    if (std::getenv("SPEOLINE_DIFFERENTIAL_MEANT") != nullptr) {
        // Each shot as the generator meant it against Therion's: where they part, the generator
        // wrote what it does not mean (and its scraps stand off the survey).
        for (const auto& shot : p.written) {
            if (!therion.count(shot.from) || !therion.count(shot.to)) continue;
            const Position& a = therion.at(shot.from);
            const Position& b = therion.at(shot.to);
            const auto& ma = p.meant.at(shot.from);
            const auto& mb = p.meant.at(shot.to);
            const double d = std::hypot(b.east - a.east - (mb[0] - ma[0]), b.north - a.north - (mb[1] - ma[1]),
                                        b.up - a.up - (mb[2] - ma[2]));
            if (d > 0.03) std::printf("written otherwise: %.3f m: %s\n", d, shot.line.c_str());
        }
    }

    sprache = 1;
    RecordingDialoge ui;
    ScopedRecordingDialoge reduction;  // a sheet without its method would warn here
    const std::string chosen = dir + "/" + p.chosen;
    const std::string caveDir = fs::path(chosen).parent_path().string();
    if (!therionImport(chosen, caveDir, ui)) {
        return {Outcome::FellShort, "import wrote no plan", ui.texts().empty() ? "" : ui.texts().front()};
    }
    if (!reduction.shown.empty()) return {Outcome::FellShort, "reduction warned", reduction.texts().front()};
    if (std::getenv("SPEOLINE_DIFFERENTIAL_PROJECT") != nullptr) {
        for (const std::string& t : ui.texts()) std::printf("--- message\n%s\n", t.c_str());
    }

    std::vector<Named> adjustments, offsets;
    for (const std::string& line : reportLines(ui.texts())) {
        if (namesAdjustment(line)) {
            adjustments.push_back({line, largestMetres(line)});
        } else if (namesScrapOffset(line)) {
            offsets.push_back({line, largestMetres(line)});
        } else if (!(p.mapObjects && namesMapObjects(line))) {
            // The kind of the line, without the station it names ("no shot joins to 0@a").
            const std::string kind = std::regex_replace(line.substr(0, line.rfind(": ")),
                                                        std::regex(R"( to \S+, left)"), " to the first, left");
            return {Outcome::FellShort, "message names what Therion reads: " + kind, line};
        }
    }
    double named = 0;
    for (const Named& n : adjustments) named = std::max(named, n.size);

    const std::string gp = readFile(caveDir + "/gp");
    std::string reference;
    const std::map<std::string, Position> plan = planStations(gp, reference);
    if (therion.count(reference) == 0) {
        return {Outcome::FellShort, "reference station unknown to therion", reference};
    }
    // Therion's database rounds the reference station too: its true place lies within half a
    // centimetre of the one given, and the median of all differences tells where.
    Position origin = therion.at(reference);
    {
        std::vector<double> ex, ny, uz;
        for (const auto& [name, g] : plan) {
            if (therion.count(name) == 0) continue;
            const Position& t = therion.at(name);
            ex.push_back(t.east - origin.east - g.east);
            ny.push_back(t.north - origin.north - g.north);
            uz.push_back(t.up - origin.up - g.up);
        }
        auto shift = [](std::vector<double>& v) {
            if (v.empty()) return 0.0;
            std::nth_element(v.begin(), v.begin() + v.size() / 2, v.end());
            return std::clamp(v[v.size() / 2], -0.005, 0.005);
        };
        origin.east += shift(ex);
        origin.north += shift(ny);
        origin.up += shift(uz);
    }
    double largest = 0;
    std::string worst;
    for (const auto& [name, t] : therion) {
        const auto found = plan.find(name);
        if (found == plan.end()) return {Outcome::FellShort, "station missing from the plan", name};
        const Position& g = found->second;
        const double dx = g.east - (t.east - origin.east), dy = g.north - (t.north - origin.north),
                     dz = g.up - (t.up - origin.up);
        const double axis = std::max({std::fabs(dx), std::fabs(dy), std::fabs(dz)});
        if (axis <= kTolerance) continue;
        if (std::getenv("SPEOLINE_DIFFERENTIAL_PROJECT") != nullptr) {
            std::printf("differs: %s by %.3f %.3f %.3f\n", name.c_str(), dx, dy, dz);
        }
        const double d = std::sqrt(dx * dx + dy * dy + dz * dz);
        if (d > largest) largest = d, worst = name;
    }
    for (const auto& [name, g] : plan) {
        if (therion.count(name) == 0) return {Outcome::FellShort, "station in the plan that therion lacks", name};
        (void)g;
    }
    if (largest > 0 && named + kTolerance < largest) {
        return {Outcome::FellShort,
                adjustments.empty() ? "station differs, not named" : "station differs by more than named",
                worst + " differs by " + metres(largest) + (adjustments.empty() ? "" : "; named: " + adjustments[0].line)};
    }
    // A named difference of which the plan shows nothing is a false alarm: Therion's adjustment
    // moves some station by at least half of what it corrects.
    for (const Named& n : adjustments) {
        if (n.size > 2 * largest + 2 * kTolerance) {
            return {Outcome::FellShort, "false alarm", n.line + "; largest difference " + metres(largest)};
        }
    }

    // The labels of the scraps: where Therion morphs each drawn station onto its survey station.
    const std::vector<Label> labels = planLabels(gp);
    size_t next = 0;
    double offset = 0;
    std::string offLabel;
    for (const GeneratedScrap& scrap : p.scraps) {
        for (const std::string& full : scrap.labels) {
            if (next >= labels.size()) return {Outcome::FellShort, "label missing", scrap.name + ": " + full};
            const Label& l = labels[next++];
            if (l.level != 0) return {Outcome::FellShort, "scrap not fitted", scrap.name + ": " + l.name};
            const Position& t = therion.at(full);
            const double d = std::hypot(l.x - (t.east - origin.east), l.y - (t.north - origin.north));
            if (d > kLabelTolerance && d > offset) offset = d, offLabel = scrap.name + ": " + full;
        }
    }
    double namedOffset = 0;
    for (const Named& n : offsets) namedOffset = std::max(namedOffset, n.size);
    if (offset > kScrapOffsetNamed && namedOffset + kLabelTolerance < offset) {
        return {Outcome::FellShort, offsets.empty() ? "scrap drawn off, not named" : "scrap off by more than named",
                offLabel + " stands " + metres(offset) + " from its station"};
    }
    for (const Named& n : offsets) {
        if (n.size > 2 * offset + 2 * kLabelTolerance) {
            return {Outcome::FellShort, "false alarm", n.line + "; largest label offset " + metres(offset)};
        }
    }
    return {};
}

// The figures of a run, told once at its end.
struct Figures {
    int generated = 0, refused = 0, held = 0;
    std::map<std::string, int> fellShort;
    std::map<std::string, int> refusals;
    std::map<std::string, int> constructs;
    ~Figures() {
        if (generated == 0) return;
        std::printf("differential import: %d generated, %d refused by therion, %d held, %d fell short\n",
                    generated, refused, held, generated - refused - held);
        for (const auto& [cause, n] : fellShort) std::printf("  fell short: %4d %s\n", n, cause.c_str());
        for (const auto& [cause, n] : refusals) std::printf("  refused:    %4d %s\n", n, cause.c_str());
        if (std::getenv("SPEOLINE_DIFFERENTIAL_CONSTRUCTS") != nullptr) {
            for (const auto& [c, n] : constructs) std::printf("  construct:  %4d %s\n", n, c.c_str());
        }
    }
};
Figures figures;

class DifferentialImport : public testing::TestWithParam<int> {};

TEST_P(DifferentialImport, StationsWhereTherionPutsThem) {
    if (const std::string why = therionUnavailable(); !why.empty()) GTEST_SKIP() << why;
    const int seed = GetParam();
    const TherionProjectSettings settings = allConstructs() ? TherionProjectSettings{} : ciSettings();
    const GeneratedTherionProject p = generateTherionProject(static_cast<uint64_t>(seed), settings);
    TempDir dir;
    const Outcome o = judge(p, dir.path());
    ++figures.generated;
    for (const std::string& c : p.constructs) ++figures.constructs[c];
    const std::string kept = "differential-failures/seed-" + std::to_string(seed);
    if (o.kind == Outcome::FellShort || std::getenv("SPEOLINE_DIFFERENTIAL_KEEP") != nullptr) {
        std::error_code ec;
        fs::remove_all(kept, ec);
        for (const auto& [path, bytes] : p.files) {
            fs::create_directories(fs::path(kept + "/" + path).parent_path(), ec);
            writeFile(kept + "/" + path, bytes);
        }
    }
    if (o.kind == Outcome::Refused) {
        ++figures.refused;
        ++figures.refusals[std::regex_replace(o.detail, std::regex(R"(^error -- \S+ \[\d+\] -- )"), "")];
        GTEST_SKIP() << "refused by therion: " << o.detail;
    }
    if (o.kind == Outcome::Held) {
        ++figures.held;
        return;
    }
    ++figures.fellShort[o.cause];
    ADD_FAILURE() << "seed " << seed << ": " << o.cause << ": " << o.detail << "\nproject (kept in "
                  << kept << ", chosen " << p.chosen << "):\n"
                  << p.listing();
}

// A project made or shrunk by hand, judged the same way: SPEOLINE_DIFFERENTIAL_PROJECT=<folder>
// with cave.thconfig (writing peer.sql) and SPEOLINE_DIFFERENTIAL_CHOSEN=<file> (cave.thconfig
// when not given). Prints the message and every station that differs.
TEST(DifferentialImport, ProjectGivenByHand) {
    const char* folder = std::getenv("SPEOLINE_DIFFERENTIAL_PROJECT");
    if (folder == nullptr) GTEST_SKIP() << "SPEOLINE_DIFFERENTIAL_PROJECT is not set";
    if (const std::string why = therionUnavailable(); !why.empty()) GTEST_SKIP() << why;
    GeneratedTherionProject p;
    for (const auto& entry : fs::recursive_directory_iterator(folder)) {
        if (!entry.is_regular_file()) continue;
        const std::string path = fs::relative(entry.path(), folder).generic_string();
        if (path == "gp" || path == "daten.txt" || path.find("therion") == 0 || path.find("peer") == 0) continue;
        p.files.emplace_back(path, readFile(entry.path().string()));
    }
    p.config = "cave.thconfig";
    const char* chosen = std::getenv("SPEOLINE_DIFFERENTIAL_CHOSEN");
    p.chosen = chosen != nullptr ? chosen : p.config;
    p.mapObjects = true;
    TempDir dir;
    const Outcome o = judge(p, dir.path());
    const std::string caveDir = fs::path(dir.path() + "/" + p.chosen).parent_path().string();
    std::printf("%s\n--- daten.txt\n%s\n", o.kind == Outcome::Held ? "held" : (o.cause + ": " + o.detail).c_str(),
                readFile(caveDir + "/daten.txt").c_str());
    // Each shot of the sheet against the two stations as Therion places them: where a shot was
    // read otherwise, its own vector differs.
    const std::map<std::string, Position> therion = therionStations(readFile(dir.path() + "/peer.sql"));
    std::istringstream sheet(readFile(caveDir + "/daten.txt"));
    for (std::string line; std::getline(sheet, line);) {
        std::istringstream words(line);
        std::string from, to;
        double length, clino, bearing;
        if (!(words >> from >> to >> length >> clino >> bearing) || !therion.count(from) || !therion.count(to)) continue;
        const Position& a = therion.at(from);
        const Position& b = therion.at(to);
        const double h = length * std::cos(clino * therion_generator::kPi / 180);
        const double dx = b.east - a.east - h * std::sin(bearing * therion_generator::kPi / 180),
                     dy = b.north - a.north - h * std::cos(bearing * therion_generator::kPi / 180),
                     dz = b.up - a.up - length * std::sin(clino * therion_generator::kPi / 180);
        if (std::max({std::fabs(dx), std::fabs(dy), std::fabs(dz)}) > 0.008) {
            std::printf("shot %s %s differs from Therion's by %.3f %.3f %.3f\n", from.c_str(), to.c_str(), dx, dy, dz);
        }
    }
    EXPECT_EQ(o.kind, Outcome::Held) << o.cause << ": " << o.detail;
}

INSTANTIATE_TEST_SUITE_P(Seeds, DifferentialImport,
                         testing::Range(environmentNumber("SPEOLINE_DIFFERENTIAL_FIRST", 1),
                                        environmentNumber("SPEOLINE_DIFFERENTIAL_FIRST", 1) +
                                            environmentNumber("SPEOLINE_DIFFERENTIAL_SEEDS", 36)),
                         [](const testing::TestParamInfo<int>& info) {
                             return "seed" + std::to_string(info.param);
                         });

}  // namespace
