// The whole Therion import on files: the questions before replacing "daten.txt" and "gp", the
// messages, and that a failure or a "no" leaves every file it did not reach as it was.
#include "therion/import.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "app/language.h"
#include "tests/support/recording_dialoge.h"
#include "tests/support/temp_files.h"

namespace {

namespace fs = std::filesystem;

const std::string kFixtures = SPEOLINE_SOURCE_DIR "/tests/fixtures/therion";

const std::string kSmall =
    "survey s\ncentreline\n1 2 0 0 5\nendcentreline\nendsurvey\n"
    "scrap a\npoint 0 0 station -name 1@s\npoint 0 5 station -name 2@s\nendscrap\n";

class ImportCommand : public testing::Test {
protected:
    void SetUp() override { sprache = 1; }
    bool import(const std::string& chosen, std::vector<Antwort> answers = {}) {
        ui.answers.assign(answers.begin(), answers.end());
        return therionImport(dir / chosen, dir.path(), ui);
    }
    TempDir dir;
    RecordingDialoge ui;
};

const char* kSheetQuestion = "overwrite existing data \"daten.txt\"?";
const char* kPlanQuestion = "overwrite existing map \"gp\"?";

TEST_F(ImportCommand, NewCaveGetsSheetPlanAndWorkFileWithoutAQuestion) {
    writeFile(dir / "cave.th", kSmall);
    EXPECT_TRUE(import("cave.th"));
    EXPECT_TRUE(ui.shown.empty());
    EXPECT_EQ(readFile(dir / "daten.txt").substr(161), "1@s\t2@s\t5.00\t0.00\t0.00\n");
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
        writeFile(cave / "cave.th", "");
        ASSERT_TRUE(therionImport(cave / "cave.th", cave.path(), ui));
        const std::string sheet = readFile(cave / "daten.txt");
        EXPECT_EQ(sheet.size(), c.length);
        EXPECT_EQ(sheet.rfind(c.begin, 0), 0u);
        EXPECT_EQ(sheet.substr(sheet.size() - 9), c.sprache ? "\tcomment\n" : "ommentar\n");
    }
}

// An existing sheet or plan is replaced only after a yes; whatever comes after a "no" is not
// written, and the files before it stay as the import left them.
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
        {"plan_cancel", false, true, {Antwort::Abbrechen}, {kPlanQuestion}, false, true, false},
        {"both_yes", true, true, {Antwort::Ja, Antwort::Ja}, {kSheetQuestion, kPlanQuestion}, true,
         true, true},
    };
    for (const Case& c : cases) {
        TempDir cave;
        writeFile(cave / "cave.th", kSmall);
        if (c.sheetExists) writeFile(cave / "daten.txt", "old sheet\n");
        if (c.planExists) writeFile(cave / "gp", "old plan\n");
        RecordingDialoge answers;
        answers.answers.assign(c.answers.begin(), c.answers.end());
        EXPECT_EQ(therionImport(cave / "cave.th", cave.path(), answers), c.result) << c.name;
        EXPECT_EQ(answers.texts(), c.questions) << c.name;
        for (const auto& q : answers.shown) EXPECT_TRUE(q.question) << c.name;
        const std::string sheet = readFile(cave / "daten.txt");
        const std::string plan = readFile(cave / "gp");
        if (c.sheetExists || c.sheetNew) {
            EXPECT_EQ(sheet != "old sheet\n", c.sheetNew) << c.name;
        }
        if (c.planNew) {
            EXPECT_EQ(plan.rfind("global h_Zeichner", 0), 0u) << c.name;
        } else {
            EXPECT_EQ(plan, c.planExists ? "old plan\n" : "") << c.name;
        }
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

// Failures end the import with one message and leave the files that were not reached.
TEST_F(ImportCommand, FailuresLeaveWhatTheyDidNotReach) {
    struct Case {
        const char* name;
        const char* blocked;  // a directory where the import wants to create a file
        const char* device;   // or a link to a device that takes no bytes
        std::vector<std::string> messages;
    } cases[] = {
        {"work_file", "therion2speoline.tmp", nullptr, {"Can not open therion2speoline.tmp"}},
        {"sheet_not_created", "daten.txt.speoline-new", nullptr, {"can not open daten.txt"}},
        {"plan_not_created", "gp.speoline-new", nullptr, {"can not open gp"}},
        {"sheet_disk_full", nullptr, "daten.txt.speoline-new",
         {"daten.txt could not be written completely; the old file is kept"}},
        {"plan_disk_full", nullptr, "gp.speoline-new",
         {"gp could not be written completely; the old file is kept"}},
    };
    for (const Case& c : cases) {
        TempDir cave;
        writeFile(cave / "cave.th", kSmall);
        writeFile(cave / "daten.txt", "old sheet\n");
        writeFile(cave / "gp", "old plan\n");
        if (c.blocked) fs::create_directory(cave / c.blocked);
        if (c.device) fs::create_symlink("/dev/full", cave / c.device);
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
        const bool sheetReached = std::string(c.name).rfind("plan", 0) == 0;
        EXPECT_EQ(readFile(cave / "daten.txt") != "old sheet\n", sheetReached) << c.name;
        EXPECT_EQ(readFile(cave / "gp"), "old plan\n") << c.name;
        if (c.device) {
            EXPECT_FALSE(fs::is_symlink(cave / c.device)) << "half-written file kept";
        }
    }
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

TEST_F(ImportCommand, FixtureProjectSheet) {
    for (const auto& e : fs::directory_iterator(kFixtures + "/hoehle")) {
        fs::copy(e.path(), dir / e.path().filename().string());
    }
    EXPECT_TRUE(import("hoehle.thconfig"));
    EXPECT_TRUE(ui.shown.empty()) << ui.texts().front();
    EXPECT_EQ(readFile(dir / "daten.txt"), readFile(kFixtures + "/hoehle.expected.daten.txt"));
}

}  // namespace
