// The Therion export: the map file of each plan fixture byte for byte, what the export writes and
// says for a survey without shots, a missing plan and files that cannot be written, and caves with
// survey parts, nested surveys and no drawing processed by the real Therion.
// SPEOLINE_REGENERATE=1 rewrites the expected files from the actual output.
#include "therion/export.h"

#include <gtest/gtest.h>

#ifndef _WIN32
#include <sys/stat.h>
#endif

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <map>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

#include "app/language.h"
#include "survey3d/station_list.h"
#include "tests/support/recording_dialoge.h"
#include "tests/support/temp_files.h"
#include "tests/support/text_mode.h"
#include "tests/support/therion_run.h"
#include "tests/support/therion_stations.h"
#include "therion/import.h"

namespace {

namespace fs = std::filesystem;

const std::string kFixtures = SPEOLINE_SOURCE_DIR "/tests/fixtures/caves/export/";

// A survey sheet of one shot.
const char* const kOneShot = "Kommando: equipment sunto\n1 2 5 0 90\n";
// A survey sheet that holds every station the plan fixtures name, for the cases about the map.
const char* const kMapStations =
    "Kommando: equipment sunto\nA1 A2 5 0 90\nA2 X9 5 0 90\nX9 mlA 5 0 90\nmlA B2 5 0 90\n"
    "B2 7@main 0 0 0\n";

const char* const kSuccessEnglish =
    "The Therion-Files\n\nspeoline2therion.thconfig\nspeoline2therion.th\nspeoline2therion.th2\n\n"
    "were sucessfully created in the directory of the cave.\n";
const char* const kSuccessGerman =
    "Die Therion-Files\n\nspeoline2therion.thconfig\nspeoline2therion.th\nspeoline2therion.th2\n\n"
    "wurden erfolgreich im Directory der Hoehle erstellt.\n";

class LanguageScope {
public:
    explicit LanguageScope(int flag) : saved_(sprache) { sprache = flag; }
    ~LanguageScope() { sprache = saved_; }

private:
    int saved_;
};

// Empty when equal, else the first differing line with its number.
std::string firstDifference(const std::string& expected, const std::string& actual) {
    if (expected == actual) return "";
    std::istringstream e(expected);
    std::istringstream a(actual);
    std::string le;
    std::string la;
    for (int n = 1;; ++n) {
        const bool moreE = static_cast<bool>(std::getline(e, le));
        const bool moreA = static_cast<bool>(std::getline(a, la));
        if (!moreE && !moreA) return "files differ only in their last line end";
        if (!moreE || !moreA || le != la)
            return "line " + std::to_string(n) + ": expected '" + (moreE ? le : "<end>") + "', got '" +
                   (moreA ? la : "<end>") + "'";
    }
}

// Compares `actual` with the expected file; on a mismatch keeps the actual output in the working
// directory for a look. SPEOLINE_REGENERATE=1 writes it as the expected file instead.
void expectFile(const std::string& expectedPath, const std::string& actual) {
    if (std::getenv("SPEOLINE_REGENERATE") != nullptr) {
        writeFile(expectedPath, actual);
        return;
    }
    ASSERT_TRUE(fs::exists(expectedPath)) << expectedPath;
    const std::string diff = firstDifference(readFile(expectedPath), actual);
    if (!diff.empty()) {
        const std::string keep = fs::path(expectedPath).filename().string() + ".actual";
        writeFile(keep, actual);
        ADD_FAILURE() << expectedPath << " " << diff << " (actual output in " << keep << ")";
    }
}

struct MapCase {
    const char* name;  // fixture cases/<name>.gp and .th2
    const char* said;  // the message before the success box, nullptr: none
};

class MapFixture : public testing::TestWithParam<MapCase> {};

// Each plan fixture exported beside a sheet that holds its stations: the map as expected, the English
// configuration and the success box. A projection that draws nothing at all has no scrap, so that
// Therion shows its centreline there.
TEST_P(MapFixture, writesTheExpectedMap) {
    LanguageScope english(1);
    TempDir cave;
    const std::string name = GetParam().name;
    writeFile(cave / "daten.txt", kMapStations);
    writeFile(cave / "gp", readFile(kFixtures + "cases/" + name + ".gp"));
    RecordingDialoge ui;

    EXPECT_TRUE(therionExport(cave.path(), ui));

    expectFile(kFixtures + "cases/" + name + ".th2", readTextFile(cave / "speoline2therion.th2"));
    EXPECT_EQ(readTextFile(cave / "speoline2therion.thconfig").size(), 265u);
    const char* said = GetParam().said;
    ASSERT_EQ(ui.shown.size(), said == nullptr ? 1u : 2u);
    if (said != nullptr) EXPECT_EQ(ui.shown[0].text, said);
    EXPECT_EQ(ui.shown.back().caption, "Export as Therion-Map");
    EXPECT_EQ(ui.shown.back().text, kSuccessEnglish);
}

// The plan reader takes the word after a station named "ml..." for a line type, so the station
// record after it is read as a line of another level and is missing from every scrap.
INSTANTIATE_TEST_SUITE_P(
    Plans, MapFixture,
    testing::Values(MapCase{"empty", nullptr}, MapCase{"stations", nullptr}, MapCase{"lines", nullptr},
                    MapCase{"areas", nullptr},
                    MapCase{"ml_station",
                            "Not everything of the survey could be written for Therion as it "
                            "stands:\n- stations of gp missing from every scrap (the plan reader "
                            "takes them for part of a line or area after a name beginning with ml "
                            "or mfill): 1 (B2)"}),
    [](const testing::TestParamInfo<MapCase>& info) { return std::string(info.param.name); });

TEST(TherionExport, writesTheConfigurationAndTheSuccessBoxInTheChosenLanguage) {
    struct Case {
        int flag;
        const char* config;  // expected file
        std::size_t configLength;
        const char* caption;
        const char* text;
    };
    const Case cases[] = {
        {1, "english.thconfig", 265, "Export as Therion-Map", kSuccessEnglish},
        {0, "german.thconfig", 262, "Export als Therion-Plan", kSuccessGerman},
        {7, "german.thconfig", 262, "Export als Therion-Plan", kSuccessGerman},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.flag);
        LanguageScope language(c.flag);
        TempDir cave;
        writeFile(cave / "daten.txt", kOneShot);
        writeFile(cave / "gp", "");
        RecordingDialoge ui;
        EXPECT_TRUE(therionExport(cave.path(), ui));
        const std::string config = readTextFile(cave / "speoline2therion.thconfig");
        EXPECT_EQ(config.size(), c.configLength);
        expectFile(kFixtures + c.config, config);
        ASSERT_EQ(ui.shown.size(), 1u);
        EXPECT_EQ(ui.shown[0].caption, c.caption);
        EXPECT_EQ(ui.shown[0].text, c.text);
    }
}

