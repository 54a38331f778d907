// Outside files: only regular files of a bounded size are opened, and nothing blocks.
#include "app/outside_file.h"

#include <gtest/gtest.h>

#ifndef _WIN32
#include <sys/stat.h>
#include <unistd.h>
#endif

#include "tests/support/symbolic_link.h"
#include "tests/support/temp_files.h"

namespace {

// Pairs a path with the reason that openOutsideFile and probeOutsideFile must both report for it.
struct RefusedCase {
    std::string path;
    OutsideFile why;
};

// Checks each case against both entry points. The open must return null and set the reason. That
// reason starts at Ok, so a refusal that never writes it fails the comparison. The probe must then
// return the same reason on its own.
void expectRefused(const std::vector<RefusedCase>& cases) {
    for (const RefusedCase& c : cases) {
        OutsideFile why = OutsideFile::Ok;
        EXPECT_EQ(openOutsideFile(c.path, &why), nullptr) << c.path;
        EXPECT_EQ(why, c.why) << c.path;
        EXPECT_EQ(probeOutsideFile(c.path), c.why) << c.path;
    }
}

// The reason starts at Missing, so a success that leaves it unwritten is caught. The callers write
// exactly the ten bytes "1 2 3 4 5\n". A sixteen-byte read would show any more than that.
void expectOpens(const std::string& path) {
    OutsideFile why = OutsideFile::Missing;
    std::FILE* f = openOutsideFile(path, &why);
    ASSERT_NE(f, nullptr) << path;
    EXPECT_EQ(why, OutsideFile::Ok);
    char buf[16] = {};
    EXPECT_EQ(std::fread(buf, 1, sizeof buf, f), 10u);
    std::fclose(f);
}

TEST(OutsideFile, OpensRegularFiles) {
    TempDir dir;
    writeFile(dir / "daten.txt", "1 2 3 4 5\n");
    expectOpens(dir / "daten.txt");
}

TEST(OutsideFile, OpensLinksToRegularFiles) {
    TempDir dir;
    writeFile(dir / "daten.txt", "1 2 3 4 5\n");
    const SymbolicLink link(dir / "daten.txt", dir / "link");
    // Where the link can't be made, the test is skipped rather than failed.
    if (!link.made()) GTEST_SKIP() << "this system makes no symbolic link here";
    expectOpens(dir / "link");
}

TEST(OutsideFile, RefusesDirectoriesAndDevicesAndReportsMissingFiles) {
    TempDir dir;
    expectRefused({
        {dir.path(), OutsideFile::NotRegular},
        {dir / "none", OutsideFile::Missing},
#ifdef _WIN32
        {"NUL", OutsideFile::NotRegular},
#else
        {"/dev/urandom", OutsideFile::NotRegular},
#endif
    });
}

TEST(OutsideFile, RefusesFifosAndLinksWithoutBlocking) {
#ifdef _WIN32
    GTEST_SKIP() << "Windows has no FIFOs, and symbolic links need special rights there";
#else
    TempDir dir;
    ASSERT_EQ(mkfifo((dir / "fifo").c_str(), 0600), 0);
    ASSERT_EQ(symlink("/dev/zero", (dir / "zero").c_str()), 0);
    ASSERT_EQ(symlink("missing", (dir / "dangling").c_str()), 0);
    // A FIFO with no writer would block an open for reading, and /dev/zero never ends. Both must
    // be refused as not regular without hanging. A link to a missing target reports Missing, so
    // the check follows the link.
    expectRefused({
        {dir / "fifo", OutsideFile::NotRegular},
        {dir / "zero", OutsideFile::NotRegular},
        {dir / "dangling", OutsideFile::Missing},
    });
#endif
}

TEST(OutsideFile, RefusesAFileOverTheBound) {
    TempDir dir;
    writeFile(dir / "big", std::string(101, 'x'));
    // The bound is inclusive: the 101-byte file is too large for a bound of 100 but passes at
    // exactly 101.
    EXPECT_EQ(probeOutsideFile(dir / "big", 100), OutsideFile::TooLarge);
    EXPECT_EQ(probeOutsideFile(dir / "big", 101), OutsideFile::Ok);
}

}  // namespace
