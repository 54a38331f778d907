// Include flattening of the Therion import: the work file, the second try with ".th", the
// nesting limit and the messages.
#include "therion/import.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <map>
#include <string>
#include <vector>

#include "app/language.h"
#include "tests/support/recording_dialoge.h"
#include "tests/support/temp_files.h"

namespace {

struct Case {
    const char* name;
    std::map<std::string, std::string> files;  // relative to the cave directory
    std::string chosen;
    std::string work;                   // expected work file; "$" stands for the cave directory
    std::vector<std::string> messages;  // likewise
    bool result = true;
};

void PrintTo(const Case& c, std::ostream* os) { *os << c.name; }

std::string expand(std::string s, const std::string& dir) {
    for (size_t at; (at = s.find('$')) != std::string::npos;) s.replace(at, 1, dir);
    return s;
}

// Files nested in each other, chain0 (the chosen one) including chain1 and so on; the last
// one includes a further (missing) file when `lastIncludes`.
std::map<std::string, std::string> chain(int files, bool lastIncludes) {
    std::map<std::string, std::string> out;
    for (int i = 0; i < files; ++i) {
        const bool includes = i + 1 < files || lastIncludes;
        out["chain" + std::to_string(i) + ".th"] =
            "l" + std::to_string(i) + "\n" +
            (includes ? "input chain" + std::to_string(i + 1) + "\n" : "");
    }
    return out;
}

std::string chainWork(int levels) {
    std::string out;
    for (int i = 0; i < levels; ++i) out += "l" + std::to_string(i) + "\r\n";
    return out;
}

const std::string kMissing = "following SubFile can not be opened:";

class Flatten : public testing::TestWithParam<Case> {};

TEST_P(Flatten, WritesTheWorkFile) {
    const Case& c = GetParam();
    sprache = 1;
    TempDir dir;
    for (const auto& [name, bytes] : c.files) {
        std::filesystem::create_directories(std::filesystem::path(dir / name).parent_path());
        writeFile(dir / name, bytes);
    }
    FILE* chosen = std::fopen((dir / c.chosen).c_str(), "rb");
    ASSERT_NE(chosen, nullptr);
    FILE* work = std::fopen((dir / "therion2speoline.tmp").c_str(), "wb+");
    ASSERT_NE(work, nullptr);
    RecordingDialoge ui;
    EXPECT_EQ(flattenIncludes(chosen, work, dir.path(), ui), c.result);
    std::fclose(chosen);
    std::fclose(work);
    EXPECT_EQ(readFile(dir / "therion2speoline.tmp"), expand(c.work, dir.path()));
    std::vector<std::string> expected;
    for (const std::string& m : c.messages) expected.push_back(expand(m, dir.path()));
    EXPECT_EQ(ui.texts(), expected);
    for (const auto& shown : ui.shown) EXPECT_EQ(shown.caption, "Message");
}

INSTANTIATE_TEST_SUITE_P(
    Includes, Flatten,
    testing::Values(
        Case{"source_and_input_replaced_in_place",
             {{"cave.thconfig", "encoding  utf-8\nsource cave.th # the survey\n\nlayout x\n"},
              {"cave.th", "survey cave\r\n  input   cave.th2\r\nendsurvey\r\n"},
              {"cave.th2", "scrap s1\t-projection plan\n;comment only\nendscrap"}},
             "cave.thconfig",
             "encoding utf-8\r\nsurvey cave\r\nscrap s1 -projection plan\r\n\r\nendscrap\r\n"
             "endsurvey\r\n\r\nlayout x\r\n",
             {}},
        Case{"keyword_in_any_case",
             {{"a.th", "SOURCE b.th\nInput c.th\n"}, {"b.th", "b\n"}, {"c.th", "c\n"}},
             "a.th", "b\r\nc\r\n", {}},
        Case{"second_try_with_th", {{"a.th", "input plan\nafter\n"}, {"plan.th", "p\n"}}, "a.th",
             "p\r\nafter\r\n", {}},
        Case{"first_try_wins", {{"a.th", "input plan\n"}, {"plan", "bare\n"}, {"plan.th", "p\n"}},
             "a.th", "bare\r\n", {}},
        Case{"missing_include_shows_two_messages_and_goes_on",
             {{"a.th", "x\ninput gone.th2\ny\n"}}, "a.th", "x\r\ny\r\n",
             {kMissing, "$/gone.th2.th"}},
        Case{"include_without_name_is_dropped", {{"a.th", "source\ninput \nsourcefoo\nz\n"}},
             "a.th", "z\r\n", {}},
        Case{"include_on_last_line_without_line_end", {{"a.th", "x\ninput b"}, {"b.th", "in b"}},
             "a.th", "x\r\nin b\r\n", {}},
        Case{"paths_relative_to_the_cave_directory",
             {{"sub/a.th", "input sub/b.th\ninput b.th\n"}, {"sub/b.th", "deep\n"},
              {"b.th", "top\n"}},
             "sub/a.th", "deep\r\ntop\r\n", {}},
        Case{"ten_levels_flattened", chain(10, false), "chain0.th", chainWork(10), {}},
        Case{"include_in_the_tenth_ends_the_import", chain(10, true), "chain0.th", chainWork(10),
             {"too many SubFiles!!!"}, false},
        Case{"self_include_stops_at_the_limit", {{"a.th", "x\ninput a.th\n"}}, "a.th",
             chainWork(0) + "x\r\nx\r\nx\r\nx\r\nx\r\nx\r\nx\r\nx\r\nx\r\nx\r\n",
             {"too many SubFiles!!!"}, false},
        Case{"work_file_is_never_read_back",
             {{"a.th", std::string(5000, 'w') + "\ninput therion2speoline.tmp\nend\n"}}, "a.th",
             std::string(999, 'w') + "\r\nend\r\n", {kMissing, "$/therion2speoline.tmp.th"}}));

TEST(Flatten, IncludePathTooLongForItsBufferIsNotOpened) {
    sprache = 0;
    TempDir dir;
    const std::string name(990, 'n');
    FILE* chosen = streamOf("input " + name + "\nnext\n");
    FILE* work = std::tmpfile();
    RecordingDialoge ui;
    EXPECT_TRUE(flattenIncludes(chosen, work, dir.path(), ui));
    std::fclose(chosen);
    ASSERT_EQ(ui.texts().size(), 2u);
    EXPECT_EQ(ui.texts()[0], "folgender SubFile kann nicht gelesen werden:");
    EXPECT_EQ(ui.texts()[1].size(), 999u);
    std::rewind(work);
    char buffer[64] = {};
    EXPECT_EQ(std::fread(buffer, 1, sizeof buffer, work), 6u);
    EXPECT_STREQ(buffer, "next\r\n");
    std::fclose(work);
}

}  // namespace
