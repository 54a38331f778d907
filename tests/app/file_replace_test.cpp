// Replacing a file: all or nothing, permissions and links kept, refusals left alone.
#include "app/file_replace.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <iterator>
#include <string>

#ifndef _WIN32
#include <sys/stat.h>
#include <unistd.h>
#endif

#include "app/file_system.h"
#include "tests/support/temp_files.h"

namespace {

long filesIn(const TempDir& dir) {
    return static_cast<long>(
        std::distance(std::filesystem::directory_iterator(filesystemPath(dir.path())),
                      std::filesystem::directory_iterator()));
}

// On Windows a plain rename refuses a file that is there: the replacement must still take its
// place.
TEST(ReplaceFile, ReplacesAFileThatIsThereAndLeavesNoTemporaryFile) {
    TempDir dir;
    const std::string path = dir / "daten.txt";
    writeFile(path, "old content that is longer\n");
    ASSERT_TRUE(replaceFile(path, "new\n"));
    EXPECT_EQ(readFile(path), "new\n");
    ASSERT_TRUE(replaceFile(path, "newer\n"));
    EXPECT_EQ(readFile(path), "newer\n");
    EXPECT_EQ(filesIn(dir), 1);
}

TEST(ReplaceFile, KeepsPermissions) {
#ifdef _WIN32
    GTEST_SKIP() << "Windows has no permission bits; the replacement takes its folder's";
#else
    TempDir dir;
    const std::string path = dir / "daten.txt";
    writeFile(path, "old\n");
    ::chmod(path.c_str(), 0640);
    ASSERT_TRUE(replaceFile(path, "new\n"));
    struct stat st {};
    ASSERT_EQ(::stat(path.c_str(), &st), 0);
    EXPECT_EQ(st.st_mode & 07777, 0640u);
#endif
}

TEST(ReplaceFile, CreatesAMissingSheet) {
    TempDir dir;
    ASSERT_TRUE(replaceFile(dir / "daten.txt", "a\n"));
    EXPECT_EQ(readFile(dir / "daten.txt"), "a\n");
}

TEST(ReplaceFile, WritesThroughASymbolicLink) {
#ifdef _WIN32
    GTEST_SKIP() << "symbolic links need special rights on Windows and are not followed there";
#else
    TempDir dir;
    writeFile(dir / "real.txt", "old");
    std::filesystem::create_symlink(dir / "real.txt", dir / "daten.txt");
    ASSERT_TRUE(replaceFile(dir / "daten.txt", "new"));
    EXPECT_TRUE(std::filesystem::is_symlink(dir / "daten.txt"));
    EXPECT_EQ(readFile(dir / "real.txt"), "new");
#endif
}

// Tests run as root, which ignores permission bits: these paths refuse writing for anyone.
TEST(ReplaceFile, FailsWhereNothingCanBeWritten) {
    TempDir dir;
    // A sheet replaced by a directory.
    std::filesystem::create_directory(filesystemPath(dir / "daten.txt"));
    EXPECT_FALSE(replaceFile(dir / "daten.txt", "x"));
    EXPECT_TRUE(isDirectory(dir / "daten.txt"));
    EXPECT_FALSE(replaceFile(dir / "missing/daten.txt", "x"));
    EXPECT_FALSE(replaceFile("", "x"));
#ifndef _WIN32
    EXPECT_FALSE(replaceFile("/proc/speoline-daten.txt", "x"));
#endif
}

// The writability test, not the rename, decides for an existing file: a rename would replace a
// file that refuses writing. /sys files that have no write handler refuse even root.
TEST(ReplaceFile, ExistingFileThatRefusesWritingIsLeftAlone) {
#ifdef _WIN32
    GTEST_SKIP() << "no /sys on Windows; see AWriteProtectedFileIsLeftAlone";
#else
    const char* sysFile = "/sys/devices/system/cpu/online";
    FILE* probe = std::fopen(sysFile, "rb+");
    if (probe != nullptr) {
        std::fclose(probe);
        GTEST_SKIP() << sysFile << " is writable here";
    }
    EXPECT_FALSE(replaceFile(sysFile, "x"));
#endif
}

// A move over a file ignores the file's write protection: the replacement must refuse first.
TEST(ReplaceFile, AWriteProtectedFileIsLeftAlone) {
#ifndef _WIN32
    if (::geteuid() == 0) GTEST_SKIP() << "root writes write-protected files";
#endif
    TempDir dir;
    const std::string path = dir / "daten.txt";
    writeFile(path, "old");
    namespace fs = std::filesystem;
    fs::permissions(filesystemPath(path),
                    fs::perms::owner_write | fs::perms::group_write | fs::perms::others_write,
                    fs::perm_options::remove);
    EXPECT_FALSE(replaceFile(path, "new"));
    EXPECT_EQ(readFile(path), "old");
    EXPECT_EQ(filesIn(dir), 1);
    // Windows removes no write-protected file, not even with its folder.
    fs::permissions(filesystemPath(path), fs::perms::owner_write, fs::perm_options::add);
}

TEST(ReplaceFile, WithoutCommitTheOldFileStaysAndNoTemporaryFileIsLeft) {
    TempDir dir;
    writeFile(dir / "gp", "old");
    {
        FileReplacement file(dir / "gp");
        ASSERT_NE(file.stream(), nullptr);
        std::fputs("half", file.stream());
    }
    EXPECT_EQ(readFile(dir / "gp"), "old");
    EXPECT_EQ(filesIn(dir), 1);
}

}  // namespace
