// The import against Therion itself: each project of tests/fixtures/therion/peer is processed by
// the real therion, whose SQL export holds its station coordinates, and imported; every station
// of the plan file must lie where Therion puts it. The projects are loop-free, since the sheet's
// raw reduction closes no loop.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <map>
#include <sstream>
#include <string>
#include <vector>

#include "app/language.h"
#include "tests/support/recording_dialoge.h"
#include "tests/support/temp_files.h"
#include "tests/support/therion_run.h"
#include "tests/support/therion_shapes.h"
#include "tests/support/therion_stations.h"
#include "therion/import.h"

namespace {

namespace fs = std::filesystem;

const std::string kProjects = SPEOLINE_SOURCE_DIR "/tests/fixtures/therion/peer";

// The sheet keeps each shot to 1 cm and 0.01 degree, Therion's export to 1 cm.
constexpr double kTolerance = 0.03;  // m

struct Project {
    const char* name;
    const char* chosen;  // the file the surveyor chooses for the import
    bool hasConfig;      // chosen is a thconfig of its own, with the database export
    size_t stations;
    // Its scraps are drawn true to the survey, so that Therion's fit and warping move nothing:
    // every line of the plan must then run where Therion draws it.
    bool linesAsTherion = false;
    // The one message the import must show, in English; none when nullptr.
    const char* message = nullptr;
    // How far Therion's adjusted stations may lie from the plan's, as the message says (m).
    double parts = 0;
    // The project fixes a station: the header of daten.txt gives the easting, northing and
    // altitude of the sheet's first station where Therion puts it.
    bool located = false;
};


void PrintTo(const Project& p, std::ostream* os) { *os << p.name; }

class PeerImport : public testing::TestWithParam<Project> {};

using Points = std::vector<std::pair<double, double>>;

double distanceToSegment(std::pair<double, double> p, std::pair<double, double> a,
                         std::pair<double, double> b) {
    const double dx = b.first - a.first, dy = b.second - a.second, d2 = dx * dx + dy * dy;
    double t = d2 == 0 ? 0 : ((p.first - a.first) * dx + (p.second - a.second) * dy) / d2;
    t = std::clamp(t, 0.0, 1.0);
    return std::hypot(p.first - a.first - t * dx, p.second - a.second - t * dy);
}

// `line` starts and ends where `drawn` does, and each of its points lies on `drawn`.
bool runsAlong(const Points& line, const Points& drawn, double tolerance) {
    auto near = [&](std::pair<double, double> a, std::pair<double, double> b) {
        return std::hypot(a.first - b.first, a.second - b.second) <= tolerance;
    };
    if (line.empty() || drawn.empty() || !near(line.front(), drawn.front()) ||
        !near(line.back(), drawn.back())) {
        return false;
    }
    for (const auto& p : line) {
        double best = distanceToSegment(p, drawn[0], drawn[0]);
        for (size_t i = 1; i < drawn.size(); ++i) {
            best = std::min(best, distanceToSegment(p, drawn[i - 1], drawn[i]));
        }
        if (best > tolerance) return false;
    }
    return true;
}

// The plan's line and area records of the plan level as Therion's line types, in metres.
std::vector<std::pair<std::string, Points>> planLines(const std::string& gp) {
    const std::map<std::string, std::string> types = {
        {"ml 2", "wall"},       {"ml 6", "pit"},
        {"ml 5", "chimney"},    {"ml 10", "contour"},
        {"mfill f_block", "rock-border"},
    };
    std::vector<std::pair<std::string, Points>> out;
    std::istringstream lines(gp);
    for (std::string line; std::getline(lines, line);) {
        std::istringstream words(line);
        std::string record, type;
        int level;
        if (!(words >> record >> type >> level) || level != 0) continue;
        const auto t = types.find(record + " " + type);
        if (t == types.end()) continue;
        Points points;
        char open, close;
        double x, y;
        while (words >> open >> x >> y >> close) points.emplace_back(x / 100, y / 100);
        out.emplace_back(t->second, points);
    }
    return out;
}

// Every line and area record of the plan level runs along one line that Therion draws in the
// plan, of the same type, and every such line of Therion's has its record.
void expectLinesAsTherion(const std::string& gp, const std::string& dir, const Position& origin) {
    std::vector<TherionLine> drawn;
    for (TherionLine& l : therionLines(readFile(dir + "/peer-map/lines2d.shp"),
                                       readFile(dir + "/peer-map/lines2d.dbf"))) {
        const std::string& type = l.fields["_TYPE"];
        if (type == "centerline" || l.fields["_SUBTYPE"] == "invisible") continue;
        for (auto& p : l.points) p = {p.first - origin.east, p.second - origin.north};
        drawn.push_back(l);
    }
    const auto records = planLines(gp);
    EXPECT_EQ(records.size(), drawn.size());
    std::vector<bool> used(drawn.size());
    for (const auto& [type, points] : records) {
        bool found = false;
        for (size_t i = 0; i < drawn.size() && !found; ++i) {
            if (used[i] || drawn[i].fields["_TYPE"] != type) continue;
            found = used[i] = runsAlong(points, drawn[i].points, kTolerance);
        }
        EXPECT_TRUE(found) << type << " record with " << points.size() << " points from ("
                           << points.front().first << ", " << points.front().second
                           << ") is not drawn so by Therion";
    }
}

TEST_P(PeerImport, EveryStationWhereTherionPutsIt) {
    if (const std::string why = therionUnavailable(); !why.empty()) GTEST_SKIP() << why;
    const Project& p = GetParam();
    sprache = 1;
    TempDir dir;
    fs::copy(kProjects + "/" + p.name, dir.path(), fs::copy_options::recursive);
    std::string config = p.chosen;
    if (!p.hasConfig) {
        config = "peer.thconfig";
        writeFile(dir / config, "source " + std::string(p.chosen) + "\nexport database -o peer.sql\n");
    }
    if (p.linesAsTherion) {
        writeFile(dir / config,
                  readFile(dir / config) + "export map -proj plan -fmt esri -o peer-map\n");
    }
    std::string output;
    ASSERT_EQ(runTherion(dir.path(), config, output), 0) << output;
    const std::map<std::string, Position> expected = therionStations(readFile(dir / "peer.sql"));
    ASSERT_EQ(expected.size(), p.stations) << readFile(dir / "peer.sql");

    RecordingDialoge ui;
    ScopedRecordingDialoge reduction;  // a sheet without its method would warn here
    ASSERT_TRUE(therionImport(dir / p.chosen, dir.path(), ui));
    if (p.message == nullptr) {
        EXPECT_TRUE(ui.shown.empty()) << ui.texts().front();
    } else {
        EXPECT_EQ(ui.texts(), std::vector<std::string>{p.message});
    }
    EXPECT_TRUE(reduction.shown.empty()) << reduction.texts().front();

    const std::string gp = readFile(dir / "gp");
    std::string reference;
    const std::map<std::string, Position> imported = planStations(gp, reference);
    ASSERT_EQ(expected.count(reference), 1u) << reference;
    expectSamePlaces(expected, expected.at(reference), imported, {0, 0, 0}, kTolerance + p.parts);
    if (p.located) {
        const Position header = sheetLocation(dir / "daten.txt");
        const Position& first = expected.at(reference);
        EXPECT_NEAR(header.east, first.east, kTolerance + p.parts);
        EXPECT_NEAR(header.north, first.north, kTolerance + p.parts);
        EXPECT_NEAR(header.up, first.up, kTolerance + p.parts);
    }
    // Every scrap found its stations, so none of its labels stands at the level -1.
    EXPECT_EQ(gp.find("\ntextout mp -1 "), std::string::npos);
    if (p.linesAsTherion) expectLinesAsTherion(gp, dir.path(), expected.at(reference));
}

INSTANTIATE_TEST_SUITE_P(Projects, PeerImport,
                         testing::Values(
                             // a thconfig with the source of a cave in a folder, nested surveys
                             // each in its folder with its map beside it, units in one centreline
                             // only, splays, equates across surveys
                             // (their labels are Therion's only)
                             Project{"system", "system.thconfig", true, 13, false,
                                     "Not everything of the Therion data could be read as "
                                     "Therion reads it:\n- map objects that \"gp\" does not "
                                     "hold, left out (point label): 2 "
                                     "(eingang-plan@eingang.hoehle, schacht-plan@schacht.hoehle)"},
                             // a centreline without survey and without data line
                             Project{"bare", "bare.th", false, 5},
                             // sibling surveys joined by one equate of three stations
                             Project{"gebiet", "gebiet.th", false, 8},
                             // plumbed shots: "-" for the compass, up, down, -90, +90, a
                             // back-sight up
                             Project{"schacht", "schacht.th", false, 12},
                             // other column orders, synonyms, back-sights with their means,
                             // ignored columns, interleaved data, a direction column
                             Project{"spalten", "spalten.th", false, 13},
                             // units per quantity, unit words and factors, calibration, a group
                             Project{"einheiten", "einheiten.th", false, 16},
                             // declinations of surveys and centrelines, reset, in grads,
                             // tables by date for undated shots
                             Project{"deklination", "deklination.th", false, 13},
                             // surveys without namespace (a scrap in one), stations named fix...,
                             // station-names, continued lines, a comment block, "!"
                             Project{"namen", "namen.thconfig", true, 8},
                             // cartesian, diving, cylpolar and topofil data; dimensions and
                             // nosurvey lines place nothing
                             Project{"stile", "stile.th", false, 7},
                             // a map of curve rows (one first), closed and reversed lines, rows
                             // of point options, station options before the name, a flipped
                             // scrap, one placed by a station and its scale, -station-names,
                             // comment blocks, an invisible wall
                             Project{"zeichnung", "zeichnung.th", false, 8, true},
                             // a station drawn a metre off, which Therion bends its scrap onto;
                             // scraps joined a metre apart, a label and a lake
                             Project{"skizze", "skizze.th", false, 4, false,
                                     "Not everything of the Therion data could be read as "
                                     "Therion reads it:\n- scraps fitted onto their two farthest "
                                     "stations with other stations more than 0.5 m off (Therion "
                                     "bends the drawing onto every station), the largest "
                                     "offset: 1 (a@skizze: 1.00 m at 1@skizze)\n- map objects "
                                     "that \"gp\" does not hold, left out (point label): 1 "
                                     "(a@skizze)\n- map objects that \"gp\" does not hold, left "
                                     "out (line border): 1 (b@skizze)\n- map objects that \"gp\" "
                                     "does not hold, left out (area water): 1 (b@skizze)\n- "
                                     "joins of scraps, lines or points that are more than 0.5 m "
                                     "apart in \"gp\" or that it can not find (Therion bends "
                                     "them together), with the gap: 1 (a@skizze b@skizze: "
                                     "1.00 m)"},
                             // commands in capitals and commands first on a shot line as
                             // stations, plumbs in capitals, factors carried to later units
                             // lines, depth changes in their units, back tape calibrations
                             Project{"befehle", "befehle.th", false, 19},
                             // a 96 m ring that misses its start by 0.34 m, fixed at its third
                             // station: the sheet's first station is located through the survey
                             Project{"ring", "ring.th", false, 8, false,
                                     "Not everything of the Therion data could be read as "
                                     "Therion reads it:\n- loops that do not close, which "
                                     "Therion closes and the plan leaves open (the shot that "
                                     "closes each: misclosure): 1 (8@ring 1@ring: 0.34 m)",
                                     0.34, true},
                             // a 45 m traverse between two fixes 4.1 m further apart, one of
                             // them in feet
                             Project{"festpunkte", "festpunkte.th", false, 4, false,
                                     "Not everything of the Therion data could be read as "
                                     "Therion reads it:\n- stations fixed beyond the first of a "
                                     "cave, which Therion ties the survey to and the plan does "
                                     "not (the station: distance from where the survey puts "
                                     "it): 1 (4@zug: 4.10 m)",
                                     4.1, true}),
                         [](const testing::TestParamInfo<Project>& info) { return info.param.name; });

}  // namespace