// A survey sheet present: the opening lines, whatever the survey reader writes, then the input
// line of the map; files of an earlier export are replaced.
TEST(TherionExport, surveyFileFramesTheCentrelineAndReplacesAnOldExport) {
    LanguageScope english(1);
    TempDir cave;
    writeFile(cave / "daten.txt", kOneShot);
    writeFile(cave / "gp", "");
    writeFile(cave / "speoline2therion.th", std::string(5000, 'x'));
    writeFile(cave / "speoline2therion.th2", std::string(5000, 'x'));
    RecordingDialoge ui;

    EXPECT_TRUE(therionExport(cave.path(), ui));

    const std::string th = readTextFile(cave / "speoline2therion.th");
    const std::string opening =
        "encoding  iso8859-2\nsurvey speoline2therion -title \"speoline2therion\"\n  centreline\n"
        "\tunits compass clino degrees\n\tdata normal from to compass clino tape\n";
    ASSERT_GE(th.size(), opening.size());
    EXPECT_EQ(th.substr(0, opening.size()), opening);
    const std::string input = "input speoline2therion.th2\n";
    ASSERT_GE(th.size(), opening.size() + input.size());
    EXPECT_EQ(th.substr(th.size() - input.size()), input);
    EXPECT_EQ(readTextFile(cave / "speoline2therion.th2"), readFile(kFixtures + "cases/empty.th2"));
}

