// Export and import back: a cave that the import made from the fixture project is exported to
// Therion and imported again; stations and walls must come back where they were, within the
// rounding of the export's number formats (0.1 degree and 1 cm per shot).
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <filesystem>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "app/language.h"
#include "survey3d/line_reader.h"
#include "survey3d/reduction.h"
#include "survey3d/station_list.h"
#include "tests/support/plan_shapes.h"
#include "tests/support/recording_dialoge.h"
#include "tests/support/temp_files.h"
#include "tests/support/text_mode.h"
#include "tests/support/therion_stations.h"
#include "therion/export.h"
#include "therion/import.h"
#include "therion/plan_reader.h"

namespace {

namespace fs = std::filesystem;

constexpr double kPi = 3.141592653589793;

struct Station {
    double east, north, up, developed;  // cm
};

std::map<std::string, Station> stationsOf(const std::string& dir) {
    std::unique_ptr<StationRow[]> rows(new StationRow[kMaxStations]());
    std::vector<std::string> names(kMaxStations);
    const int n = getGauss(dir, rows.get(), names.data());
    std::map<std::string, Station> out;
    for (int i = 0; i < n; ++i) out[names[i]] = {rows[i][0], rows[i][1], rows[i][2], rows[i][3]};
    return out;
}

// The worst a station can move: every shot's length by 1 cm and its two angles by 0.05 degree.
double shotTolerance(const std::string& dir) {
    readGauss(dir, nullptr, 0);
    double cm = 0;
    for (int j = 0; j < lines; ++j) {
        double length = 0;
        for (int k = 0; k < 3; ++k) length += (nach[j][k] - von[j][k]) * (nach[j][k] - von[j][k]);
        cm += 1 + 100 * std::sqrt(length) * 2 * 0.05 * kPi / 180;
    }
    return cm;
}

std::vector<std::vector<PlanPoint>> wallsOf(const std::string& gp, int level) {
    std::vector<std::vector<PlanPoint>> walls;
    for (const PlanShape& s : planShapes(gp, level)) {
        if (s.kind == PlanClass::Wall) walls.push_back(s.points);
    }
    return walls;
}

TEST(RoundTrip, ExportedCaveImportsBackInPlace) {
    sprache = 1;
    ScopedRecordingDialoge quiet;
    TempDir dir;
    for (const auto& e : fs::directory_iterator(SPEOLINE_SOURCE_DIR "/tests/fixtures/therion/hoehle")) {
        fs::copy(e.path(), dir / e.path().filename().string());
    }
    RecordingDialoge ui;
    ASSERT_TRUE(therionImport(dir / "hoehle.thconfig", dir.path(), ui));
    const std::map<std::string, Station> before = stationsOf(dir.path());
    const double tolerance = shotTolerance(dir.path());
    const auto planBefore = wallsOf(dir / "gp", 0), extendedBefore = wallsOf(dir / "gp", 100);
    ASSERT_EQ(before.size(), 7u);
    ASSERT_EQ(planBefore.size(), 3u);
    ASSERT_EQ(extendedBefore.size(), 2u);

    ASSERT_TRUE(therionExport(dir.path(), ui));
    ui.answers = {Antwort::Ja, Antwort::Ja};
    ASSERT_TRUE(therionImport(dir / "speoline2therion.thconfig", dir.path(), ui));

    const std::map<std::string, Station> after = stationsOf(dir.path());
    ASSERT_EQ(after.size(), before.size());
    double moved = 0;  // the farthest any station went
    for (const auto& [name, s] : before) {
        ASSERT_EQ(after.count(name), 1u) << name;
        const Station& t = after.at(name);
        EXPECT_NEAR(t.east, s.east, tolerance) << name;
        EXPECT_NEAR(t.north, s.north, tolerance) << name;
        EXPECT_NEAR(t.up, s.up, tolerance) << name;
        EXPECT_NEAR(t.developed, s.developed, tolerance) << name;
        for (double d : {t.east - s.east, t.north - s.north, t.up - s.up, t.developed - s.developed}) {
            moved = std::max(moved, std::fabs(d));
        }
    }
    // Walls are whole centimetres in both plan files and lie among the stations that fit their
    // scrap, so a wall point may move by the last centimetre and a few times what the stations
    // moved; a fit that is off by itself shows up twice over after the second import.
    const double wallTolerance = 1 + 3 * moved;
    for (int level : {0, 100}) {
        const auto original = level == 0 ? planBefore : extendedBefore;
        const auto back = wallsOf(dir / "gp", level);
        ASSERT_EQ(back.size(), original.size()) << level;
        for (size_t w = 0; w < back.size(); ++w) {
            ASSERT_EQ(back[w].size(), original[w].size()) << level << " wall " << w;
            for (size_t p = 0; p < back[w].size(); ++p) {
                EXPECT_NEAR(back[w][p].x, original[w][p].x, wallTolerance) << level << " " << w;
                EXPECT_NEAR(back[w][p].y, original[w][p].y, wallTolerance) << level << " " << w;
            }
        }
    }
}

// The sheet's stations where its header puts them: the header's easting, northing and altitude
// for the first station, the others at their offsets from it (m). Plain names get the survey
// that the export gives them.
std::map<std::string, Station> locatedStationsOf(const std::string& dir) {
    const Position header = sheetLocation(dir + "/daten.txt");
    std::map<std::string, Station> out;
    for (const auto& [name, s] : stationsOf(dir)) {
        const std::string full = name.find('@') == std::string::npos ? name + "@speoline2therion" : name;
        out[full] = {header.east + s.east / 100, header.north + s.north / 100,
                     header.up + s.up / 100, 0};
    }
    return out;
}

// The header's location goes out as the fix of the first station and comes back as the header of
// the imported sheet, whose first station is another one here: every station keeps its place in
// the map grid.
TEST(RoundTrip, TheLocationComesBack) {
    sprache = 1;
    ScopedRecordingDialoge quiet;
    TempDir dir;
    const std::string fixture = SPEOLINE_SOURCE_DIR "/tests/fixtures/caves/export/peer/located";
    fs::copy(fixture + ".daten.txt", dir / "daten.txt");
    fs::copy(fixture + ".gp", dir / "gp");
    const std::map<std::string, Station> before = locatedStationsOf(dir.path());
    RecordingDialoge ui;
    ASSERT_TRUE(therionExport(dir.path(), ui));
    ui.answers = {Antwort::Ja, Antwort::Ja};
    ASSERT_TRUE(therionImport(dir / "speoline2therion.thconfig", dir.path(), ui));

    const std::string sheet = readFile(dir / "daten.txt");
    EXPECT_NE(sheet.find("\nGaussR: 3512355.50\nGaussH: 5401238.70\nAltitude: 1478.29\n"),
              std::string::npos)
        << sheet;
    const std::map<std::string, Station> after = locatedStationsOf(dir.path());
    ASSERT_EQ(after.size(), before.size());
    for (const auto& [name, s] : before) {
        ASSERT_EQ(after.count(name), 1u) << name;
        EXPECT_NEAR(after.at(name).east, s.east, 0.02) << name;
        EXPECT_NEAR(after.at(name).north, s.north, 0.02) << name;
        EXPECT_NEAR(after.at(name).up, s.up, 0.02) << name;
    }
}

// The plan file escapes the drawing program's script characters in station names; the export
// must name each station in the map as in the survey file, or the scraps of the exported map fit
// nothing when they are imported again. Therion takes none of these characters in a name, so
// the export writes each name in a form it takes, and that form comes back.
TEST(RoundTrip, NamesWithScriptCharactersComeBackAsWritten) {
    sprache = 1;
    ScopedRecordingDialoge quiet;
    TempDir dir;
    const std::vector<std::string> names = {"a[1]", "b$x", "c{d}", "e\\f", "g\"h"};
    const std::map<std::string, std::string> exported = {
        {"a[1]", "a_1_"}, {"b$x", "b_x"}, {"c{d}", "c_d_"}, {"e\\f", "e_f"}, {"g\"h", "g_h"}};
    std::string th = "survey s\ncentreline\ndata normal from to tape compass clino\n";
    std::string th2 = "scrap p -scale [0 0 200 0 0 0 10 0 m]\n";
    for (size_t i = 0; i < names.size(); ++i) {
        if (i > 0) th += names[i - 1] + " " + names[i] + " 5 " + (i % 2 ? "0" : "90") + " 0\n";
        th2 += "point " + std::to_string(i * 20) + " " + std::to_string(i * 30) +
               " station -name " + names[i] + "@s\n";
    }
    th += "endcentreline\nendsurvey\ninput cave.th2\n";
    th2 += "line wall\n0 0\n100 100\nendline\nendscrap\n";
    writeFile(dir / "cave.th", th);
    writeFile(dir / "cave.th2", th2);
    RecordingDialoge ui;
    ASSERT_TRUE(therionImport(dir / "cave.th", dir.path(), ui));
    const std::map<std::string, Station> before = stationsOf(dir.path());
    const auto wallsBefore = wallsOf(dir / "gp", 0);
    ASSERT_EQ(before.size(), names.size());
    ASSERT_EQ(wallsBefore.size(), 1u);

    ASSERT_TRUE(therionExport(dir.path(), ui));
    const std::string map = readTextFile(dir / "speoline2therion.th2");
    const std::string survey = readTextFile(dir / "speoline2therion.th");
    for (const std::string& n : names) {
        const std::string& e = exported.at(n);
        EXPECT_NE(map.find(" station -name " + e + "@s\n"), std::string::npos) << n << "\n" << map;
        EXPECT_NE(survey.find("\t" + e + "\t"), std::string::npos) << n << "\n" << survey;
    }
    ui.answers = {Antwort::Ja, Antwort::Ja};
    ASSERT_TRUE(therionImport(dir / "speoline2therion.thconfig", dir.path(), ui));

    const std::map<std::string, Station> after = stationsOf(dir.path());
    ASSERT_EQ(after.size(), before.size());
    for (const auto& [name, s] : before) {
        const std::string back = exported.at(name.substr(0, name.find('@'))) + "@s";
        ASSERT_EQ(after.count(back), 1u) << name;
        EXPECT_NEAR(after.at(back).east, s.east, 2) << name;
        EXPECT_NEAR(after.at(back).north, s.north, 2) << name;
    }
    const auto wallsAfter = wallsOf(dir / "gp", 0);
    ASSERT_EQ(wallsAfter.size(), 1u) << "the exported scrap was not fitted";
    ASSERT_EQ(wallsAfter[0].size(), wallsBefore[0].size());
    for (size_t p = 0; p < wallsAfter[0].size(); ++p) {
        EXPECT_NEAR(wallsAfter[0][p].x, wallsBefore[0][p].x, 2);
        EXPECT_NEAR(wallsAfter[0][p].y, wallsBefore[0][p].y, 2);
    }
}

// The shot lines of a survey sheet, from-station and to-station first, readings to 0.1.
std::vector<std::string> sheetShots(const std::string& sheet) {
    std::vector<std::string> out;
    FILE* f = std::fopen(sheet.c_str(), "rb");
    if (f == nullptr) return out;
    char line[1000];
    while (readlinefromfile(f, line) != -1) {
        char from[1000], to[1000];
        double length, inclination, bearing;
        if (std::sscanf(line, "%999s%999s%lf%lf%lf", from, to, &length, &inclination, &bearing) != 5) {
            continue;
        }
        char readings[100];
        std::snprintf(readings, sizeof readings, " %.1f %.1f %.1f", length, inclination, bearing);
        out.push_back(std::string(from) + " " + to + readings);
    }
    std::fclose(f);
    std::sort(out.begin(), out.end());
    return out;
}

// Station names that therion reads as a command when they stand first on a shot line are
// written in a form it reads as a station; every other name, a command in capitals or a word
// that only begins with one included, is a station to therion and comes back as it was.
TEST(RoundTrip, StationsNamedLikeCommandsComeBackWithEveryShot) {
    sprache = 1;
    ScopedRecordingDialoge quiet;
    TempDir dir;
    const std::vector<std::string> names = {
        "Fix", "FIX", "Data", "Equate", "Units", "Station", "Team", "Endcentreline", "Centreline",
        "centreline", "Survey", "survey", "endsurvey", "comment", "source", "Source1", "input2",
        "Input", "fixed", "datum"};
    std::string sheet = "Kommando: messung sunto\n1@s\t2@s\t10\t0\t0\n";
    for (size_t i = 0; i < names.size(); ++i) {
        sheet += names[i] + "@s\t1@s\t5\t0\t" + std::to_string(10 * i) + "\n";
    }
    writeFile(dir / "daten.txt", sheet);
    writeFile(dir / "gp", "mp_set 1@s {0 0 0 0}\n");
    const std::vector<std::string> before = sheetShots(dir / "daten.txt");
    RecordingDialoge ui;
    ASSERT_TRUE(therionExport(dir.path(), ui));
    ui.answers = {Antwort::Ja, Antwort::Ja};
    ASSERT_TRUE(therionImport(dir / "speoline2therion.thconfig", dir.path(), ui));
    EXPECT_EQ(sheetShots(dir / "daten.txt"), before);
}

}  // namespace
