// Replacing a file: all or nothing, permissions and links kept, refusals left alone.
#include "app/file_replace.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <iterator>
#include <string>

#include <sys/stat.h>

#include "tests/support/temp_files.h"

namespace {

TEST(ReplaceFile, ReplacesContentAndKeepsPermissions) {
    TempDir dir;
    const std::string path = dir / "daten.txt";
    writeFile(path, "old content that is longer\n");
    ::chmod(path.c_str(), 0640);
    ASSERT_TRUE(replaceFile(path, "new\n"));
    EXPECT_EQ(readFile(path), "new\n");
    struct stat st {};
    ASSERT_EQ(::stat(path.c_str(), &st), 0);
    EXPECT_EQ(st.st_mode & 07777, 0640u);
    // No temporary file stays behind.
    EXPECT_EQ(std::distance(std::filesystem::directory_iterator(dir.path()),
                            std::filesystem::directory_iterator()),
              1);
}

TEST(ReplaceFile, CreatesAMissingSheet) {
    TempDir dir;
    ASSERT_TRUE(replaceFile(dir / "daten.txt", "a\n"));
    EXPECT_EQ(readFile(dir / "daten.txt"), "a\n");
}

TEST(ReplaceFile, WritesThroughASymbolicLink) {
    TempDir dir;
    writeFile(dir / "real.txt", "old");
    std::filesystem::create_symlink(dir / "real.txt", dir / "daten.txt");
    ASSERT_TRUE(replaceFile(dir / "daten.txt", "new"));
    EXPECT_TRUE(std::filesystem::is_symlink(dir / "daten.txt"));
    EXPECT_EQ(readFile(dir / "real.txt"), "new");
}

// Tests run as root, which ignores permission bits: these paths refuse writing for anyone.
TEST(ReplaceFile, FailsWhereNothingCanBeWritten) {
    TempDir dir;
    std::filesystem::create_directory(dir / "daten.txt");  // a sheet replaced by a directory
    EXPECT_FALSE(replaceFile(dir / "daten.txt", "x"));
    EXPECT_TRUE(std::filesystem::is_directory(dir / "daten.txt"));
    EXPECT_FALSE(replaceFile(dir / "missing/daten.txt", "x"));
    EXPECT_FALSE(replaceFile("/proc/speoline-daten.txt", "x"));
    EXPECT_FALSE(replaceFile("", "x"));
}

// The writability test, not the rename, decides for an existing file: a rename would replace a
// file that refuses writing. /sys files that have no write handler refuse even root.
TEST(ReplaceFile, ExistingFileThatRefusesWritingIsLeftAlone) {
    const char* sysFile = "/sys/devices/system/cpu/online";
    FILE* probe = std::fopen(sysFile, "rb+");
    if (probe != nullptr) {
        std::fclose(probe);
        GTEST_SKIP() << sysFile << " is writable here";
    }
    EXPECT_FALSE(replaceFile(sysFile, "x"));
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
    EXPECT_EQ(std::distance(std::filesystem::directory_iterator(dir.path()),
                            std::filesystem::directory_iterator()),
              1);
}

}  // namespace