// Without a single shot Therion has no station to draw a map from, whatever the map holds: the
// files are written all the same, but the export says so instead of reporting success.
TEST(TherionExport, saysSoWhenTheSurveyHoldsNoShot) {
    struct Case {
        const char* name;
        const char* sheet;  // nullptr: no daten.txt
        int flag;
        const char* text;
    };
    const Case cases[] = {
        {"no sheet", nullptr, 1,
         "The Therion-Files\n\nspeoline2therion.thconfig\nspeoline2therion.th\nspeoline2therion.th2\n\n"
         "were created in the directory of the cave, but daten.txt is missing or holds no survey "
         "shot: Therion can draw no map from them.\n"},
        {"sheet without shots", "Name: Leer\nKommando: equipment sunto\n", 0,
         "Die Therion-Files\n\nspeoline2therion.thconfig\nspeoline2therion.th\nspeoline2therion.th2\n\n"
         "wurden im Directory der Hoehle erstellt, aber daten.txt fehlt oder enthaelt keine "
         "Messstrecke: Therion kann daraus keinen Plan zeichnen.\n"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        LanguageScope language(c.flag);
        TempDir cave;
        if (c.sheet != nullptr) writeFile(cave / "daten.txt", c.sheet);
        writeFile(cave / "gp", readFile(kFixtures + "cases/stations.gp"));
        RecordingDialoge ui;

        EXPECT_FALSE(therionExport(cave.path(), ui));

        ASSERT_EQ(ui.shown.size(), 1u);
        EXPECT_EQ(ui.shown[0].caption, "Message");
        EXPECT_EQ(ui.shown[0].text, c.text);
        EXPECT_TRUE(fs::is_regular_file(cave / "speoline2therion.thconfig"));
        EXPECT_EQ(readTextFile(cave / "speoline2therion.th2"),
                  readFile(kFixtures + "cases/stations.th2"));
        const std::string th = readTextFile(cave / "speoline2therion.th");
        if (c.sheet == nullptr) EXPECT_EQ(th, "");
        else EXPECT_NE(th.find("input speoline2therion.th2\n"), std::string::npos) << th;
    }
}

// The ways an export stops early: which message, that no file of the three is left, and that it
// is no success.
TEST(TherionExport, stopsWithItsMessageWhenAFileCannotBeReadOrWritten) {
    enum Setup {
        NoGp,
        MapIsADirectory,
        MapOnFullDisk,
        SurveyOnFullDisk,
        SurveyIsADirectory,
        ConfigIsADirectory,
        NoCaveDir
    };
    struct Case {
        const char* name;
        Setup setup;
        int flag;
        const char* message;
    };
    const Case cases[] = {
        {"no plan file", NoGp, 1, "can not open gp"},
        {"no plan file, German", NoGp, 0, "gp kann nicht gelesen werden"},
        {"map file cannot be created", MapIsADirectory, 1, "speoline2therion.th2 can not be saved"},
        {"map file cannot be created, German", MapIsADirectory, 0,
         "speoline2therion.th2 kann nicht geschrieben werden"},
        {"map file on a full disk", MapOnFullDisk, 1, "speoline2therion.th2 can not be saved"},
        {"survey file on a full disk", SurveyOnFullDisk, 1, "speoline2therion.th can not be saved"},
        {"survey file cannot be created", SurveyIsADirectory, 1,
         "speoline2therion.th can not be saved"},
        {"survey file on a full disk, German", SurveyOnFullDisk, 0,
         "speoline2therion.th kann nicht geschrieben werden"},
        {"configuration cannot be created", ConfigIsADirectory, 1,
         "speoline2therion.thconfig can not be saved"},
        {"cave directory missing", NoCaveDir, 0, "speoline2therion.thconfig kann nicht geschrieben werden"},
    };
    std::string notRun;
    for (const Case& c : cases) {
#ifdef _WIN32
        if (c.setup == MapOnFullDisk || c.setup == SurveyOnFullDisk) {
            notRun += std::string(" \"") + c.name + "\"";
            continue;
        }
#endif
        SCOPED_TRACE(c.name);
        LanguageScope language(c.flag);
        TempDir tmp;
        const std::string dir = c.setup == NoCaveDir ? tmp / "missing" : tmp.path();
        if (c.setup != NoGp) writeFile(tmp / "gp", "mp_set A1 {0 0 0 0}\n");
        if (c.setup == SurveyOnFullDisk) writeFile(tmp / "daten.txt", "");
        if (c.setup == SurveyIsADirectory) {
            writeFile(tmp / "daten.txt", kOneShot);
            fs::create_directory(tmp / "speoline2therion.th");
        }
        if (c.setup == MapIsADirectory) fs::create_directory(tmp / "speoline2therion.th2");
        if (c.setup == ConfigIsADirectory) fs::create_directory(tmp / "speoline2therion.thconfig");
        if (c.setup == MapOnFullDisk) fs::create_symlink("/dev/full", tmp / "speoline2therion.th2");
        if (c.setup == SurveyOnFullDisk) fs::create_symlink("/dev/full", tmp / "speoline2therion.th");
        RecordingDialoge ui;

        EXPECT_FALSE(therionExport(dir, ui));

        ASSERT_EQ(ui.shown.size(), 1u);
        EXPECT_EQ(ui.shown[0].caption, "Message");
        EXPECT_EQ(ui.shown[0].text, c.message);
        // The three files are written together or not at all.
        for (const char* f :
             {"speoline2therion.thconfig", "speoline2therion.th", "speoline2therion.th2"}) {
            EXPECT_FALSE(fs::is_regular_file(tmp / f)) << f;
        }
    }
    if (!notRun.empty()) {
        GTEST_SKIP() << "the other cases passed; without /dev/full not run:" << notRun;
    }
}

// A sheet or plan that is a pipe, a device or a folder is refused with its message, and never
// blocks the export; nothing of the three files is written then.
TEST(TherionExport, refusesASheetOrPlanThatIsNoFile) {
    LanguageScope language(1);
    for (const char* name : {"daten.txt", "gp"}) {
        SCOPED_TRACE(name);
        TempDir cave;
        writeFile(cave / "daten.txt", "Kommando: equipment sunto\n1 2 1 0 0\n");
        writeFile(cave / "gp", "mp_set 1 {0 0 0 0}\n");
        fs::remove(cave / name);
#ifdef _WIN32
        // Windows has no FIFOs: a folder of the name is what is no file there.
        fs::create_directory(cave / name);
#else
        ASSERT_EQ(mkfifo((cave / name).c_str(), 0600), 0);
#endif
        RecordingDialoge ui;
        EXPECT_FALSE(therionExport(cave.path(), ui));
        ASSERT_EQ(ui.shown.size(), 1u);
        EXPECT_EQ(ui.shown[0].text,
                  "Not read: " + (cave / name) + " is a folder, a device or a pipe, not a file.");
        EXPECT_FALSE(fs::exists(cave / "speoline2therion.th2"));
        EXPECT_FALSE(fs::exists(cave / "speoline2therion.th"));
    }
}

// A sheet of `shots` data lines: a chain of 1 m shots.
std::string chainSheet(int shots) {
    std::string sheet = "Kommando: equipment sunto\n";
    for (int i = 0; i < shots; ++i) {
        sheet += std::to_string(i) + " " + std::to_string(i + 1) + " 1 0 " + std::to_string(i * 7 % 360) + "\n";
    }
    return sheet;
}

// The survey table stops at the 5000th data line: such a sheet is refused before any file is
// written, so no half centreline is left behind and a former export stays as it was.
TEST(TherionExport, refusesASheetTooLargeForTheSurveyTableBeforeWritingAnything) {
    struct Case {
        int flag;
        int shots;
        const char* message;
    };
    const Case cases[] = {
        {1, 5000,
         "daten.txt holds 5000 survey shots, at most 4999 can be exported: no Therion file was "
         "written"},
        {0, 6000,
         "daten.txt enthaelt 6000 Messstrecken, exportiert werden koennen hoechstens 4999: es "
         "wurde keine Therion-Datei geschrieben"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.shots);
        LanguageScope language(c.flag);
        TempDir cave;
        writeFile(cave / "daten.txt", chainSheet(c.shots));
        writeFile(cave / "gp", "mp_set 0 {0 0 0 0}\n");
        writeFile(cave / "speoline2therion.th", "old survey\n");
        RecordingDialoge ui;
        ScopedRecordingDialoge reader;

        EXPECT_FALSE(therionExport(cave.path(), ui));

        ASSERT_EQ(ui.shown.size(), 1u);
        EXPECT_EQ(ui.shown[0].caption, "Message");
        EXPECT_EQ(ui.shown[0].text, c.message);
        EXPECT_TRUE(reader.shown.empty());
        EXPECT_EQ(readFile(cave / "speoline2therion.th"), "old survey\n");
        EXPECT_FALSE(fs::exists(cave / "speoline2therion.thconfig"));
        EXPECT_FALSE(fs::exists(cave / "speoline2therion.th2"));
    }
}

// A number that does not fit a double (or is none) is no measurement: its line is left out, so
// neither "inf" nor "nan" reaches the survey file, and the message before the success box names
// it, in the language of the program.
TEST(TherionExport, shotsWithNumbersBeyondADoubleAreLeftOutAndNamed) {
    struct Case {
        int flag;
        const char* said;
        const char* caption;
    };
    const Case cases[] = {
        {1,
         "Not everything of the survey could be written for Therion as it stands:\n- shots with a "
         "number that is not finite, left out: 4 (2 3, 2 4, 2 5, 2 6)",
         "Export as Therion-Map"},
        {0,
         "Nicht alles aus der Vermessung konnte so fuer Therion geschrieben werden, wie es steht:"
         "\n- Messstrecken mit einer nicht endlichen Zahl, weggelassen: 4 (2 3, 2 4, 2 5, 2 6)",
         "Export als Therion-Plan"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.flag);
        LanguageScope language(c.flag);
        TempDir cave;
        writeFile(cave / "daten.txt",
                  "Kommando: equipment sunto\n1 2 5 0 90\n2 3 1e999 0 90\n2 4 5 -1e999 90\n"
                  "2 5 5 0 inf\n2 6 5 nan 90\n2 7 5 0 180\n");
        writeFile(cave / "gp", "");
        RecordingDialoge ui;
        ASSERT_TRUE(therionExport(cave.path(), ui));
        const std::string th = readTextFile(cave / "speoline2therion.th");
        EXPECT_NE(th.find("data normal from to compass clino tape\n\t1\t2\t90.0\t0.0\t5.00\n"
                          "\t2\t7\t180.0\t0.0\t5.00\n  endcentreline\n"),
                  std::string::npos)
            << th;
        ASSERT_EQ(ui.shown.size(), 2u);
        EXPECT_EQ(ui.shown[0].caption, "Message");
        EXPECT_EQ(ui.shown[0].text, c.said);
        EXPECT_EQ(ui.shown[1].caption, c.caption);
    }
}

// The largest sheet the survey table takes comes out whole, and Therion reads it.
TEST(TherionPeer, acceptsTheExportOfTheLargestSurvey) {
    if (const std::string why = therionUnavailable(); !why.empty()) GTEST_SKIP() << why;
    LanguageScope english(1);
    TempDir cave;
    writeFile(cave / "daten.txt", chainSheet(4999));
    // Therion makes no map of scraps without drawing: give both projections a wall.
    writeFile(cave / "gp", "mp_set 0 {0 0 0 0}\nmp_set 1 {0 100 0 100}\n\nml 2 0 {0 0} {10 50} "
                           "{0 100} \nml 2 100 {0 0} {50 10} {100 0} ");
    RecordingDialoge ui;
    ScopedRecordingDialoge reader;
    ASSERT_TRUE(therionExport(cave.path(), ui));
    EXPECT_TRUE(reader.shown.empty());
    const std::string th = readTextFile(cave / "speoline2therion.th");
    EXPECT_NE(th.find("\t4998\t4999\t"), std::string::npos);
    const std::string end = "  endcentreline\nendsurvey\ninput speoline2therion.th2\n";
    ASSERT_GE(th.size(), end.size());
    EXPECT_EQ(th.substr(th.size() - end.size()), end);
    std::string output;
    EXPECT_EQ(runTherion(cave.path(), "speoline2therion.thconfig", output), 0) << output;
    EXPECT_EQ(output.find("error"), std::string::npos) << output;
}

TEST(TherionPeer, acceptsTheExportOfACaveWithSurveyParts) {
    if (const std::string why = therionUnavailable(); !why.empty()) GTEST_SKIP() << why;
    struct Case {
        int flag;
        const char* plan;
        const char* extended;
    };
    const Case cases[] = {
        {1, "speoline2therion-projection.pdf", "speoline2therion-longitudinal.pdf"},
        {0, "speoline2therion-grundriss.pdf", "speoline2therion-abwicklung.pdf"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.flag);
        LanguageScope language(c.flag);
        TempDir cave;
        fs::copy(kFixtures + "cave", cave.path(), fs::copy_options::recursive);
        RecordingDialoge ui;

        ASSERT_TRUE(therionExport(cave.path(), ui));
        ASSERT_EQ(ui.shown.size(), 1u);
        expectFile(kFixtures + "cave.expected.th", readTextFile(cave / "speoline2therion.th"));
        expectFile(kFixtures + "cave.expected.th2", readTextFile(cave / "speoline2therion.th2"));

        std::string output;
        const int status = runTherion(cave.path(), "speoline2therion.thconfig", output);
        EXPECT_EQ(status, 0) << output;
        EXPECT_EQ(output.find("error"), std::string::npos) << output;
        for (const char* pdf : {c.plan, c.extended}) {
            EXPECT_TRUE(fs::is_regular_file(cave / pdf)) << pdf << "\n" << output;
            if (fs::is_regular_file(cave / pdf)) {
                EXPECT_GT(fs::file_size(cave / pdf), 1000u) << pdf;
            }
        }
    }
}

using Renames = std::map<std::string, std::string>;  // sheet name -> Therion's full name

// The stations of the sheet in `dir` as its own reduction places them, in metres from the first
// station, each under the name that Therion gives it: a plain name is a station of the survey
// speoline2therion that the export opens, a name Therion does not take is the one in `renamed`.
// A station that only a shot with a number beyond a double reaches has no place to compare.
std::map<std::string, Position> sheetStations(const std::string& dir, std::string& first,
                                              const Renames& renamed) {
    std::unique_ptr<StationRow[]> rows(new StationRow[kMaxStations]());
    std::vector<std::string> names(kMaxStations);
    const int n = getGauss(dir, rows.get(), names.data());
    std::map<std::string, Position> out;
    for (int i = 0; i < n; ++i) {
        const auto other = renamed.find(names[i]);
        const std::string name =
            other != renamed.end() ? other->second
            : names[i].find('@') == std::string::npos ? names[i] + "@speoline2therion"
                                                      : names[i];
        if (i == 0) first = name;
        if (!std::isfinite(rows[i][0] + rows[i][1] + rows[i][2])) continue;
        out[name] = {rows[i][0] / 100, rows[i][1] / 100, rows[i][2] / 100};
    }
    return out;
}

// Processes the exported survey with Therion's database export and checks that Therion puts
// every station of the sheet where the sheet's own reduction does: the first station at the
// header's coordinates, when the sheet has any, the others at their offsets from it. `parts`:
// how far the message said Therion's loops part from the sheet's (m).
void expectTherionPlacesEveryStation(const std::string& dir, const Renames& renamed = {},
                                     double parts = 0) {
    // 0.1 degree and 1 cm of rounding per shot of a few metres, and Therion's 1 cm.
    constexpr double kTolerance = 0.1;  // m
    writeFile(dir + "/check.thconfig", "source speoline2therion.th\nexport database -o check.sql\n");
    std::string output;
    ASSERT_EQ(runTherion(dir, "check.thconfig", output), 0) << output;
    const std::map<std::string, Position> therion = therionStations(readFile(dir + "/check.sql"));
    std::string first;
    const std::map<std::string, Position> sheet = sheetStations(dir, first, renamed);
    ASSERT_EQ(therion.count(first), 1u)
        << first << "\n" << readTextFile(dir + "/speoline2therion.th");
    const Position header = sheetLocation(dir + "/daten.txt");
    if (header.east == 0 && header.north == 0 && header.up == 0) {
        expectSamePlaces(sheet, {0, 0, 0}, therion, therion.at(first), kTolerance + parts);
    } else {
        expectSamePlaces(sheet, {-header.east, -header.north, -header.up}, therion, {0, 0, 0},
                         kTolerance + parts);
    }
}

// Runs the exported configuration: Therion must accept every file and make both maps. A cave
// with loops gets Therion's line on their "average loop error", which is no error of the files.
void expectTherionMakesBothMaps(const std::string& dir) {
    std::string output;
    EXPECT_EQ(runTherion(dir, "speoline2therion.thconfig", output), 0) << output;
    std::string said = output;
    for (std::size_t at; (at = said.find("average loop error")) != std::string::npos;) {
        said.erase(at, std::strlen("average loop error"));
    }
    EXPECT_EQ(said.find("error"), std::string::npos) << output;
    for (const char* pdf : {"speoline2therion-projection.pdf", "speoline2therion-longitudinal.pdf"}) {
        EXPECT_TRUE(fs::is_regular_file(dir + "/" + pdf)) << pdf << "\n" << output;
    }
}

// A project of nested surveys, each in its own folder with its map beside it, imported: the sheet
// names its stations with dotted survey paths (0@eingang.hoehle). The export must nest the
// survey blocks as Therion does, so that the equates and the scraps' station names resolve, and
// importing the export gives the same stations again.
TEST(TherionPeer, anImportedNestedProjectGoesThroughTherionAndComesBack) {
    if (const std::string why = therionUnavailable(); !why.empty()) GTEST_SKIP() << why;
    LanguageScope english(1);
    ScopedRecordingDialoge quiet;
    TempDir dir;
    fs::copy(SPEOLINE_SOURCE_DIR "/tests/fixtures/therion/peer/system", dir.path(),
             fs::copy_options::recursive);
    RecordingDialoge ui;
    ASSERT_TRUE(therionImport(dir / "system.thconfig", dir.path(), ui));
    std::string reference;
    const std::map<std::string, Position> before = planStations(readFile(dir / "gp"), reference);
    ASSERT_EQ(before.size(), 13u);

    ASSERT_TRUE(therionExport(dir.path(), ui));
    expectTherionMakesBothMaps(dir.path());
    expectTherionPlacesEveryStation(dir.path());

    ui.answers = {Antwort::Ja, Antwort::Ja};
    ASSERT_TRUE(therionImport(dir / "speoline2therion.thconfig", dir.path(), ui));
    std::string referenceAfter;
    const std::string gp = readFile(dir / "gp");
    const std::map<std::string, Position> after = planStations(gp, referenceAfter);
    EXPECT_EQ(referenceAfter, reference);
    expectSamePlaces(before, {0, 0, 0}, after, {0, 0, 0}, 0.1);
    // Every exported scrap found its stations, so none of its labels stands at the level -1.
    EXPECT_EQ(gp.find("\ntextout mp -1 "), std::string::npos);
    EXPECT_NE(gp.find("\nml 2 0 "), std::string::npos);
    EXPECT_NE(gp.find("\nml 2 100 "), std::string::npos);
}

// Survey parts that come back after another part: Therion takes one block per survey only, and
// the order of the shots does not matter to it.
TEST(TherionPeer, aSurveyPartThatReturnsIsOneBlock) {
    if (const std::string why = therionUnavailable(); !why.empty()) GTEST_SKIP() << why;
    LanguageScope english(1);
    ScopedRecordingDialoge quiet;
    TempDir cave;
    writeFile(cave / "daten.txt",
              "Kommando: equipment sunto\n"
              "1@main 2@main 10 0 90\n"
              "2@main 1@side 0 0 0\n"
              "1@side 2@side 6 5 270\n"
              "2@main 3@main 8 -10 180\n"  // main again
              "3@main 1@tief 0 0 0\n"
              "1@tief 2@tief 4 -20 0\n"
              "2@side 3@side 5 -30 0\n"  // side again
              "3@side 4@side 3 0 300\n");
    writeFile(cave / "gp", "mp_set 1@main {0 0 0 0}\nmp_set 2@main {1000 0 0 1000}\n"
                           "mp_set 3@side {402 -354 -336 2818}\nset_ende_vorspann\n"
                           "ml 2 0 {-100 100} {1100 100} {1100 -900} \n"
                           "ml 2 100 {0 100} {1000 120} {2850 -250} \n");
    RecordingDialoge ui;
    ASSERT_TRUE(therionExport(cave.path(), ui));
    const std::string th = readTextFile(cave / "speoline2therion.th");
    for (const char* block : {"\nsurvey main\n", "\nsurvey side\n", "\nsurvey tief\n"}) {
        EXPECT_EQ(th.find(block), th.rfind(block)) << block << th;
    }
    expectTherionMakesBothMaps(cave.path());
    expectTherionPlacesEveryStation(cave.path());
}

// A cave whose plan has nothing to draw in a projection: Therion stops on an empty map
// ("\hsize=-inf") unless that projection has no scrap at all, and then shows the centreline.
TEST(TherionPeer, aPlanWithoutDrawingStillGivesBothMaps) {
    if (const std::string why = therionUnavailable(); !why.empty()) GTEST_SKIP() << why;
    struct Case {
        const char* name;
        const char* gp;
        int scraps;  // in the map file
    };
    const Case cases[] = {
        {"empty plan", "", 0},
        {"a wall in the plan only, no station",
         "set_ende_vorspann\nml 2 0 {0 0} {100 500} {0 1000} \nml 1 2 {7 7} \nml 5 101 \n", 4},
        {"stations only", "mp_set 1 {0 0 0 0}\nmp_set 2 {0 500 0 500}\n", 8},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        LanguageScope english(1);
        TempDir cave;
        writeFile(cave / "daten.txt", "Kommando: equipment sunto\n1 2 5 0 0\n2 3 4 -10 90\n");
        writeFile(cave / "gp", c.gp);
        RecordingDialoge ui;
        ASSERT_TRUE(therionExport(cave.path(), ui));
        ASSERT_EQ(ui.shown.size(), 1u);
        EXPECT_EQ(ui.shown[0].text, kSuccessEnglish);
        const std::string map = readTextFile(cave / "speoline2therion.th2");
        int scraps = 0;
        for (size_t at = map.find("\nscrap "); at != std::string::npos; at = map.find("\nscrap ", at + 1)) {
            ++scraps;
        }
        EXPECT_EQ(scraps, c.scraps) << map;
        expectTherionMakesBothMaps(cave.path());
    }
}

// The name of every station point of the map file, in the order written, each once.
std::vector<std::string> mapStationNames(const std::string& th2) {
    std::vector<std::string> names;
    std::istringstream lines(th2);
    const std::string key = " station -name ";
    for (std::string line; std::getline(lines, line);) {
        const std::size_t at = line.find(key);
        if (at == std::string::npos) continue;
        const std::string name = line.substr(at + key.size());
        if (std::find(names.begin(), names.end(), name) == names.end()) names.push_back(name);
    }
    return names;
}

const char* const kReportIntro =
    "Not everything of the survey could be written for Therion as it stands:";

// Small caves with what Therion does not take as the sheet has it: each exported, its survey file
// as expected, its map naming the stations as the survey file does, the message on what changed
// before the success box, and Therion placing every station where the sheet's reduction does.
TEST(TherionPeer, caveThatTherionTakesOnlyChangedIsExportedWithAWord) {
    struct Case {
        const char* name;            // fixture peer/<name>.daten.txt and .gp
        Renames renamed;             // stations whose Therion name is not the plain form
        const char* said;            // the message before the success box, nullptr: none
        std::vector<std::string> mapStations;
        double parts = 0;  // m: how far Therion's stations may part from the sheet's, as said
    };
    const Case cases[] = {
        {"cross_part_shot", {}, nullptr, {"1@a", "2@a", "1@c"}},
        {"names",
         {{"H\xc3\xb6hle1", "Hoehle1@speoline2therion"},
          {"E(1)", "E_1__2@speoline2therion"},
          {"P:3", "P_3@speoline2therion"},
          {"1@R\xc3\xa9seau", "1@Reseau"},
          {"Stra\xc3\x9f" "e@R\xc3\xa9seau", "Strasse@Reseau"},
          {"2@R\xc3\xa9seau", "2@Reseau"},
          {"H\xf6hle1", "Hoehle1_2@speoline2therion"},
          {"fix", "fix_@speoline2therion"},
          {"data", "data_@speoline2therion"}},
         "\n- survey names that Therion does not take, written as: 1 (@R\xc3\xa9seau -> @Reseau)"
         "\n- station names that Therion does not take, written as: 7 (H\xc3\xb6hle1 -> Hoehle1, "
         "E(1) -> E_1__2, P:3 -> P_3, Stra\xc3\x9f" "e@R\xc3\xa9seau -> Strasse@Reseau, "
         "H\xc3\xb6hle1 -> Hoehle1_2, ...)",
         {"Hoehle1@speoline2therion", "E_1__2@speoline2therion", "1@Reseau", "Strasse@Reseau"}},
        {"empty_pieces",
         {{"1@a.", "1@a"}, {"2@a.", "2@a"}, {"1@.b", "1@b"}, {"2@.b", "2@b"},
          {"1@a..c", "1@a.c"}, {"2@a..c", "2@a.c"}},
         "\n- survey names that Therion does not take, written as: 3 (@a. -> @a, @.b -> @b, "
         "@a..c -> @a.c)",
         {"1@a", "2@b", "2@a.c"}},
        {"numbers", {},
         "\n- shots with a number that is not finite, left out: 2 (2 3, 4 5)"
         "\n- shots from a station to itself, left out: 1 (4 4)",
         {"1@speoline2therion", "2@speoline2therion", "4@speoline2therion"}},
        {"unconnected", {},
         "\n- shots from a station to itself, left out: 1 (1@a 1@a)"
         "\n- survey parts that nothing joins to the rest, left out (named by their first "
         "station): 2 (7@a, 1@b)"
         "\n- stations of gp that speoline2therion.th does not hold, left out of the map: 2 (7@a, 99)",
         {"1@a", "3@a"}},
        // A splay ends at Therion's anonymous station, one of its own per shot, so no splay ties
        // stations together; a station the sheet names "." (anonymous in Therion) is renamed.
        {"splays", {{".", "_@speoline2therion"}},
         "\n- survey parts that nothing joins to the rest, left out (named by their first "
         "station): 1 (7)"
         "\n- station names that Therion does not take, written as: 1 (. -> _)",
         {"1@speoline2therion", "2@speoline2therion"}},
        // The header's coordinates fix the first station: Therion puts every station at them
        // plus its offset.
        {"located", {}, nullptr, {"1@eingang", "2@eingang", "3@speoline2therion"}},
        {"loops", {},
         "\n- loops that do not close, which Therion closes and the survey sheet leaves open (the "
         "shot that closes each: misclosure): 1 (4 1: 2.10 m)"
         "\n- shots measured again, which Therion averages and the survey sheet does not (the "
         "repeated shot: difference): 1 (2 3: 0.18 m)"
         "\n- with these loops, repeated shots and fixes adjusted, Therion's stations may lie up "
         "to 2.28 m from where the survey sheet has them (all their differences added up)",
         {"1@speoline2therion", "2@speoline2therion", "3@speoline2therion", "4@speoline2therion"},
         2.28},
        // Differences of repeated shots add up along the survey: Therion puts station 5 0.7 m
        // from the sheet's place, more than any one difference.
        {"repeats", {},
         "\n- shots measured again, which Therion averages and the survey sheet does not (the "
         "repeated shot: difference): 4 (1 2: 0.35 m, 2 3: 0.35 m, 3 4: 0.35 m, 4 5: 0.35 m)"
         "\n- with these loops, repeated shots and fixes adjusted, Therion's stations may lie up "
         "to 1.40 m from where the survey sheet has them (all their differences added up)",
         {"1@speoline2therion", "5@speoline2therion"},
         1.4},
    };
    const std::string why = therionUnavailable();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        LanguageScope english(1);
        ScopedRecordingDialoge quiet;
        TempDir cave;
        const std::string fixture = kFixtures + "peer/" + c.name;
        writeFile(cave / "daten.txt", readFile(fixture + ".daten.txt"));
        writeFile(cave / "gp", readFile(fixture + ".gp"));
        RecordingDialoge ui;

        EXPECT_TRUE(therionExport(cave.path(), ui));

        std::vector<RecordingDialoge::Shown> want;
        if (c.said != nullptr) want.push_back({false, "Message", kReportIntro + std::string(c.said)});
        want.push_back({false, "Export as Therion-Map", kSuccessEnglish});
        EXPECT_EQ(ui.shown.size(), want.size());
        for (std::size_t i = 0; i < std::min(want.size(), ui.shown.size()); ++i) {
            EXPECT_EQ(ui.shown[i].caption, want[i].caption);
            EXPECT_EQ(ui.shown[i].text, want[i].text);
        }
        expectFile(fixture + ".expected.th", readTextFile(cave / "speoline2therion.th"));
        EXPECT_EQ(mapStationNames(readTextFile(cave / "speoline2therion.th2")), c.mapStations);
        EXPECT_EQ(readTextFile(cave / "speoline2therion.thconfig"),
                  readFile(kFixtures + "english.thconfig"));
        if (!why.empty()) continue;
        expectTherionMakesBothMaps(cave.path());
        expectTherionPlacesEveryStation(cave.path(), c.renamed, c.parts);
    }
    if (!why.empty()) GTEST_SKIP() << "the files are as expected; not run by Therion: " << why;
}

