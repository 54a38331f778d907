// Which sheet the editor opens, which it refuses, and which it may create.
#include "sheet/sheet_file.h"

#include <gtest/gtest.h>

#ifndef _WIN32
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>
#endif

#include <filesystem>
#include <functional>
#include <string>

#include "app/file_system.h"
#include "app/language.h"
#include "app/outside_file.h"
#include "app/platform.h"
#include "tests/support/symbolic_link.h"
#include "tests/support/temp_files.h"

namespace {

// The access of `path`, and whether the stream it gave begins with `content`.
SheetAccess accessOf(const std::string& path, const std::string& content = "") {
    // A non-null value that is never used as a stream. If openSheet left `f` untouched on a
    // refusal, the check below would fail, so it proves `f` becomes nullptr whenever nothing is
    // opened.
    std::FILE* f = reinterpret_cast<std::FILE*>(1);
    const SheetAccess access = openSheet(path, &f);
    // Only these two results hand back a stream; every other result must leave none.
    const bool open = access == SheetAccess::Writable || access == SheetAccess::ReadOnly;
    EXPECT_EQ(f != nullptr, open) << path;
    if (f != nullptr) {
        // Reads at most as many bytes as `content` has and shrinks to what arrived, so only the
        // start is compared and a shorter file fails. The stream is closed here because the caller
        // never gets it.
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
    // Windows: a name beyond the ANSI code page must reach the wide calls for the probe too.
    const std::string unicode = dir / "H\xc3\xb6hle \xce\x94.txt";
    writeFile(unicode, "Name: y\n");
    EXPECT_EQ(accessOf(unicode, "Name: y\n"), SheetAccess::Writable);
}

TEST(OpenSheet, LinkToASheetOpensForEditing) {
    TempDir dir;
    writeFile(dir / "daten.txt", "Name: x\n");
    // SymbolicLink makes the link for this scope; where it cannot, made() is false and the test is
    // skipped.
    const SymbolicLink link(dir / "daten.txt", dir / "link.txt");
    if (!link.made()) GTEST_SKIP() << "this system makes no symbolic link here";
    EXPECT_EQ(accessOf(dir / "link.txt", "Name: x\n"), SheetAccess::Writable);
}

TEST(OpenSheet, WriteProtectedSheetOpensReadOnly) {
#ifndef _WIN32
    // Root ignores the missing write bits, so the sheet would open Writable.
    if (geteuid() == 0) GTEST_SKIP() << "root writes write-protected files";
#endif
    TempDir dir;
    const std::string sheet = dir / "daten.txt";
    writeFile(sheet, "Name: x\n");
    namespace fs = std::filesystem;
    // Removes every write bit but keeps reading, so openSheet must fall back to read-only instead
    // of refusing.
    fs::permissions(filesystemPath(sheet),
                    fs::perms::owner_write | fs::perms::group_write | fs::perms::others_write,
                    fs::perm_options::remove);
    EXPECT_EQ(accessOf(sheet, "Name: x\n"), SheetAccess::ReadOnly);
    // Windows removes no write-protected file, not even with its folder.
    fs::permissions(filesystemPath(sheet), fs::perms::owner_write, fs::perm_options::add);
}

// /sys files without a write handler refuse writing even to root.
TEST(OpenSheet, FileThatRefusesWritingOpensReadOnly) {
#ifdef _WIN32
    GTEST_SKIP() << "no /sys on Windows; see WriteProtectedSheetOpensReadOnly";
#else
    const char* sysFile = "/sys/devices/system/cpu/online";
    // Where the test's own "rb+" probe succeeds, the file takes writes here and the case cannot be
    // shown.
    if (FILE* probe = std::fopen(sysFile, "rb+")) {
        std::fclose(probe);
        GTEST_SKIP() << sysFile << " is writable here";
    }
    std::FILE* f = nullptr;
    EXPECT_EQ(openSheet(sysFile, &f), SheetAccess::ReadOnly);
    ASSERT_NE(f, nullptr);
    std::fclose(f);
#endif
}

// Missing is the one result under which a new sheet may be made: a file absent from an existing
// folder, or one in a folder that does not exist.
TEST(OpenSheet, OnlyANameWithNothingBehindItIsMissing) {
    TempDir dir;
    EXPECT_EQ(accessOf(dir / "daten.txt"), SheetAccess::Missing);
    EXPECT_EQ(accessOf(dir / "no-cave/daten.txt"), SheetAccess::Missing);
}

TEST(OpenSheet, ADanglingLinkIsMissing) {
#ifdef _WIN32
    GTEST_SKIP() << "symbolic links need special rights on Windows";
#else
    TempDir dir;
    // The link itself exists but its target does not, and that still counts as Missing.
    std::filesystem::create_symlink(dir / "gone.txt", dir / "dangling.txt");
    EXPECT_EQ(accessOf(dir / "dangling.txt"), SheetAccess::Missing);
#endif
}

// A folder carrying a sheet's name, a device and an oversized file are all told apart from a sheet
// before any reading.
TEST(OpenSheet, WhatIsNoSheetIsRefusedAtOnce) {
    TempDir dir;
    std::filesystem::create_directory(filesystemPath(dir / "daten.txt"));
    EXPECT_EQ(accessOf(dir / "daten.txt"), SheetAccess::NotRegular);
    const char* device = kPlatform == Platform::Windows ? "NUL" : "/dev/zero";
    EXPECT_EQ(accessOf(device), SheetAccess::NotRegular);
    writeFile(dir / "huge.txt", "");
    // resize_file extends the file with zero bytes. One byte over kMaxOutsideBytes gives TooLarge,
    // while exactly kMaxOutsideBytes still opens and reads back zeros.
    std::filesystem::resize_file(filesystemPath(dir / "huge.txt"), kMaxOutsideBytes + 1);
    EXPECT_EQ(accessOf(dir / "huge.txt"), SheetAccess::TooLarge);
    std::filesystem::resize_file(filesystemPath(dir / "huge.txt"), kMaxOutsideBytes);
    EXPECT_EQ(accessOf(dir / "huge.txt", std::string(100, '\0')), SheetAccess::Writable);
}

TEST(OpenSheet, FifosAndLinksToDevicesAreRefusedAtOnce) {
#ifdef _WIN32
    GTEST_SKIP() << "Windows has no FIFOs, and symbolic links need special rights there";
#else
    TempDir dir;
    // Opening a FIFO for reading waits for a writer, so this call would hang unless openSheet
    // checks the file type before opening.
    ASSERT_EQ(mkfifo((dir / "fifo.txt").c_str(), 0644), 0);
    EXPECT_EQ(accessOf(dir / "fifo.txt"), SheetAccess::NotRegular);
    // The link is followed, and its target is a character device, so the result is NotRegular.
    std::filesystem::create_symlink("/dev/urandom", dir / "random.txt");
    EXPECT_EQ(accessOf(dir / "random.txt"), SheetAccess::NotRegular);
#endif
}

#ifndef _WIN32
// Runs `check` as a user without rights of its own (root reads every file) and gives its result.
int runWithoutRights(const std::function<int()>& check) {
    // A caller that is not root runs the check in place. Root forks a child that drops to uid and
    // gid 65534, the group first because after setuid it could no longer change its group. The
    // child reports through its exit code: 100 if the drop fails, 101 if it ends without exiting.
    // EXPECT macros in the child would not reach the parent, so `check` returns numbers instead.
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

#endif

// A sheet that may be written but not read would be emptied by the creation of a new one.
TEST(OpenSheet, ExistingSheetThatCanNotBeReadIsNeverMissing) {
#ifdef _WIN32
    GTEST_SKIP() << "Windows has no permission bits that forbid reading a file";
#else
    TempDir dir;
    // The folder must be searchable so the unprivileged user can reach the sheet.
    chmod(dir.path().c_str(), 0755);
    const std::string sheet = dir / "daten.txt";
    writeFile(sheet, "1 2 3 4 5\n");
    // 0200 lets the owner write but not read.
    ASSERT_EQ(chmod(sheet.c_str(), 0200), 0);
    if (geteuid() == 0) {
        // Under root, the sheet is given to user 65534 so the child meets the write-only owner
        // bits.
        ASSERT_EQ(chown(sheet.c_str(), 65534, 65534), 0);
    }
    std::filesystem::create_directory(dir / "closed");
    writeFile(dir / "closed/daten.txt", "x\n");
    // Under root, the child user can neither enter this folder nor see whether the file in it
    // exists.
    chmod((dir / "closed").c_str(), 0700);
    if (geteuid() == 0) {
        ASSERT_EQ(chown((dir / "closed").c_str(), 0, 0), 0);
    }

    const int result = runWithoutRights([&] {
        std::FILE* f = nullptr;
        // Unreadable must hand back no stream; 1 and 2 tell which of the two checks failed.
        if (openSheet(sheet, &f) != SheetAccess::Unreadable || f != nullptr) return 1;
        if (openSheet(dir / "closed/daten.txt", &f) != SheetAccess::Unreadable) return 2;
        return 0;
    });
    EXPECT_EQ(result, 0);
    // Reading is allowed again so the test can confirm the content was neither emptied nor
    // replaced.
    chmod(sheet.c_str(), 0600);
    EXPECT_EQ(readFile(sheet), "1 2 3 4 5\n");
#endif
}

// Each message puts the path on a line of its own. TooLarge also gives the size: 67108865 is
// kMaxOutsideBytes + 1, one byte over 64 × 1048576, the "64 MB" of the text.
TEST(OpenSheet, RefusalsSayWhatIsWrongInBothLanguages) {
    TempDir dir;
    // Windows: the size of a file named beyond the ANSI code page is asked with its wide name.
    const std::string huge = dir / "H\xc3\xb6hle \xce\x94.txt";
    writeFile(huge, "");
    std::filesystem::resize_file(filesystemPath(huge), kMaxOutsideBytes + 1);
    struct Case {
        SheetAccess access;
        int sprache;
        std::string path;
        std::string text;
    };
    // "/c/daten.txt" need not exist, because the NotRegular and Unreadable texts only repeat the
    // path. TooLarge reports the real size of `huge`, so that file is made with this size first.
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
        // `sprache` is global: 1 selects English and 0 German for the message built next.
        sprache = c.sprache;
        EXPECT_EQ(sheetRefusedMessage(c.access, c.path), c.text);
    }
}

}  // namespace
