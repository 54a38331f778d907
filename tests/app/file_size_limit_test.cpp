// Writes beyond the file-size limit (ulimit -f) fail like writes to a full disk: every writer of
// the program reports it and keeps the old file, and the program goes on. Each case runs in a
// child process with a small limit, prepared as the program's start-up prepares itself.
#include <gtest/gtest.h>

#ifndef _WIN32

#include <algorithm>
#include <cstring>
#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include <sys/resource.h>

#include "app/file_replace.h"
#include "app/file_system.h"
#include "app/language.h"
#include "app/startup.h"
#include "therion/export.h"
#include "therion/import.h"
#include "tests/support/recording_dialoge.h"
#include "tests/support/size_limit.h"
#include "tests/support/temp_files.h"

namespace {

struct Outcome {
    int signal = 0;  // the signal that ended the child; 0 when the write returned
    bool result = false;
    std::vector<std::string> messages;
};

// Runs `write` in a child whose files may grow to `limit` bytes, the language English.
Outcome writtenUnderLimit(rlim_t limit, const std::function<bool(Dialoge&)>& write) {
    const LimitedRun run = underSizeLimit(static_cast<long long>(limit), [&](std::string& out) {
        sprache = 1;
        ScopedRecordingDialoge ui;
        const bool ok = write(ui);
        for (const std::string& text : ui.texts()) out += text + '\n';
        return ok ? 1 : 0;
    });
    Outcome outcome;
    outcome.signal = run.signal;
    outcome.result = run.status == 1;
    for (size_t at = 0; at < run.output.size();) {
        const size_t end = run.output.find('\n', at);
        outcome.messages.push_back(run.output.substr(at, end - at));
        at = end + 1;
    }
    return outcome;
}

// `shots` shots of one metre in survey s.
std::string therionSurvey(int shots) {
    std::string text = "survey s\ncentreline\n";
    for (int i = 0; i < shots; ++i) {
        text += std::to_string(i) + " " + std::to_string(i + 1) + " 0 0 1\n";
    }
    return text + "endcentreline\nendsurvey\n";
}

std::string sheetOf(int shots) {
    std::string text = "Kommando: messung sunto\n";
    for (int i = 0; i < shots; ++i) {
        text += std::to_string(i) + "\t" + std::to_string(i + 1) + "\t1\t0\t0\n";
    }
    return text;
}

class FileSizeLimit : public testing::Test {
protected:
    void TearDown() override { setProgramDirectory(""); }
    // Exactly these names in the cave folder: no temporary file is left behind.
    void expectOnly(const std::vector<std::string>& names) {
        std::vector<std::string> found;
        for (const auto& e : std::filesystem::directory_iterator(cave.path())) {
            found.push_back(e.path().filename().string());
        }
        std::sort(found.begin(), found.end());
        EXPECT_EQ(found, names);
    }
    TempDir cave;
};

TEST_F(FileSizeLimit, TheEditorsSaveFailsAndTheOldSheetStays) {
    writeFile(cave / "daten.txt", "old sheet\n");
    const std::string big(100 * 1024, 'x');
    const Outcome o = writtenUnderLimit(64 * 1024, [&](Dialoge&) {
        return replaceFile(cave / "daten.txt", big);
    });
    EXPECT_EQ(o.signal, 0) << strsignal(o.signal);
    EXPECT_FALSE(o.result);
    EXPECT_EQ(readFile(cave / "daten.txt"), "old sheet\n");
    expectOnly({"daten.txt"});
}

TEST_F(FileSizeLimit, TheLanguageSwitchSaysSoAndTheOldFileStays) {
    ASSERT_TRUE(makeDirectory(cave / "programme"));
    ASSERT_TRUE(setProgramDirectory(cave.path() + "/"));
    writeFile(cave / "programme/sprache.txt", "0\n");
    // "1" fits, its line end does not.
    const Outcome o = writtenUnderLimit(1, [](Dialoge&) { return writelanguage(); });
    EXPECT_EQ(o.signal, 0) << strsignal(o.signal);
    EXPECT_FALSE(o.result);
    EXPECT_EQ(o.messages, std::vector<std::string>{"The language can not be saved in " +
                                                   (cave / "programme/sprache.txt")});
    EXPECT_EQ(readFile(cave / "programme/sprache.txt"), "0\n");
    EXPECT_EQ(std::distance(std::filesystem::directory_iterator(cave / "programme"),
                            std::filesystem::directory_iterator()),
              1);
}

TEST_F(FileSizeLimit, TheExportSaysWhichFileItCouldNotSave) {
    writeFile(cave / "daten.txt", sheetOf(400));
    writeFile(cave / "gp", "mp_set 1 {0 0 0 0}\n");
    const Outcome o = writtenUnderLimit(4096, [&](Dialoge& ui) {
        return therionExport(cave.path(), ui);
    });
    EXPECT_EQ(o.signal, 0) << strsignal(o.signal);
    EXPECT_FALSE(o.result);
    EXPECT_EQ(o.messages, std::vector<std::string>{"speoline2therion.th can not be saved"});
}

// The export's three files belong together: whichever of them a limit cuts short, and when the
// plan can't be read, the old set stays byte for byte (or none is made), never a survey file
// that inputs a map that isn't there. A link at a name is followed, as for the survey sheet.
TEST_F(FileSizeLimit, TheExportReplacesItsThreeFilesTogetherOrNotAtAll) {
    const std::vector<std::string> kSet = {"speoline2therion.th", "speoline2therion.th2",
                                           "speoline2therion.thconfig"};
    struct Case {
        const char* name;
        int stations;  // of the sheet, all on the plan
        bool plan;
        rlim_t limit;
        bool oldSet;
        const char* says;  // nullptr: the export succeeds
    } cases[] = {
        {"survey too large", 400, true, 4096, true, "speoline2therion.th can not be saved"},
        {"map too large", 100, true, 8192, true, "speoline2therion.th2 can not be saved"},
        {"map too large, no old set", 100, true, 8192, false,
         "speoline2therion.th2 can not be saved"},
        {"plan unreadable", 3, false, 1 << 20, true, "can not open gp"},
        {"plan unreadable, no old set", 3, false, 1 << 20, false, "can not open gp"},
        {"all fit", 3, true, 1 << 20, true, nullptr},
    };
    for (const Case& c : cases) {
        TempDir dir, elsewhere;
        writeFile(dir / "daten.txt", sheetOf(c.stations));
        std::string plan;
        for (int i = 0; i <= c.stations; ++i) {
            plan += "mp_set " + std::to_string(i) + " {" + std::to_string(i * 100) + " 0 0 0}\n";
        }
        if (c.plan) writeFile(dir / "gp", plan);
        std::vector<std::string> names = {"daten.txt"};
        if (c.plan) names.push_back("gp");
        if (c.oldSet) {
            for (const std::string& name : kSet) writeFile(dir / name, "old " + name + "\n");
            // The old map lies elsewhere, linked: it is replaced where it is, the link stays.
            std::filesystem::rename(dir / "speoline2therion.th2", elsewhere / "map.th2");
            std::filesystem::create_symlink(elsewhere / "map.th2", dir / "speoline2therion.th2");
            names.insert(names.end(), kSet.begin(), kSet.end());
        }
        std::sort(names.begin(), names.end());
        const Outcome o = writtenUnderLimit(c.limit, [&](Dialoge& ui) {
            return therionExport(dir.path(), ui);
        });
        SCOPED_TRACE(c.name);
        EXPECT_EQ(o.signal, 0) << strsignal(o.signal);
        EXPECT_EQ(o.result, c.says == nullptr);
        if (c.says != nullptr) {
            EXPECT_EQ(o.messages, std::vector<std::string>{c.says});
            if (!c.oldSet) names = c.plan ? std::vector<std::string>{"daten.txt", "gp"}
                                          : std::vector<std::string>{"daten.txt"};
        } else {
            names = {"daten.txt", "gp"};
            names.insert(names.end(), kSet.begin(), kSet.end());
            std::sort(names.begin(), names.end());
        }
        std::vector<std::string> found;
        for (const auto& e : std::filesystem::directory_iterator(dir.path())) {
            found.push_back(e.path().filename().string());
        }
        std::sort(found.begin(), found.end());
        EXPECT_EQ(found, names);
        if (c.oldSet) {
            EXPECT_TRUE(std::filesystem::is_symlink(dir / "speoline2therion.th2"));
            EXPECT_EQ(readFile(elsewhere / "map.th2"),
                      c.says ? "old speoline2therion.th2\n" : readFile(dir / "speoline2therion.th2"));
            for (const std::string& name : kSet) {
                const std::string now = readFile(dir / name);
                if (c.says != nullptr) {
                    EXPECT_EQ(now, "old " + name + "\n") << name;
                } else {
                    EXPECT_EQ(now.rfind("encoding  iso8859-2\n", 0), 0u) << name;
                }
            }
        }
    }
}

// The work file is read back for the sheet and the plan: cut short, it would give a smaller cave
// without a word. Of the same survey the work file is the smallest and the plan the largest;
// whichever fails, sheet and plan both keep their old bytes.
TEST_F(FileSizeLimit, TheImportSaysWhatItCouldNotWriteAndKeepsTheOldFiles) {
    struct Case {
        int shots;
        rlim_t limit;
        const char* says;
    } cases[] = {
        {2000, 16 * 1024, "therion2speoline.tmp could not be written completely"},
        {500, 10000,
         "daten.txt could not be written completely; neither daten.txt nor gp was changed"},
        {50, 2048, "gp could not be written completely; neither daten.txt nor gp was changed"},
    };
    for (const Case& c : cases) {
        writeFile(cave / "cave.th", therionSurvey(c.shots));
        writeFile(cave / "daten.txt", "old sheet\n");
        writeFile(cave / "gp", "old plan\n");
        const Outcome o = writtenUnderLimit(c.limit, [&](Dialoge& ui) {
            static_cast<RecordingDialoge&>(ui).answers = {Antwort::Ja, Antwort::Ja};
            return therionImport(cave / "cave.th", cave.path(), ui);
        });
        EXPECT_EQ(o.signal, 0) << c.shots << ": " << strsignal(o.signal);
        EXPECT_FALSE(o.result) << c.shots;
        EXPECT_EQ(o.messages.empty() ? "" : o.messages.back(), c.says) << c.shots;
        EXPECT_EQ(readFile(cave / "daten.txt"), "old sheet\n") << c.shots;
        EXPECT_EQ(readFile(cave / "gp"), "old plan\n") << c.shots;
        expectOnly({"cave.th", "daten.txt", "gp", "therion2speoline.tmp"});
    }
}

}  // namespace

#endif