// A sheet of `shots` 5 m shots that wind round and round, and a plan file as the import writes
// one, with every 20th station and a wall along them in the plan and the extended section.
void windingCave(const TempDir& cave, int shots) {
    std::string sheet = "Kommando: equipment sunto\n";
    for (int i = 0; i < shots; ++i) {
        sheet += std::to_string(i) + " " + std::to_string(i + 1) + " 5 0 " +
                 std::to_string(i * 7 % 360) + "\n";
    }
    writeFile(cave / "daten.txt", sheet);
    std::unique_ptr<StationRow[]> rows(new StationRow[kMaxStations]());
    std::vector<std::string> names(kMaxStations);
    const int n = getGauss(cave.path(), rows.get(), names.data());
    std::string gp, plan = "\nml 2 0 ", extended = "\nml 2 100 ";
    for (int i = 0; i < n; i += 20) {
        const StationRow& r = rows[i];
        char record[200];
        std::snprintf(record, sizeof record, "mp_set %s {%f %f %f %f}\n", names[i].c_str(), r[0],
                      r[1], r[2], r[3]);
        gp += record;
        std::snprintf(record, sizeof record, "{%.0f %.0f} ", r[0] + 100, r[1] + 100);
        plan += record;
        std::snprintf(record, sizeof record, "{%.0f %.0f} ", r[3], r[2] + 100);
        extended += record;
    }
    writeFile(cave / "gp", gp + "set_ende_vorspann\n" + plan + extended);
}

