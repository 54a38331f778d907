// Where the choosers start and where a new cave goes.
#include <gtest/gtest.h>

#include <sys/stat.h>

#include "app/cave_folder.h"
#include "app/language.h"
#include "tests/support/recording_dialoge.h"
#include "tests/support/temp_files.h"

namespace {

bool isDir(const std::string& p) {
    struct stat st;
    return ::stat(p.c_str(), &st) == 0 && S_ISDIR(st.st_mode);
}

}  // namespace

TEST(CaveFolder, FirstExistingDirectoryInOrderAndNothingCreated) {
    struct Case {
        std::vector<const char*> dirs;
        std::vector<const char*> files;
        const char* expected;
    };
    const Case cases[] = {
        {{}, {}, ""},
        {{"hoehlen"}, {}, "hoehlen/"},
        {{"caves", "hoehlen"}, {}, "caves/"},
        {{"caves", "hoehlen", "caves-hoehlen"}, {}, "caves-hoehlen/"},
        {{"hoehlen"}, {"caves-hoehlen", "caves"}, "hoehlen/"},  // plain files do not count
        {{}, {"caves"}, ""},
    };
    for (const Case& c : cases) {
        TempDir dir;
        for (const char* d : c.dirs) ASSERT_EQ(::mkdir((dir / d).c_str(), 0755), 0);
        for (const char* f : c.files) writeFile(dir / f, "x");
        const std::string programDir = dir.path() + "/";
        EXPECT_EQ(existingCaveFolder(programDir), c.expected);
        EXPECT_EQ(chooserStartFolder(programDir), programDir + c.expected);
        if (c.dirs.empty() && c.files.empty()) {
            EXPECT_FALSE(isDir(dir / "caves-hoehlen"));
        }
    }
}

TEST(NewCave, CreatesTheCaveFolderWhenMissingAndTheCaveInside) {
    TempDir dir;
    RecordingDialoge ui;
    const std::string programDir = dir.path() + "/";
    EXPECT_EQ(createCaveDirectory(programDir, "   ", ui), programDir + "caves-hoehlen/   ");
    EXPECT_TRUE(isDir(dir / "caves-hoehlen/   "));
    const std::string odd = "Blue \"Hole\" & $x; H\xc3\xb6hle";
    EXPECT_EQ(createCaveDirectory(programDir, odd, ui), programDir + "caves-hoehlen/" + odd);
    EXPECT_TRUE(isDir(dir / ("caves-hoehlen/" + odd)));
    EXPECT_TRUE(ui.shown.empty());
}

TEST(NewCave, GoesIntoTheOnlyExistingFolder) {
    TempDir dir;
    ASSERT_EQ(::mkdir((dir / "hoehlen").c_str(), 0755), 0);
    RecordingDialoge ui;
    EXPECT_EQ(createCaveDirectory(dir.path() + "/", "Blue", ui), dir / "hoehlen/Blue");
    EXPECT_TRUE(isDir(dir / "hoehlen/Blue"));
    EXPECT_FALSE(isDir(dir / "caves-hoehlen"));
}

TEST(NewCave, AnExistingNameIsReportedAndItsFilesAreUntouched) {
    TempDir dir;
    ASSERT_EQ(::mkdir((dir / "caves").c_str(), 0755), 0);
    ASSERT_EQ(::mkdir((dir / "caves/Blue").c_str(), 0755), 0);
    writeFile(dir / "caves/Blue/daten.txt", "A1 A2 1 2 3\n");
    RecordingDialoge ui;
    sprache = 1;
    EXPECT_EQ(createCaveDirectory(dir.path() + "/", "Blue", ui), "");
    sprache = 0;
    ASSERT_EQ(ui.shown.size(), 1u);
    EXPECT_EQ(ui.shown[0].caption, "Message");
    EXPECT_NE(ui.shown[0].text.find(dir / "caves/Blue"), std::string::npos);
    EXPECT_EQ(readFile(dir / "caves/Blue/daten.txt"), "A1 A2 1 2 3\n");
}

TEST(NewCave, AnUnwritableProgramDirectoryIsReported) {
    if (::geteuid() == 0) GTEST_SKIP() << "root may write anywhere";
    TempDir dir;
    ASSERT_EQ(::chmod(dir.path().c_str(), 0555), 0);
    RecordingDialoge ui;
    EXPECT_EQ(createCaveDirectory(dir.path() + "/", "Blue", ui), "");
    EXPECT_EQ(ui.shown.size(), 1u);
}

TEST(NewCave, ASlashInTheNameCreatesNothingAnywhere) {
    TempDir dir;
    ASSERT_EQ(::mkdir((dir / "prog").c_str(), 0755), 0);
    ASSERT_EQ(::mkdir((dir / "prog/caves").c_str(), 0755), 0);
    RecordingDialoge ui;
    for (const char* name : {"../escaped", "Blue/Hole", "/"}) {
        EXPECT_EQ(createCaveDirectory(dir / "prog/", name, ui), "") << name;
    }
    EXPECT_EQ(ui.shown.size(), 3u);
    EXPECT_FALSE(isDir(dir / "prog/escaped"));
    EXPECT_FALSE(isDir(dir / "escaped"));
    EXPECT_FALSE(isDir(dir / "prog/caves/Blue"));
}
