// The language file: how its number is read, and the switch that rewrites it and restarts.
#include <gtest/gtest.h>

#include <filesystem>

#ifndef _WIN32
#include <sys/stat.h>
#include <unistd.h>
#endif

#include "app/file_system.h"
#include "app/language.h"
#include "app/platform.h"
#include "app/startup.h"
#include "tests/app/app_test_support.h"
#include "tests/support/recording_dialoge.h"

TEST(LanguageFile, ReadsOneNumberTheWayPercentDDoes) {
    struct Case {
        const char* content;
        bool read;
        int flag;
    };
    const Case cases[] = {
        {"1\n", true, 1},      {"0\n", true, 0},   {"2\n", true, 2},      {"  \n\t1\n", true, 1},
        {"1 x\n", true, 1},    {"1x", true, 1},    {"12\n", true, 12},    {"-1\n", true, -1},
        {"+1", true, 1},       {"", false, 0},     {"x1\n", false, 0},    {"-\n", false, 0},
        {"99999999999999999999", true, 2147483647}, {"-99999999999999999999", true, -2147483647 - 1},
    };
    for (const Case& c : cases) {
        FILE* f = streamOf(c.content);
        int flag = 7;
        EXPECT_EQ(scanLanguageFlag(f, flag), c.read) << '"' << c.content << '"';
        if (c.read) {
            EXPECT_EQ(flag, c.flag) << '"' << c.content << '"';
        }
        std::fclose(f);
    }
}

class LanguageTest : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(makeDirectory(dir / "programme"));
        ASSERT_TRUE(setProgramDirectory(dir.path() + "/"));
        sprache = 0;
    }
    void TearDown() override {
        setProgramDirectory("");
        sprache = 0;
    }
    TempDir dir;
};

TEST_F(LanguageTest, AFileWithoutANumberOrNoFileLeavesTheFlag) {
    sprache = 0;
    readlanguage();
    EXPECT_EQ(sprache, 0);
    writeFile(dir / "programme/sprache.txt", "1\n");
    readlanguage();
    EXPECT_EQ(sprache, 1);
    writeFile(dir / "programme/sprache.txt", "englisch\n");
    readlanguage();
    EXPECT_EQ(sprache, 1);
}

TEST_F(LanguageTest, WritingStoresTheFlagThenStartsTheNewInstance) {
#ifdef _WIN32
    ASSERT_TRUE(installRecorder(dir / "speolineWINDOWS.exe"));
    const std::string seen = dir / "speolineWINDOWS.exe.args";
    const std::string expectedSeen = "0\n";
#else
    // The stub copies the language file as it finds it, proving it was complete before the start.
    writeFile(dir / "speolineLINUX",
              "#!/bin/sh\ncp '" + (dir / "programme/sprache.txt") + "' '" + (dir / "seen.tmp") +
                  "' && echo \"$#\" >> '" + (dir / "seen.tmp") + "' && mv '" + (dir / "seen.tmp") +
                  "' '" + (dir / "seen") + "'\n");
    ::chmod((dir / "speolineLINUX").c_str(), 0755);
    const std::string seen = dir / "seen";
    const std::string expectedSeen = "1\n0\n";
#endif
    writeFile(dir / "programme/sprache.txt", "0 and some old words\n");
    sprache = 1;
    ScopedRecordingDialoge ui;
    EXPECT_TRUE(writelanguage());
    // A text file: CR LF on Windows.
    EXPECT_EQ(readFile(dir / "programme/sprache.txt"), std::string("1") + textLineEnd(kPlatform));
    EXPECT_EQ(waitForFile(seen), expectedSeen);
    EXPECT_TRUE(ui.shown.empty());
}

TEST_F(LanguageTest, AnUnwritableFileIsReportedAndNothingRestarts) {
    ASSERT_TRUE(std::filesystem::remove(filesystemPath(dir / "programme")));
    ScopedRecordingDialoge ui;
    sprache = 1;
    EXPECT_FALSE(writelanguage());
    ASSERT_EQ(ui.shown.size(), 1u);
    EXPECT_EQ(ui.shown[0].caption, "Message");
    EXPECT_NE(ui.shown[0].text.find(dir / ("programme" + std::string(1, pathSeparator(kPlatform)) +
                                           "sprache.txt")),
              std::string::npos)
        << ui.shown[0].text;
    // Nothing was created in place of the missing folder.
    EXPECT_FALSE(fileStatus(dir / "programme").exists);
}

// The language file is read at every start and by every 3D window: what is no file there must
// not hold the start (a FIFO without a writer would wait for one) and reads as no file.
TEST_F(LanguageTest, WhatIsNoFileReadsAsAMissingOne) {
    const std::string path = dir / "programme/sprache.txt";
    struct Case {
        const char* what;
        bool (*make)(const std::string& path);
    };
    const Case cases[] = {
        {"a folder", [](const std::string& p) { return makeDirectory(p); }},
#ifndef _WIN32
        {"a FIFO", [](const std::string& p) { return ::mkfifo(p.c_str(), 0644) == 0; }},
        {"a link to a device",
         [](const std::string& p) { return ::symlink("/dev/zero", p.c_str()) == 0; }},
#endif
    };
    for (const Case& c : cases) {
        std::error_code ec;
        std::filesystem::remove(filesystemPath(path), ec);
        ASSERT_TRUE(c.make(path)) << c.what;
        sprache = 1;
        readlanguage();
        EXPECT_EQ(sprache, 1) << c.what;
    }
}
