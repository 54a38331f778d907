// Outside files: only regular files of a bounded size are opened, and nothing blocks.
#include "app/outside_file.h"

#include <gtest/gtest.h>

#include <sys/stat.h>
#include <unistd.h>

#include "tests/support/temp_files.h"

namespace {

TEST(OutsideFile, OpensRegularFilesAndLinksToThem) {
    TempDir dir;
    writeFile(dir / "daten.txt", "1 2 3 4 5\n");
    ASSERT_EQ(symlink((dir / "daten.txt").c_str(), (dir / "link").c_str()), 0);
    for (const char* name : {"daten.txt", "link"}) {
        OutsideFile why = OutsideFile::Missing;
        std::FILE* f = openOutsideFile(dir / name, &why);
        ASSERT_NE(f, nullptr) << name;
        EXPECT_EQ(why, OutsideFile::Ok);
        char buf[16] = {};
        EXPECT_EQ(std::fread(buf, 1, sizeof buf, f), 10u);
        std::fclose(f);
    }
}

TEST(OutsideFile, RefusesWhatIsNoRegularFileWithoutBlocking) {
    TempDir dir;
    ASSERT_EQ(mkfifo((dir / "fifo").c_str(), 0600), 0);
    ASSERT_EQ(symlink("/dev/zero", (dir / "zero").c_str()), 0);
    ASSERT_EQ(symlink("missing", (dir / "dangling").c_str()), 0);
    struct Case {
        std::string path;
        OutsideFile why;
    } cases[] = {
        {dir / "fifo", OutsideFile::NotRegular},   {dir / "zero", OutsideFile::NotRegular},
        {"/dev/urandom", OutsideFile::NotRegular}, {dir.path(), OutsideFile::NotRegular},
        {dir / "dangling", OutsideFile::Missing},  {dir / "none", OutsideFile::Missing},
    };
    for (const Case& c : cases) {
        OutsideFile why = OutsideFile::Ok;
        EXPECT_EQ(openOutsideFile(c.path, &why), nullptr) << c.path;
        EXPECT_EQ(why, c.why) << c.path;
        EXPECT_EQ(probeOutsideFile(c.path), c.why) << c.path;
    }
}

TEST(OutsideFile, RefusesAFileOverTheBound) {
    TempDir dir;
    writeFile(dir / "big", std::string(101, 'x'));
    EXPECT_EQ(probeOutsideFile(dir / "big", 100), OutsideFile::TooLarge);
    EXPECT_EQ(probeOutsideFile(dir / "big", 101), OutsideFile::Ok);
}

}  // namespace
