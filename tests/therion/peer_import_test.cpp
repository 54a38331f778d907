// The import against Therion itself: each project of tests/fixtures/therion/peer is processed by
// the real therion, whose SQL export holds its station coordinates, and imported; every station
// of the plan file must lie where Therion puts it. The projects are loop-free, since the sheet's
// raw reduction closes no loop.
#include <gtest/gtest.h>

#include <filesystem>
#include <map>
#include <string>

#include "app/language.h"
#include "tests/support/recording_dialoge.h"
#include "tests/support/temp_files.h"
#include "tests/support/therion_run.h"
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
};

void PrintTo(const Project& p, std::ostream* os) { *os << p.name; }

class PeerImport : public testing::TestWithParam<Project> {};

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
    std::string output;
    ASSERT_EQ(runTherion(dir.path(), config, output), 0) << output;
    const std::map<std::string, Position> expected = therionStations(readFile(dir / "peer.sql"));
    ASSERT_EQ(expected.size(), p.stations) << readFile(dir / "peer.sql");

    RecordingDialoge ui;
    ScopedRecordingDialoge reduction;  // a sheet without its method would warn here
    ASSERT_TRUE(therionImport(dir / p.chosen, dir.path(), ui));
    EXPECT_TRUE(ui.shown.empty()) << ui.texts().front();
    EXPECT_TRUE(reduction.shown.empty()) << reduction.texts().front();

    const std::string gp = readFile(dir / "gp");
    std::string reference;
    const std::map<std::string, Position> imported = planStations(gp, reference);
    ASSERT_EQ(expected.count(reference), 1u) << reference;
    expectSamePlaces(expected, expected.at(reference), imported, {0, 0, 0}, kTolerance);
    // Every scrap found its stations, so none of its labels stands at the level -1.
    EXPECT_EQ(gp.find("\ntextout mp -1 "), std::string::npos);
}

INSTANTIATE_TEST_SUITE_P(Projects, PeerImport,
                         testing::Values(
                             // a thconfig with the source of a cave in a folder, nested surveys
                             // each in its folder with its map beside it, units in one centreline
                             // only, splays, equates across surveys
                             Project{"system", "system.thconfig", true, 13},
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
                             // declinations of surveys and centrelines, reset, in grads
                             Project{"deklination", "deklination.th", false, 9},
                             // surveys without namespace (a scrap in one), stations named fix...,
                             // station-names, continued lines, a comment block, "!"
                             Project{"namen", "namen.thconfig", true, 8},
                             // cartesian, diving, cylpolar and topofil data; dimensions and
                             // nosurvey lines place nothing
                             Project{"stile", "stile.th", false, 7}),
                         [](const testing::TestParamInfo<Project>& info) { return info.param.name; });

}  // namespace