// Therion stops on a scrap that MetaPost cannot hold at the scale of the map ("too large to
// process in metapost in this scale"): a long cave gets a scale at which Therion draws both maps,
// and says so; one that fits keeps the configuration as it is.
TEST(TherionPeer, aCaveTooLargeForTheScaleGetsOneThatTherionDraws) {
    if (const std::string why = therionUnavailable(); !why.empty()) GTEST_SKIP() << why;
    struct Case {
        int shots;
        const char* scale;  // in the configuration
        const char* said;   // nullptr: no message before the success box
    };
    const Case cases[] = {
        {100, "1 250", nullptr},
        {1200, "1 5000",
         "\n- maps too large for MetaPost at 1 : 250, both drawn at 1 : 5000: 1 (extended "
         "elevation)"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.shots);
        LanguageScope english(1);
        TempDir cave;
        windingCave(cave, c.shots);
        RecordingDialoge ui;

        ASSERT_TRUE(therionExport(cave.path(), ui));

        EXPECT_EQ(ui.shown.size(), c.said == nullptr ? 1u : 2u);
        if (c.said != nullptr) {
            EXPECT_EQ(ui.shown.front().text, kReportIntro + std::string(c.said));
        }
        EXPECT_EQ(ui.shown.back().text, kSuccessEnglish);
        std::string config = readFile(kFixtures + "english.thconfig");
        config.replace(config.find("1 250"), 5, c.scale);
        EXPECT_EQ(readTextFile(cave / "speoline2therion.thconfig"), config);
        expectTherionMakesBothMaps(cave.path());
    }
}

}  // namespace
