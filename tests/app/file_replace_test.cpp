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
#include "tests/support/symbolic_link.h"
#include "tests/support/temp_files.h"

// <windows.h>, which the link helper needs, makes ReplaceFile a macro of ReplaceFileW.
#undef ReplaceFile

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

// A linked sheet stays a link and the file it points at gets the new text: a move over the link
// would put a plain file in its place and leave the old text where it points.
TEST(ReplaceFile, WritesThroughASymbolicLink) {
    TempDir dir;
    writeFile(dir / "real.txt", "old");
    const SymbolicLink link("real.txt", dir / "daten.txt");
    if (!link.made()) GTEST_SKIP() << "this system makes no symbolic link here";
    ASSERT_TRUE(replaceFile(dir / "daten.txt", "new"));
    EXPECT_EQ(readFile(dir / "real.txt"), "new");
    EXPECT_EQ(readFile(dir / "daten.txt"), "new");
    EXPECT_EQ(filesIn(dir), 2);
#ifndef _WIN32
    EXPECT_TRUE(std::filesystem::is_symlink(dir / "daten.txt"));
#endif
}

// A cave folder from someone else can hold a link where a replacement once put its temporary
// file: nothing is written through it, and it does not become the sheet or the plan.
TEST(ReplaceFile, APlantedLinkBesideTheFileIsNeitherWrittenThroughNorMovedIn) {
    TempDir elsewhere;
    const std::string outside = elsewhere / "outside.txt";
    writeFile(outside, "not the cave's");
    for (const char* name : {"daten.txt", "gp"}) {
        TempDir dir;
        writeFile(dir / name, "old");
        const SymbolicLink planted(outside, dir / (std::string(name) + ".speoline-new"));
        if (!planted.made()) GTEST_SKIP() << "this system makes no symbolic link here";
        ASSERT_TRUE(replaceFile(dir / name, "new")) << name;
        EXPECT_EQ(readFile(outside), "not the cave's") << name;
        EXPECT_EQ(readFile(dir / name), "new") << name;
        EXPECT_EQ(filesIn(dir), 2) << name;
#ifndef _WIN32
        EXPECT_FALSE(std::filesystem::is_symlink(dir / name)) << name;
#endif
    }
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

// Where no temporary file can be made beside a file that can be written (a folder that takes no
// new file; here a name so long that no longer one fits), the file is written in place.
TEST(ReplaceFile, WhereNoTemporaryFileCanBeMadeTheFileIsWrittenInPlace) {
    TempDir dir;
    const std::string path = dir / (std::string(246, 'h') + ".txt");
    writeFile(path, "old content that is longer\n");
    ASSERT_EQ(readFile(path), "old content that is longer\n");
    ASSERT_TRUE(replaceFile(path, "new\n"));
    EXPECT_EQ(readFile(path), "new\n");
    EXPECT_EQ(filesIn(dir), 1);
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
