// Two files replaced together: when the second can't take its place, the first is put back.
#include "app/replace_together.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <iterator>
#include <string>
#include <vector>

#include "tests/support/size_limit.h"
#include "tests/support/temp_files.h"

namespace {

namespace fs = std::filesystem;

constexpr long long kLimit = 8192;  // bytes a file may hold in the child
const std::string kTooLarge(4 * kLimit, 'x');

TEST(ReplaceTogether, BothOrNeither) {
    if (const std::string why = sizeLimitUnavailable(); !why.empty()) GTEST_SKIP() << why;
    struct Case {
        const char* name;
        const char* oldFirst;  // nullptr: the first file does not exist
        bool firstFits, secondFits;
        Together result;
        bool firstNew, secondNew;
    } cases[] = {
        {"both", "old first", true, true, Together::Both, true, true},
        {"second_fails", "old first", true, false, Together::SecondFailed, false, false},
        {"second_fails_first_was_new", nullptr, true, false, Together::SecondFailed, false, false},
        {"first_fails", "old first", false, true, Together::FirstFailed, false, false},
    };
    for (const Case& c : cases) {
        TempDir dir;
        if (c.oldFirst) writeFile(dir / "first", c.oldFirst);
        writeFile(dir / "second", "old second");
        const LimitedRun run = underSizeLimit(kLimit, [&](std::string&) {
            FileReplacement first(dir / "first"), second(dir / "second");
            const std::string a = c.firstFits ? "new first" : kTooLarge;
            const std::string b = c.secondFits ? "new second" : kTooLarge;
            std::fwrite(a.data(), 1, a.size(), first.stream());
            std::fwrite(b.data(), 1, b.size(), second.stream());
            return static_cast<int>(replaceTogether(first, second));
        });
        EXPECT_EQ(run.status, static_cast<int>(c.result)) << c.name;
        if (c.firstNew) {
            EXPECT_EQ(readFile(dir / "first"), "new first") << c.name;
        } else if (c.oldFirst) {
            EXPECT_EQ(readFile(dir / "first"), c.oldFirst) << c.name;
        } else {
            EXPECT_FALSE(fs::exists(dir / "first")) << c.name;
        }
        EXPECT_EQ(readFile(dir / "second"), c.secondNew ? "new second" : "old second") << c.name;
        size_t files = 0;
        for (const auto& e : fs::directory_iterator(dir.path())) files += e.is_regular_file();
        EXPECT_EQ(files, c.oldFirst || c.firstNew ? 2u : 1u) << c.name << ": a temporary was left";
    }
}

// A file that can't take its place at the very end (its name became a folder after every byte
// was written): the files already in place get their old bytes back, a new one is gone again.
TEST(ReplaceTogether, AFailedPlacingPutsBackTheFilesBeforeIt) {
    for (const size_t blocked : {size_t(1), size_t(2)}) {
        TempDir dir;
        const std::vector<std::string> names = {"a", "b", "c"};
        writeFile(dir / "a", "old a");  // b is new, c is old
        writeFile(dir / "c", "old c");
        {
            FileReplacement a(dir / "a"), b(dir / "b"), c(dir / "c");
            for (FileReplacement* f : {&a, &b, &c}) std::fputs("new", f->stream());
            fs::remove(dir / names[blocked]);
            fs::create_directory(dir / names[blocked]);
            const TogetherResult result = replaceTogether({&a, &b, &c});
            EXPECT_EQ(result.failed, blocked);
            EXPECT_TRUE(result.undone);
        }
        EXPECT_EQ(readFile(dir / "a"), "old a") << blocked;
        EXPECT_FALSE(fs::is_regular_file(dir / "b")) << blocked;
        EXPECT_EQ(fs::is_regular_file(dir / "c"), blocked != 2) << blocked;
        if (blocked != 2) {
            EXPECT_EQ(readFile(dir / "c"), "old c") << blocked;
        }
        EXPECT_EQ(std::distance(fs::directory_iterator(dir.path()), fs::directory_iterator()),
                  blocked == 1 ? 3 : 2)
            << blocked << ": a temporary was left";
    }
}

}  // namespace
