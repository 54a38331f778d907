// Which sheet the editor opens, which it refuses, and which it may create.
#include "sheet/sheet_file.h"

#include <gtest/gtest.h>

#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <filesystem>
#include <functional>
#include <string>

#include "app/language.h"
#include "app/outside_file.h"
#include "tests/support/temp_files.h"

namespace {

// The access of `path`, and whether the stream it gave begins with `content`.
SheetAccess accessOf(const std::string& path, const std::string& content = "") {
    std::FILE* f = reinterpret_cast<std::FILE*>(1);
    const SheetAccess access = openSheet(path, &f);
    const bool open = access == SheetAccess::Writable || access == SheetAccess::ReadOnly;
    EXPECT_EQ(f != nullptr, open) << path;
    if (f != nullptr) {
        std::string got(content.size(), '\0');
        got.resize(std::fread(got.data(), 1, got.size(), f));
        EXPECT_EQ(got, content);
        std::fclose(f);
    }
    return access;
}

TEST(OpenSheet, RegularFileOpensForEditing) {
    TempDir dir;
    writeFile(dir / "daten.txt", "Name: x\n");
    EXPECT_EQ(accessOf(dir / "daten.txt", "Name: x\n"), SheetAccess::Writable);
    std::filesystem::create_symlink(dir / "daten.txt", dir / "link.txt");
    EXPECT_EQ(accessOf(dir / "link.txt", "Name: x\n"), SheetAccess::Writable);
}

// /sys files without a write handler refuse writing even to root.
TEST(OpenSheet, FileThatRefusesWritingOpensReadOnly) {
    const char* sysFile = "/sys/devices/system/cpu/online";
    if (FILE* probe = std::fopen(sysFile, "rb+")) {
        std::fclose(probe);
        GTEST_SKIP() << sysFile << " is writable here";
    }
    std::FILE* f = nullptr;
    EXPECT_EQ(openSheet(sysFile, &f), SheetAccess::ReadOnly);
    ASSERT_NE(f, nullptr);
    std::fclose(f);
}

TEST(OpenSheet, OnlyANameWithNothingBehindItIsMissing) {
    TempDir dir;
    EXPECT_EQ(accessOf(dir / "daten.txt"), SheetAccess::Missing);
    EXPECT_EQ(accessOf(dir / "no-cave/daten.txt"), SheetAccess::Missing);
    std::filesystem::create_symlink(dir / "gone.txt", dir / "dangling.txt");
    EXPECT_EQ(accessOf(dir / "dangling.txt"), SheetAccess::Missing);
}

TEST(OpenSheet, WhatIsNoSheetIsRefusedAtOnce) {
    TempDir dir;
    std::filesystem::create_directory(dir / "daten.txt");
    EXPECT_EQ(accessOf(dir / "daten.txt"), SheetAccess::NotRegular);
    ASSERT_EQ(mkfifo((dir / "fifo.txt").c_str(), 0644), 0);
    EXPECT_EQ(accessOf(dir / "fifo.txt"), SheetAccess::NotRegular);
    EXPECT_EQ(accessOf("/dev/zero"), SheetAccess::NotRegular);
    std::filesystem::create_symlink("/dev/urandom", dir / "random.txt");
    EXPECT_EQ(accessOf(dir / "random.txt"), SheetAccess::NotRegular);
    writeFile(dir / "huge.txt", "");
    std::filesystem::resize_file(dir / "huge.txt", kMaxOutsideBytes + 1);
    EXPECT_EQ(accessOf(dir / "huge.txt"), SheetAccess::TooLarge);
    std::filesystem::resize_file(dir / "huge.txt", kMaxOutsideBytes);
    EXPECT_EQ(accessOf(dir / "huge.txt", std::string(100, '\0')), SheetAccess::Writable);
}

// Runs `check` as a user without rights of its own (root reads every file) and gives its result.
int runWithoutRights(const std::function<int()>& check) {
    if (geteuid() != 0) return check();
    const pid_t child = fork();
    if (child == 0) {
        if (setgid(65534) != 0 || setuid(65534) != 0) _exit(100);
        _exit(check());
    }
    int status = 0;
    waitpid(child, &status, 0);
    return WIFEXITED(status) ? WEXITSTATUS(status) : 101;
}

// A sheet that may be written but not read would be emptied by the creation of a new one.
TEST(OpenSheet, ExistingSheetThatCanNotBeReadIsNeverMissing) {
    TempDir dir;
    chmod(dir.path().c_str(), 0755);
    const std::string sheet = dir / "daten.txt";
    writeFile(sheet, "1 2 3 4 5\n");
    ASSERT_EQ(chmod(sheet.c_str(), 0200), 0);
    if (geteuid() == 0) {
        ASSERT_EQ(chown(sheet.c_str(), 65534, 65534), 0);
    }
    std::filesystem::create_directory(dir / "closed");
    writeFile(dir / "closed/daten.txt", "x\n");
    chmod((dir / "closed").c_str(), 0700);
    if (geteuid() == 0) {
        ASSERT_EQ(chown((dir / "closed").c_str(), 0, 0), 0);
    }

    const int result = runWithoutRights([&] {
        std::FILE* f = nullptr;
        if (openSheet(sheet, &f) != SheetAccess::Unreadable || f != nullptr) return 1;
        if (openSheet(dir / "closed/daten.txt", &f) != SheetAccess::Unreadable) return 2;
        return 0;
    });
    EXPECT_EQ(result, 0);
    chmod(sheet.c_str(), 0600);
    EXPECT_EQ(readFile(sheet), "1 2 3 4 5\n");
}

TEST(OpenSheet, RefusalsSayWhatIsWrongInBothLanguages) {
    TempDir dir;
    const std::string huge = dir / "daten.txt";
    writeFile(huge, "");
    std::filesystem::resize_file(huge, kMaxOutsideBytes + 1);
    struct Case {
        SheetAccess access;
        int sprache;
        std::string path;
        std::string text;
    };
    const Case cases[] = {
        {SheetAccess::NotRegular, 1, "/c/daten.txt",
         "/c/daten.txt\nis not a survey sheet but a directory, a device or a pipe: it is not "
         "opened."},
        {SheetAccess::NotRegular, 0, "/c/daten.txt",
         "/c/daten.txt\nist kein Messblatt, sondern ein Ordner, ein Geraet oder eine Pipe: es "
         "wird nicht geoeffnet."},
        {SheetAccess::Unreadable, 1, "/c/daten.txt",
         "The survey sheet\n/c/daten.txt\ncan not be read. It is left as it is, and no new sheet "
         "is made in its place."},
        {SheetAccess::Unreadable, 0, "/c/daten.txt",
         "Das Messblatt\n/c/daten.txt\nkann nicht gelesen werden. Es bleibt, wie es ist, und es "
         "wird kein neues an seiner Stelle angelegt."},
        {SheetAccess::TooLarge, 1, huge,
         huge + "\nis 67108865 bytes long, more than a survey sheet can be (64 MB): it is not "
                "opened."},
        {SheetAccess::TooLarge, 0, huge,
         huge + "\nist 67108865 Bytes lang, mehr als ein Messblatt sein kann (64 MB): es wird "
                "nicht geoeffnet."},
    };
    for (const Case& c : cases) {
        sprache = c.sprache;
        EXPECT_EQ(sheetRefusedMessage(c.access, c.path), c.text);
    }
}

}  // namespace
