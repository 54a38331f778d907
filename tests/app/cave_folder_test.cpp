// Where the choosers start and where a new cave goes.
#include <gtest/gtest.h>

#ifndef _WIN32
#include <sys/stat.h>
#include <unistd.h>
#endif

#include "app/cave_folder.h"
#include "app/file_system.h"
#include "app/language.h"
#include "app/platform.h"
#include "tests/support/recording_dialoge.h"
#include "tests/support/temp_files.h"

namespace {

bool isDir(const std::string& p) { return isDirectory(p); }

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
        for (const char* d : c.dirs) ASSERT_TRUE(makeDirectory(dir / d));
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
    if (kPlatform == Platform::Windows) {
        // Windows drops trailing blanks from a name: this one names the cave folder itself.
        EXPECT_EQ(createCaveDirectory(programDir, "   ", ui), "");
        ASSERT_EQ(ui.shown.size(), 1u);
        ui.shown.clear();
    } else {
        EXPECT_EQ(createCaveDirectory(programDir, "   ", ui), programDir + "caves-hoehlen/   ");
        EXPECT_TRUE(isDir(dir / "caves-hoehlen/   "));
    }
    // Windows allows no double quote in a name.
    const std::string odd = kPlatform == Platform::Windows
                                ? "Blue 'Hole' & $x; %TEMP% H\xc3\xb6hle \xe2\x88\x86"
                                : "Blue \"Hole\" & $x; H\xc3\xb6hle";
    EXPECT_EQ(createCaveDirectory(programDir, odd, ui), programDir + "caves-hoehlen/" + odd);
    EXPECT_TRUE(isDir(dir / ("caves-hoehlen/" + odd)));
    EXPECT_TRUE(ui.shown.empty());
}

TEST(NewCave, GoesIntoTheOnlyExistingFolder) {
    TempDir dir;
    ASSERT_TRUE(makeDirectory(dir / "hoehlen"));
    RecordingDialoge ui;
    EXPECT_EQ(createCaveDirectory(dir.path() + "/", "Blue", ui), dir / "hoehlen/Blue");
    EXPECT_TRUE(isDir(dir / "hoehlen/Blue"));
    EXPECT_FALSE(isDir(dir / "caves-hoehlen"));
}

TEST(NewCave, AnExistingNameIsReportedAndItsFilesAreUntouched) {
    TempDir dir;
    ASSERT_TRUE(makeDirectory(dir / "caves"));
    ASSERT_TRUE(makeDirectory(dir / "caves/Blue"));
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
#ifdef _WIN32
    GTEST_SKIP() << "the read-only attribute of a Windows folder does not keep folders out";
#else
    if (::geteuid() == 0) GTEST_SKIP() << "root may write anywhere";
    TempDir dir;
    ASSERT_EQ(::chmod(dir.path().c_str(), 0555), 0);
    RecordingDialoge ui;
    EXPECT_EQ(createCaveDirectory(dir.path() + "/", "Blue", ui), "");
    EXPECT_EQ(ui.shown.size(), 1u);
#endif
}

TEST(NewCave, ASlashInTheNameCreatesNothingAnywhere) {
    TempDir dir;
    ASSERT_TRUE(makeDirectory(dir / "prog"));
    ASSERT_TRUE(makeDirectory(dir / "prog/caves"));
    RecordingDialoge ui;
    for (const char* name : {"../escaped", "Blue/Hole", "/"}) {
        EXPECT_EQ(createCaveDirectory(dir / "prog/", name, ui), "") << name;
    }
    EXPECT_EQ(ui.shown.size(), 3u);
    EXPECT_FALSE(isDir(dir / "prog/escaped"));
    EXPECT_FALSE(isDir(dir / "escaped"));
    EXPECT_FALSE(isDir(dir / "prog/caves/Blue"));
}

TEST(NewCave, ABackslashIsASeparatorOnlyOnWindows) {
    TempDir dir;
    ASSERT_TRUE(makeDirectory(dir / "prog"));
    ASSERT_TRUE(makeDirectory(dir / "prog/caves"));
    ASSERT_TRUE(makeDirectory(dir / "prog/caves/Blue"));
    RecordingDialoge ui;
    const std::string programDir = dir / "prog/";
    if (kPlatform == Platform::Windows) {
        for (const char* name : {"..\\escaped", "Blue\\Hole", "\\"}) {
            EXPECT_EQ(createCaveDirectory(programDir, name, ui), "") << name;
        }
        EXPECT_EQ(ui.shown.size(), 3u);
        EXPECT_FALSE(isDir(dir / "prog/escaped"));
        EXPECT_FALSE(isDir(dir / "prog/caves/Blue/Hole"));
    } else {
        EXPECT_EQ(createCaveDirectory(programDir, "..\\x", ui), programDir + "caves/..\\x");
        EXPECT_TRUE(isDir(dir / "prog/caves/..\\x"));
        EXPECT_TRUE(ui.shown.empty());
    }
}
