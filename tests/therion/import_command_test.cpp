// The whole Therion import on files: the questions before replacing "daten.txt" and "gp", the
// messages, and that a failure or a "no" leaves every file it did not reach as it was.
#include "therion/import.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cctype>
#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <map>
#include <sstream>
#include <string>
#include <vector>

#include "app/language.h"
#include "app/platform.h"
#include "survey3d/reduction.h"
#include "tests/support/recording_dialoge.h"
#include "tests/support/size_limit.h"
#include "tests/support/symbolic_link.h"
#include "tests/support/temp_files.h"
#include "tests/support/therion_run.h"
#include "tests/support/therion_stations.h"

namespace {

namespace fs = std::filesystem;

const std::string kFixtures = SPEOLINE_SOURCE_DIR "/tests/fixtures/therion";

const std::string kSmall =
    "survey s\ncentreline\n1 2 5 0 0\nendcentreline\nendsurvey\n"
    "scrap a\npoint 0 0 station -name 1@s\npoint 0 5 station -name 2@s\nendscrap\n";
// What the import writes of it after the sheet's header.
const std::string kSmallSheet =
    "command: forewards\nkommando: equipment sunto\n1@s\t2@s\t5.00\t0.00\t0.00\n";

class ImportCommand : public testing::Test {
protected:
    void SetUp() override { sprache = 1; }
    bool import(const std::string& chosen, std::vector<Antwort> answers = {}) {
        ui.answers.assign(answers.begin(), answers.end());
        return therionImport(dir / chosen, dir.path(), ui);
    }
    TempDir dir;
    RecordingDialoge ui;
    ScopedRecordingDialoge reduction;  // what the survey reader says on its own
};

const char* kSheetQuestion = "overwrite existing data \"daten.txt\"?";
const char* kPlanQuestion = "overwrite existing map \"gp\"?";

TEST_F(ImportCommand, NewCaveGetsSheetPlanAndWorkFileWithoutAQuestion) {
    writeFile(dir / "cave.th", kSmall);
    EXPECT_TRUE(import("cave.th"));
    EXPECT_TRUE(ui.shown.empty());
    EXPECT_EQ(readFile(dir / "daten.txt").substr(161), kSmallSheet);
    EXPECT_EQ(readFile(dir / "gp").rfind("global h_Zeichner;set h_Zeichner Therion\n", 0), 0u);
    EXPECT_EQ(readFile(dir / "therion2speoline.tmp").rfind("survey s\r\ncentreline\r\n", 0), 0u);
    for (const auto& e : fs::directory_iterator(dir.path())) {
        EXPECT_EQ(e.path().string().find(".speoline-new"), std::string::npos) << e.path();
    }
}

TEST_F(ImportCommand, HeaderByLanguage) {
    struct Case {
        int sprache;
        size_t length;
        const char* begin;
    } cases[] = {
        {1, 161, "Name: imported from Therion\nLocation: Therionmountain\n"},
        {0, 153, "Name: aus Therion importiert\nLage: Therionberg\n"},
    };
    for (const Case& c : cases) {
        sprache = c.sprache;
        TempDir cave;
        writeFile(cave / "cave.th", kSmall);
        EXPECT_TRUE(therionImport(cave / "cave.th", cave.path(), ui));
        const std::string sheet = readFile(cave / "daten.txt").substr(0, c.length);
        EXPECT_EQ(readFile(cave / "daten.txt").substr(c.length), kSmallSheet);
        EXPECT_EQ(sheet.rfind(c.begin, 0), 0u);
        EXPECT_EQ(sheet.substr(sheet.size() - 9), c.sprache ? "\tcomment\n" : "ommentar\n");
    }
}

// The survey table as a 3D window of another cave left it: the one shot other0 to other1.
void readOtherCave(const TempDir& other) {
    writeFile(other / "daten.txt", "kommando: equipment sunto\nother0 other1 3 0 0\n");
    readGauss(other.path(), nullptr, 1);
}

// An existing sheet or plan is replaced only after a yes. A "no" to the plan alone is the
// surveyor's choice of the new sheet beside the old plan; any other answer but yes replaces
// nothing, and the survey table keeps what it held, so that an open 3D window draws on as before.
TEST_F(ImportCommand, QuestionsBeforeReplacing) {
    struct Case {
        const char* name;
        bool sheetExists, planExists;
        std::vector<Antwort> answers;
        std::vector<std::string> questions;
        bool result, sheetNew, planNew;
    } cases[] = {
        {"sheet_no", true, true, {Antwort::Nein}, {kSheetQuestion}, false, false, false},
        {"sheet_cancel", true, false, {Antwort::Abbrechen}, {kSheetQuestion}, false, false, false},
        {"sheet_yes_plan_no", true, true, {Antwort::Ja, Antwort::Nein},
         {kSheetQuestion, kPlanQuestion}, false, true, false},
        {"sheet_yes_plan_cancel", true, true, {Antwort::Ja, Antwort::Abbrechen},
         {kSheetQuestion, kPlanQuestion}, false, false, false},
        {"plan_no", false, true, {Antwort::Nein}, {kPlanQuestion}, false, true, false},
        {"plan_cancel", false, true, {Antwort::Abbrechen}, {kPlanQuestion}, false, false, false},
        {"both_yes", true, true, {Antwort::Ja, Antwort::Ja}, {kSheetQuestion, kPlanQuestion}, true,
         true, true},
    };
    for (const Case& c : cases) {
        TempDir cave, other;
        writeFile(cave / "cave.th", kSmall);
        if (c.sheetExists) writeFile(cave / "daten.txt", "old sheet\n");
        if (c.planExists) writeFile(cave / "gp", "old plan\n");
        readOtherCave(other);
        RecordingDialoge answers;
        answers.answers.assign(c.answers.begin(), c.answers.end());
        EXPECT_EQ(therionImport(cave / "cave.th", cave.path(), answers), c.result) << c.name;
        EXPECT_EQ(answers.texts(), c.questions) << c.name;
        for (const auto& q : answers.shown) EXPECT_TRUE(q.question) << c.name;
        if (c.sheetNew) {
            EXPECT_EQ(readFile(cave / "daten.txt").substr(161), kSmallSheet) << c.name;
        } else {
            EXPECT_EQ(fs::exists(cave / "daten.txt"), c.sheetExists) << c.name;
            EXPECT_EQ(readFile(cave / "daten.txt"), c.sheetExists ? "old sheet\n" : "") << c.name;
        }
        if (c.planNew) {
            EXPECT_EQ(readFile(cave / "gp").rfind("global h_Zeichner", 0), 0u) << c.name;
        } else {
            EXPECT_EQ(readFile(cave / "gp"), c.planExists ? "old plan\n" : "") << c.name;
        }
        // the table holds the new sheet exactly when it took the cave's place
        EXPECT_EQ(lines, 1) << c.name;
        EXPECT_EQ(vonNR[0], c.sheetNew ? "1@s" : "other0") << c.name;
        // the work file holds the flattened text whatever the answers
        EXPECT_EQ(readFile(cave / "therion2speoline.tmp").rfind("survey s\r\n", 0), 0u) << c.name;
    }
}

TEST_F(ImportCommand, QuestionCaptionsByLanguage) {
    writeFile(dir / "cave.th", kSmall);
    writeFile(dir / "daten.txt", "old\n");
    writeFile(dir / "gp", "old\n");
    sprache = 1;
    EXPECT_FALSE(import("cave.th", {Antwort::Ja, Antwort::Nein}));
    sprache = 0;
    EXPECT_FALSE(import("cave.th", {Antwort::Ja, Antwort::Nein}));
    ASSERT_EQ(ui.shown.size(), 4u);
    EXPECT_EQ(ui.shown[0].caption, "delete \"daten.txt\"?");
    EXPECT_EQ(ui.shown[1].caption, "delete \"gp\"?");
    EXPECT_EQ(ui.shown[2].caption, "\"daten.txt\" loeschen?");
    EXPECT_EQ(ui.shown[2].text, "vorhandene Daten \"daten.txt\" ueberschreiben?");
    EXPECT_EQ(ui.shown[3].caption, "\"gp\" loeschen?");
    EXPECT_EQ(ui.shown[3].text, "vorhandenen Plan \"gp\" ueberschreiben?");
}

// A failure of either file ends the import with one message and replaces neither: a new sheet
// never stands beside an old plan. The survey table keeps what it held.
TEST_F(ImportCommand, FailuresReplaceNothing) {
    struct Case {
        const char* name;
        const char* blocked;  // a directory where the import wants to create a file
        std::vector<std::string> messages;
        const char* readOnly = nullptr;  // or a file made read-only
    } cases[] = {
        {"sheet_read_only", nullptr, {"can not open daten.txt"}, "daten.txt"},
        {"plan_read_only", nullptr, {"can not open gp"}, "gp"},
        {"work_file", "therion2speoline.tmp", {"Can not open therion2speoline.tmp"}},
        {"sheet_not_created", "daten.txt", {"can not open daten.txt"}},
        {"plan_not_created", "gp", {"can not open gp"}},
    };
    // A sheet or plan that can't be written to its end: tests/app/file_size_limit_test.cpp.
    for (const Case& c : cases) {
        TempDir cave, other;
        writeFile(cave / "cave.th", kSmall);
        writeFile(cave / "daten.txt", "old sheet\n");
        writeFile(cave / "gp", "old plan\n");
        if (c.blocked) {
            fs::remove(cave / c.blocked);
            fs::create_directory(cave / c.blocked);
        }
        if (c.readOnly) {
            fs::permissions(cave / c.readOnly, fs::perms::owner_read | fs::perms::group_read);
        }
        readOtherCave(other);
        RecordingDialoge answers;
        answers.answers = {Antwort::Ja, Antwort::Ja};
        EXPECT_FALSE(therionImport(cave / "cave.th", cave.path(), answers)) << c.name;
        std::vector<std::string> messages;
        for (const auto& s : answers.shown) {
            if (s.question) continue;
            messages.push_back(s.text);
            EXPECT_EQ(s.caption, "Message");
        }
        EXPECT_EQ(messages, c.messages) << c.name;
        // A blocked file is the directory it was made; every other keeps its old bytes.
        auto unchanged = [&](const std::string& name, const std::string& old) {
            if (c.blocked && name == c.blocked) return fs::is_directory(cave / name);
            return readFile(cave / name) == old;
        };
        EXPECT_TRUE(unchanged("daten.txt", "old sheet\n")) << c.name;
        EXPECT_TRUE(unchanged("gp", "old plan\n")) << c.name;
        EXPECT_EQ(vonNR[0], "other0") << c.name;
    }
}

// A wall of `curves` curve rows in a scrap of kSmall's two stations: each row gives eight
// points in the plan, so the plan grows several times larger than the text it comes from.
std::string withLongWall(int curves) {
    std::string text = kSmall.substr(0, kSmall.rfind("endscrap\n")) + "line wall\n0 0\n";
    for (int i = 1; i <= curves; ++i) {
        const std::string y = std::to_string(i * 10);
        text += "1 " + y + " 2 " + y + " 3 " + y + "\n";
    }
    return text + "endline\nendscrap\n";
}

// Under a file-size limit (ulimit -f) that the plan passes and the sheet does not, neither file
// is replaced, nor created, and no temporary file stays.
TEST_F(ImportCommand, PlanBeyondTheSizeLimitReplacesNothing) {
    if (const std::string why = sizeLimitUnavailable(); !why.empty()) GTEST_SKIP() << why;
    constexpr long long kLimit = 16384;
    const std::string text = withLongWall(400);
    ASSERT_LT(text.size() + 400, static_cast<size_t>(kLimit));  // the work file fits
    for (const bool oldFiles : {true, false}) {
        TempDir cave;
        writeFile(cave / "cave.th", text);
        if (oldFiles) {
            writeFile(cave / "daten.txt", "old sheet\n");
            writeFile(cave / "gp", "old plan\n");
        }
        const LimitedRun run = underSizeLimit(kLimit, [&](std::string& shown) {
            RecordingDialoge answers;
            answers.answers = {Antwort::Ja, Antwort::Ja};
            const bool written = therionImport(cave / "cave.th", cave.path(), answers);
            for (const auto& s : answers.shown) {
                if (!s.question) shown += s.text + "\n";
            }
            return written ? 1 : 0;
        });
        EXPECT_EQ(run.status, 0) << oldFiles;
        EXPECT_EQ(run.output,
                  "gp could not be written completely; neither daten.txt nor gp was changed\n");
        EXPECT_EQ(readFile(cave / "daten.txt"), oldFiles ? "old sheet\n" : "");
        EXPECT_EQ(readFile(cave / "gp"), oldFiles ? "old plan\n" : "");
        std::vector<std::string> files;
        for (const auto& e : fs::directory_iterator(cave.path())) {
            files.push_back(e.path().filename().string());
        }
        std::sort(files.begin(), files.end());
        std::vector<std::string> left = {"cave.th", "therion2speoline.tmp"};
        if (oldFiles) left = {"cave.th", "daten.txt", "gp", "therion2speoline.tmp"};
        EXPECT_EQ(files, left);
    }
    // Without the limit the same cave imports: the limit was what stopped it.
    writeFile(dir / "cave.th", text);
    EXPECT_TRUE(import("cave.th"));
    EXPECT_GT(readFile(dir / "gp").size(), static_cast<size_t>(kLimit));
}

// Sheet and plan that are links stay links: the files they point at get the import.
TEST_F(ImportCommand, LinkedSheetAndPlanAreReplacedWhereTheyPoint) {
    writeFile(dir / "cave.th", kSmall);
    fs::create_directory(dir / "kept");
    writeFile(dir / "kept/daten.txt", "old sheet\n");
    writeFile(dir / "kept/gp", "old plan\n");
    const SymbolicLink sheet("kept/daten.txt", dir / "daten.txt");
    const SymbolicLink plan("kept/gp", dir / "gp");
    if (!sheet.made() || !plan.made()) GTEST_SKIP() << "this system makes no symbolic link here";
    EXPECT_TRUE(import("cave.th", {Antwort::Ja, Antwort::Ja}));
#ifndef _WIN32
    EXPECT_TRUE(fs::is_symlink(dir / "daten.txt"));
    EXPECT_TRUE(fs::is_symlink(dir / "gp"));
#endif
    EXPECT_EQ(readFile(dir / "kept/daten.txt").substr(161), kSmallSheet);
    EXPECT_EQ(readFile(dir / "kept/gp").rfind("global h_Zeichner;", 0), 0u);
}

// A folder left at the name that replacements once used for their temporary file stops nothing.
TEST_F(ImportCommand, AFolderAtTheOldReplacementNameStopsNothing) {
    writeFile(dir / "cave.th", kSmall);
    writeFile(dir / "daten.txt", "old sheet\n");
    fs::create_directory(dir / "daten.txt.speoline-new");
    EXPECT_TRUE(import("cave.th", {Antwort::Ja}));
    EXPECT_EQ(readFile(dir / "daten.txt").substr(161), kSmallSheet);
}

// The work file is made new: a link planted at its name is removed, never written through nor
// followed to make a file outside the cave, and a file that shares the old work file's bytes
// (a hard link) keeps them.
TEST_F(ImportCommand, TheWorkFileIsMadeNewNeverThroughALink) {
#ifdef _WIN32
    GTEST_SKIP() << "links at the work file's name: tested on Linux";
#else
    enum Kind { ToAFile, ToNothing, Hard };
    for (const Kind kind : {ToAFile, ToNothing, Hard}) {
        TempDir cave, outside;
        writeFile(cave / "cave.th", kSmall);
        const std::string work = cave / "therion2speoline.tmp", victim = outside / "victim";
        if (kind != ToNothing) writeFile(victim, "not the cave's");
        if (kind == Hard) fs::create_hard_link(victim, work);
        else fs::create_symlink(victim, work);
        RecordingDialoge answers;
        EXPECT_TRUE(therionImport(cave / "cave.th", cave.path(), answers)) << kind;
        EXPECT_TRUE(answers.shown.empty()) << kind;
        if (kind == ToNothing) EXPECT_FALSE(fs::exists(victim)) << kind;
        else EXPECT_EQ(readFile(victim), "not the cave's") << kind;
        EXPECT_FALSE(fs::is_symlink(work)) << kind;
        EXPECT_EQ(readFile(work).rfind("survey s\r\ncentreline\r\n", 0), 0u) << kind;
    }
#endif
}

// A centreline of `shots` 1 m shots in survey s.
std::string chain(int shots) {
    std::string text = "survey s\ncentreline\ndata normal from to compass clino tape\n";
    for (int i = 0; i < shots; ++i) {
        text += std::to_string(i) + " " + std::to_string(i + 1) + " 0 0 1\n";
    }
    return text + "endcentreline\nendsurvey\n";
}

// A survey that gives no station list (no shot at all, or more than the survey table takes)
// would give a plan that names no reference station and a station without a name, and a sheet
// that the program can't reduce: the import says so before any question and replaces nothing, a
// plan that is a link included.
TEST_F(ImportCommand, UnreducibleSurveyReplacesNothing) {
    const char* const kNoShot =
        "The Therion data hold no survey shot: neither daten.txt nor gp was changed";
    struct Case {
        const char* name;
        std::string text;
        int sprache;
        bool oldFiles;  // daten.txt and gp exist
        std::string message;
    } cases[] = {
        {"empty_file", "", 1, true, kNoShot},
        {"map_only", "scrap a\npoint 0 0 station -name 1\nendscrap\n", 1, false, kNoShot},
        {"splays_only", "centreline\n1 - 0 0 3\nendcentreline\n", 0, true,
         "Die Therion-Daten enthalten keine Messstrecke: weder daten.txt noch gp wurde "
         "veraendert"},
        {"too_many_shots", chain(5000), 1, true,
         "The Therion data give 5000 survey shots, at most 4999 can be reduced: neither daten.txt "
         "nor gp was changed"},
        {"too_many_shots_german", chain(5200), 0, false,
         "Die Therion-Daten ergeben 5200 Messstrecken, berechnet werden koennen hoechstens 4999: "
         "weder daten.txt noch gp wurde veraendert"},
    };
    for (const Case& c : cases) {
        sprache = c.sprache;
        TempDir cave;
        writeFile(cave / "cave.th", c.text);
        // Symbolic links need special rights on Windows: there the plan is a file of its own.
        const bool link = kPlatform != Platform::Windows;
        const std::string kept = cave / (link ? "kept-gp" : "gp");
        if (c.oldFiles) {
            writeFile(cave / "daten.txt", "old sheet\n");
            writeFile(kept, "old plan\n");
            if (link) fs::create_symlink("kept-gp", cave / "gp");
        }
        RecordingDialoge answers;
        answers.answers = {Antwort::Ja, Antwort::Ja};
        ScopedRecordingDialoge reader;
        EXPECT_FALSE(therionImport(cave / "cave.th", cave.path(), answers)) << c.name;
        ASSERT_EQ(answers.shown.size(), 1u) << c.name;
        EXPECT_FALSE(answers.shown[0].question) << c.name;
        EXPECT_EQ(answers.shown[0].caption, "Message") << c.name;
        EXPECT_EQ(answers.shown[0].text, c.message) << c.name;
        EXPECT_EQ(reader.texts(), std::vector<std::string>{}) << c.name;
        if (c.oldFiles) {
            EXPECT_EQ(readFile(cave / "daten.txt"), "old sheet\n") << c.name;
            EXPECT_EQ(fs::is_symlink(cave / "gp"), link) << c.name;
            EXPECT_EQ(readFile(kept), "old plan\n") << c.name;
        } else {
            EXPECT_FALSE(fs::exists(cave / "daten.txt")) << c.name;
            EXPECT_FALSE(fs::exists(cave / "gp")) << c.name;
        }
    }
}

// Survey a is placed from its first station; b only by a fix of its own, which the sheet can't
// carry; c by nothing at all (therion refuses it: "can not connect 20@c to centerline
// network"). The sheet keeps every shot, the plan holds a alone, and the message names the rest.
TEST_F(ImportCommand, StationsThatNoShotJoinsAreNamedAndLeftOutOfThePlan) {
    const std::string a =
        "survey a\ncentreline\nfix 1 0 0 0\n1 2 10 90 0\n2 3 5 0 0\nendcentreline\nendsurvey\n";
    const std::string b =
        "survey b\ncentreline\nfix 10 100 100 10\n10 11 4 180 0\nendcentreline\nendsurvey\n";
    const std::string c =
        "survey c\ncentreline\n20 21 3 270 0\n21 22 3 0 -90\nendcentreline\nendsurvey\n";
    const char* const kIntro = "Not everything of the Therion data could be read as Therion reads it:";
    struct Case {
        const char* name;
        std::string text;
        int sprache;
        size_t shots;  // data lines of the sheet
        std::string message;
        bool therionPlacesAll;  // else therion refuses the project
    } cases[] = {
        {"second_cave_by_its_fix", a + b, 1, 3,
         std::string(kIntro) +
             "\n- stations that no shot joins to 1@a, left out of \"gp\": 2 (10@b, 11@b)",
         true},
        {"part_joined_by_nothing", a + b + c, 0, 5,
         "Nicht alles aus den Therion-Daten konnte so gelesen werden, wie Therion es liest:\n- "
         "Messpunkte ohne Verbindung durch Messstrecken zu 1@a, in \"gp\" ausgelassen: 5 (10@b, "
         "11@b, 20@c, 21@c, 22@c)",
         false},
    };
    const std::map<std::string, Position> placed = {
        {"1@a", {0, 0, 0}}, {"2@a", {10, 0, 0}}, {"3@a", {10, 5, 0}}};
    for (const Case& k : cases) {
        sprache = k.sprache;
        TempDir cave;
        writeFile(cave / "cave.th", k.text);
        RecordingDialoge answers;
        EXPECT_TRUE(therionImport(cave / "cave.th", cave.path(), answers)) << k.name;
        EXPECT_EQ(answers.texts(), std::vector<std::string>{k.message}) << k.name;
        const std::string sheet = readFile(cave / "daten.txt");
        // four tabs on each data line, five on the header's column line
        EXPECT_EQ(static_cast<size_t>(std::count(sheet.begin(), sheet.end(), '\t')),
                  4 * k.shots + 5)
            << sheet;
        const std::string gp = readFile(cave / "gp");
        std::string reference;
        expectSamePlaces(placed, {0, 0, 0}, planStations(gp, reference), {0, 0, 0}, 0.01);
        EXPECT_EQ(gp.find("@b"), std::string::npos) << gp;  // neither a station nor a leg
        EXPECT_EQ(gp.find("@c"), std::string::npos) << gp;

        // The judge: therion places a where the plan does, and b by its fix.
        if (const std::string why = therionUnavailable(); !why.empty()) continue;
        writeFile(cave / "peer.thconfig", "source cave.th\nexport database -o peer.sql\n");
        std::string output;
        const int status = runTherion(cave.path(), "peer.thconfig", output);
        if (!k.therionPlacesAll) {
            EXPECT_NE(status, 0) << k.name;
            EXPECT_NE(output.find("can not connect 20@c to centerline network"), std::string::npos)
                << output;
            continue;
        }
        ASSERT_EQ(status, 0) << output;
        std::map<std::string, Position> therion = therionStations(readFile(cave / "peer.sql"));
        EXPECT_EQ(therion.erase("10@b") + therion.erase("11@b"), 2u);
        expectSamePlaces(therion, therion.at("1@a"), planStations(gp, reference), {0, 0, 0}, 0.03);
    }
}

// The largest survey the table takes is still imported.
TEST_F(ImportCommand, LargestSurveyIsImported) {
    writeFile(dir / "cave.th", chain(4999));
    EXPECT_TRUE(import("cave.th"));
    EXPECT_TRUE(ui.shown.empty());
    EXPECT_TRUE(reduction.shown.empty());
    EXPECT_NE(readFile(dir / "gp").find("\nmp_set 4999@s {"), std::string::npos);
}

// Numbers whose products or squares overflow a double are passed over like numbers that do
// not scan: the shot of an overflowing bearing, the stations of an absurd length, a scrap point
// or label that no transform can carry. Neither "inf" nor "nan" reaches the sheet or the plan,
// and the scrap still fits onto its sound stations.
TEST_F(ImportCommand, OverflowingNumbersNeverReachAFile) {
    writeFile(dir / "cave.th",
              "survey s\ncentreline\nunits compass clino grads\n"
              "1 2 5 0 0\n"           // 2 5 m north of 1
              "1 5 10 100 0\n"        // 5 10 m east of 1
              "2 3 5 1e308 0\n"       // bearing * 360 overflows
              "2 6 5 0 -1e308\n"      // and the inclination
              "2 4 1e200 0 0\n"       // reduced, but its offsets squared overflow
              "endcentreline\nendsurvey\n"
              "scrap a\npoint 0 0 station -name 1@s\npoint 0 50 station -name 2@s\n"
              "point 1e200 1e200 station -name 5@s\n"
              "point 1e200 -1e200 station -name 4@s\n"
              "line wall\n0 0\n1e200 1e200\n0 10 0 40 0 50\n1e300 0 -1e300 1e300 0 60\n0 100\n"
              "endline\nendscrap\n");
    EXPECT_TRUE(import("cave.th"));
    const std::string sheet = readFile(dir / "daten.txt");
    const std::string plan = readFile(dir / "gp");
    for (const std::string* file : {&sheet, &plan}) {
        std::string lower;
        for (char c : *file) lower += static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
        EXPECT_EQ(lower.find("inf"), std::string::npos) << *file;
        EXPECT_EQ(lower.find("nan"), std::string::npos) << *file;
    }
    EXPECT_EQ(sheet.find("3@s"), std::string::npos) << sheet;
    EXPECT_EQ(sheet.find("6@s"), std::string::npos);
    EXPECT_EQ(plan.find("4@s"), std::string::npos);  // neither its station nor its leg
    EXPECT_NE(plan.find("mp_set 5@s {1000.000000 0.000000"), std::string::npos);
    // fitted by 1 and 2 (scale 10): a wall from 1 along a curve to 2, then on 5 m beyond
    EXPECT_NE(plan.find("\nml 2 0 {0 0} {0 46} {0 106} {0 176} {0 250} {0 324} {0 394} {0 454} "
                        "{0 500} {0 1000} "),
              std::string::npos)
        << plan;
    EXPECT_NE(plan.find("\ntextout mp 0 0 500 \"2\""), std::string::npos);
    EXPECT_EQ(plan.find("\"5\""), std::string::npos);
    EXPECT_EQ(plan.find("\"4\""), std::string::npos);
    EXPECT_EQ(ui.texts(), std::vector<std::string>{
                              "Not everything of the Therion data could be read as Therion reads "
                              "it:\n- shot lines that Therion can't read or place, left out: 2 "
                              "(2 3 5 1e308 0, 2 6 5 0 -1e308)\n"
                              "- stations that no shot joins to 1@s, left out of \"gp\": 1 (4@s)"});
}

TEST_F(ImportCommand, UnreadableChosenFileWritesNothing) {
    EXPECT_FALSE(import("missing.th"));
    EXPECT_EQ(ui.texts(), std::vector<std::string>{"Can not read file"});
    EXPECT_TRUE(fs::is_empty(dir.path()));
    sprache = 0;
    EXPECT_FALSE(import("missing.th"));
    EXPECT_EQ(ui.texts().back(), "File kann nicht gelesen werden");
}

TEST_F(ImportCommand, TooManySubFilesEndsBeforeTheSheet) {
    writeFile(dir / "loop.th", "input loop.th\n");
    writeFile(dir / "daten.txt", "old sheet\n");
    EXPECT_FALSE(import("loop.th", {Antwort::Ja, Antwort::Ja}));
    EXPECT_EQ(ui.texts(), std::vector<std::string>{"too many SubFiles!!!"});
    EXPECT_EQ(readFile(dir / "daten.txt"), "old sheet\n");
    EXPECT_FALSE(fs::exists(dir / "gp"));
}

std::vector<std::string> splitLines(const std::string& text) {
    std::vector<std::string> out;
    size_t start = 0;
    for (size_t nl; (nl = text.find('\n', start)) != std::string::npos; start = nl + 1) {
        out.push_back(text.substr(start, nl - start));
    }
    out.push_back(text.substr(start));
    return out;
}

// Lines equal word for word, numbers within `tolerance` (the last digit of a coordinate may
// differ with the maths library). Reports the first differing line with its number.
testing::AssertionResult sameWithin(const std::string& actual, const std::string& expected,
                                    double tolerance) {
    auto words = [](std::string line) {
        std::string spaced;
        for (char c : line) spaced += (c == '{' || c == '}') ? std::string(" ") + c + " " : std::string(1, c);
        std::istringstream in(spaced);
        std::vector<std::string> out;
        for (std::string w; in >> w;) out.push_back(w);
        return out;
    };
    auto same = [&](const std::string& a, const std::string& e) {
        char* aend;
        char* eend;
        const double av = std::strtod(a.c_str(), &aend), ev = std::strtod(e.c_str(), &eend);
        if (*aend == '\0' && *eend == '\0' && aend != a.c_str() && eend != e.c_str()) {
            return std::fabs(av - ev) <= tolerance;
        }
        return a == e;
    };
    const std::vector<std::string> a = splitLines(actual), e = splitLines(expected);
    for (size_t i = 0; i < std::max(a.size(), e.size()); ++i) {
        const std::string al = i < a.size() ? a[i] : "<none>", el = i < e.size() ? e[i] : "<none>";
        const std::vector<std::string> aw = words(al), ew = words(el);
        bool equal = aw.size() == ew.size();
        for (size_t k = 0; equal && k < aw.size(); ++k) equal = same(aw[k], ew[k]);
        if (!equal) {
            return testing::AssertionFailure()
                   << "line " << i + 1 << "\n  actual:   " << al << "\n  expected: " << el;
        }
    }
    return testing::AssertionSuccess();
}

TEST_F(ImportCommand, FixtureProject) {
    for (const auto& e : fs::directory_iterator(kFixtures + "/hoehle")) {
        fs::copy(e.path(), dir / e.path().filename().string());
    }
    EXPECT_TRUE(import("hoehle.thconfig"));
    // The plan file holds no text label of Therion's map.
    EXPECT_EQ(ui.texts(), std::vector<std::string>{
                              "Not everything of the Therion data could be read as Therion reads "
                              "it:\n- map objects that \"gp\" does not hold, left out (point "
                              "label): 1 (p1@hoehle)"});
    EXPECT_TRUE(reduction.shown.empty()) << reduction.texts().front();
    EXPECT_EQ(readFile(dir / "daten.txt"), readFile(kFixtures + "/hoehle.expected.daten.txt"));
    const std::string plan = readFile(dir / "gp");
    EXPECT_TRUE(sameWithin(plan, readFile(kFixtures + "/hoehle.expected.gp"), 1.0));
    // The farthest pair of each scrap carries its labels onto the surveyed offsets: in the plan
    // 0@eingang.hoehle and 3@eingang.hoehle at east/north, in the extended section at
    // developed/height.
    EXPECT_NE(plan.find("mp_set 3@eingang.hoehle {1082.67"), std::string::npos);
    EXPECT_NE(plan.find("\ntextout mp 0 0 0 \"0\"\ntextout mp 0 512 0 \"1\""), std::string::npos);
    EXPECT_NE(plan.find("\ntextout mp 0 1083 -455 \"3\"\nml 2 0"), std::string::npos);
    EXPECT_NE(plan.find("\ntextout mp 100 1485 -299 \"3\"\nml 2 100"), std::string::npos);
}

}  // namespace
