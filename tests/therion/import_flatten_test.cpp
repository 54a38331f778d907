// Include flattening of the Therion import: the work file, where an include is looked for, the
// nesting and size limits and the messages.
#include "therion/import.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <map>
#include <string>
#include <vector>

#ifndef _WIN32
#include <sys/stat.h>
#endif

#include "app/language.h"
#include "tests/support/recording_dialoge.h"
#include "tests/support/temp_files.h"

namespace {

// One row of the Includes and TherionLines tables: the files to write, the file to start from, and
// what flattening must leave behind. The expected work text has CRLF line ends whatever the input
// used. expand turns every "$" in file texts, work text and messages into the temporary cave
// directory before use.
struct Case {
    const char* name;
    // Keys may name subfolders such as "sub/b.th", whose parent folders are created first. A value
    // holding "$" gets the directory path written in, which is how an include can name an absolute
    // path.
    std::map<std::string, std::string> files;  // relative to the cave directory
    // Key of the file whose stream and path start the flattening. Its folder is the first place an
    // include of the chosen file is looked for, before the cave directory.
    std::string chosen;
    std::string work;                   // expected work file; "$" stands for the cave directory
    std::vector<std::string> messages;  // likewise
    // What flattenIncludes must return. Missing includes still give true; the false rows are those
    // where the nesting limit ends the import.
    bool result = true;
    std::string report = "";  // the lines of the message at the end of the import
};

// Lets GoogleTest print a failing parameter by its name instead of dumping the struct's bytes.
void PrintTo(const Case& c, std::ostream* os) { *os << c.name; }

// Replaces every '$' with dir, so "$/gone.th" with dir "/tmp/x" gives "/tmp/x/gone.th". The search
// starts again from the front after each replacement, so it relies on dir holding no '$'.
std::string expand(std::string s, const std::string& dir) {
    for (size_t at; (at = s.find('$')) != std::string::npos;) s.replace(at, 1, dir);
    return s;
}

// Files nested in each other, chain0 (the chosen one) including chain1 and so on; the last
// one includes a further (missing) file when `lastIncludes`.
std::map<std::string, std::string> chain(int files, bool lastIncludes) {
    // For chain(3, false), chain0.th is "l0\ninput chain1\n", chain1.th is "l1\ninput chain2\n"
    // and chain2.th is just "l2\n". The include names carry no ".th", so each is found only by the
    // second try, which appends it.
    std::map<std::string, std::string> out;
    for (int i = 0; i < files; ++i) {
        // Every file but the last includes the next one. The last includes chain<files> only when
        // lastIncludes is set, a file this map never holds.
        const bool includes = i + 1 < files || lastIncludes;
        out["chain" + std::to_string(i) + ".th"] =
            "l" + std::to_string(i) + "\n" +
            (includes ? "input chain" + std::to_string(i + 1) + "\n" : "");
    }
    return out;
}

// Work text expected from a chain of that many levels: the marker lines in nesting order with
// CRLF, since the include lines themselves leave nothing behind. chainWork(2) is "l0\r\nl1\r\n"
// and chainWork(0) is empty.
std::string chainWork(int levels) {
    std::string out;
    for (int i = 0; i < levels; ++i) out += "l" + std::to_string(i) + "\r\n";
    return out;
}

// First of the two English texts shown for an include that can't be opened. The second text is the
// last path tried, which ends in ".th".
const std::string kMissing = "following SubFile can not be opened:";

// Parametrised fixture; the Includes and TherionLines tables both run WritesTheWorkFile through
// it.
class Flatten : public testing::TestWithParam<Case> {};

TEST_P(Flatten, WritesTheWorkFile) {
    const Case& c = GetParam();
    // Set before the run because the message texts follow it: 1 gives the English texts these
    // tables expect, and 0 gives the German ones checked further down.
    sprache = 1;
    TempDir dir;
    // Every file of the case is written into the fresh directory before any of them is opened.
    for (const auto& [name, bytes] : c.files) {
        // Include names are single words: an absolute one can't hold the blank of the Windows
        // temporary folder.
        if (bytes.find('$') != std::string::npos && dir.path().find(' ') != std::string::npos) {
            GTEST_SKIP() << "the cave folder " << dir.path() << " holds a blank";
        }
        // Parent folders come first, so keys like "sub/b.th" can be written.
        std::filesystem::create_directories(std::filesystem::path(dir / name).parent_path());
        writeFile(dir / name, expand(bytes, dir.path()));
    }
    // Opened in binary so CR and LF bytes reach flattenIncludes as written. The path passed beside
    // the stream gives the folder in which its includes are looked for first.
    FILE* chosen = std::fopen((dir / c.chosen).c_str(), "rb");
    ASSERT_NE(chosen, nullptr);
    // The work file carries the name that work_file_is_never_read_back includes, so it must sit in
    // the cave directory; "wb+" creates it empty and lets it be read as well.
    FILE* work = std::fopen((dir / "therion2speoline.tmp").c_str(), "wb+");
    ASSERT_NE(work, nullptr);
    RecordingDialoge ui;
    ExchangeReport report;
    // Arguments in order: the chosen stream and its path, the work stream, the cave directory used
    // as the fall-back folder, the dialogue that records every message, and the report that
    // gathers notices.
    EXPECT_EQ(flattenIncludes(chosen, dir / c.chosen, work, dir.path(), ui, report), c.result);
    // Both streams are closed before the work file is read back by its path, so everything written
    // has been flushed to it.
    std::fclose(chosen);
    std::fclose(work);
    EXPECT_EQ(readFile(dir / "therion2speoline.tmp"), expand(c.work, dir.path()));
    std::vector<std::string> expected;
    for (const std::string& m : c.messages) expected.push_back(expand(m, dir.path()));
    // Compares every recorded text in the order shown. A missing include adds two texts: kMissing
    // and then the path.
    EXPECT_EQ(ui.texts(), expected);
    // Every box shown must carry the caption "Message", whatever its text.
    for (const auto& shown : ui.shown) EXPECT_EQ(shown.caption, "Message");
    EXPECT_EQ(report.text(""), c.report);
}

// Read together, the rows give the lookup order. Flattening looks beside the file holding the
// include line, then in the cave directory, and in each place tries the name as written before
// adding ".th", so "input plan" takes plan before plan.th. A missing include shows two messages
// and flattening goes on. Ten nested files flatten, but an include in the tenth returns false with
// "too many SubFiles!!!", so a self-include writes its line ten times. The work file's own name is
// refused like a missing file.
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
        // Therion takes "Input" or "input2" as no include (the survey pass names what it refuses)
        Case{"include_words_in_lower_case_whole",
             {{"cave.thconfig", "SOURCE b.th\nInput c.th\nsource1 b.th\ninput2 c.th\n"},
              {"b.th", "b\n"}, {"c.th", "c\n"}},
             "cave.thconfig", "SOURCE b.th\r\nInput c.th\r\nsource1 b.th\r\ninput2 c.th\r\n", {}},
        // a survey file includes with input only: "source" starts a shot in a centreline, and
        // elsewhere Therion refuses it; a comment block includes nothing
        Case{"source_in_a_survey_file",
             {{"a.th", "source b.th\ncentreline\nsource 2 1 0 0\ninput c.th\nendcentreline\n"
                       "comment\ninput gone.th\nendcomment\n"},
              {"b.th", "b\n"}, {"c.th", "c\n"}},
             "a.th",
             "b\r\ncentreline\r\nsource 2 1 0 0\r\nc\r\nendcentreline\r\ncomment\r\n"
             "input gone.th\r\nendcomment\r\n",
             {}, true,
             "\n- source lines in a survey file, which Therion takes only in a configuration (a "
             "survey file includes with input), read as input: 1 (source b.th)"},
        // Therion refuses both: "one file name expected", "unknown configuration command"
        Case{"include_of_more_than_one_file_reads_each",
             {{"a.thconfig", "source b.th c.th\n"}, {"b.th", "input d.th e\nb\n"},
              {"c.th", "c\n"}, {"d.th", "d\n"}, {"e.th", "e\n"}},
             "a.thconfig", "d\r\ne\r\nb\r\nc\r\n", {}, true,
             "\n- include lines with more than one file name, which Therion refuses (it takes "
             "one), every file read: 2 (source b.th c.th, input d.th e)"},
        Case{"byte_order_mark_dropped_and_named",
             {{"a.thconfig", "\xEF\xBB\xBFsource b.th\n"}, {"b.th", "\xEF\xBB\xBF # note\nb\n"}},
             "a.thconfig", "\r\nb\r\n", {}, true,
             "\n- files that begin with a UTF-8 byte order mark, which Therion refuses, read "
             "without it: 2 (the chosen file, b.th)"},
        // the lines of a configuration's source block are survey-file lines
        Case{"source_block_of_a_configuration",
             {{"thconfig", "source\ncentreline\nsource 1 2 0 0\nendcentreline\nendsource\n"
                           "source b.th\n"},
              {"b.th", "b\n"}},
             "thconfig", "centreline\r\nsource 1 2 0 0\r\nendcentreline\r\nendsource\r\nb\r\n", {}},
        Case{"second_try_with_th", {{"a.th", "input plan\nafter\n"}, {"plan.th", "p\n"}}, "a.th",
             "p\r\nafter\r\n", {}},
        Case{"first_try_wins", {{"a.th", "input plan\n"}, {"plan", "bare\n"}, {"plan.th", "p\n"}},
             "a.th", "bare\r\n", {}},
        Case{"missing_include_shows_two_messages_and_goes_on",
             {{"a.th", "x\ninput gone.th2\ny\n"}}, "a.th", "x\r\ny\r\n",
             {kMissing, "$/gone.th2.th"}},
        Case{"include_without_name_is_dropped",
             {{"a.thconfig", "input \nsourcefoo\nz\n"}}, "a.thconfig", "sourcefoo\r\nz\r\n", {},
             true, "\n- include lines without a file name, which Therion refuses, passed over: 1 (input)"},
        Case{"include_on_last_line_without_line_end", {{"a.th", "x\ninput b"}, {"b.th", "in b"}},
             "a.th", "x\r\nin b\r\n", {}},
        // also when the cave directory given is another folder
        Case{"chosen_file_includes_beside_it_then_the_cave_directory",
             {{"sub/a.th", "input sub/b.th\ninput b.th\ninput c.th\n"}, {"sub/b.th", "deep\n"},
              {"b.th", "top\n"}, {"c.th", "top c\n"}},
             "sub/a.th", "deep\r\ndeep\r\ntop c\r\n", {}},
        Case{"ten_levels_flattened", chain(10, false), "chain0.th", chainWork(10), {}},
        Case{"include_in_the_tenth_ends_the_import", chain(10, true), "chain0.th", chainWork(10),
             {"too many SubFiles!!!"}, false},
        Case{"self_include_stops_at_the_limit", {{"a.th", "x\ninput a.th\n"}}, "a.th",
             chainWork(0) + "x\r\nx\r\nx\r\nx\r\nx\r\nx\r\nx\r\nx\r\nx\r\nx\r\n",
             {"too many SubFiles!!!"}, false},
        // Therion looks beside the file that holds the include line; the cave directory is
        // the fall-back
        Case{"include_beside_the_including_file",
             {{"cave.thconfig", "source cave/cave.th\n"},
              {"cave/cave.th", "survey cave\ninput part/part.th\ninput plan\nendsurvey\n"},
              {"cave/part/part.th", "part\ninput part.th2\n"},
              {"cave/part/part.th2", "scrap\n"},
              {"cave/plan.th", "plan\n"}},
             "cave.thconfig", "survey cave\r\npart\r\nscrap\r\nplan\r\nendsurvey\r\n", {}},
        Case{"own_folder_before_the_cave_directory",
             {{"a.th", "input sub/b.th\n"}, {"sub/b.th", "input c\ninput d.th\n"},
              {"sub/c.th", "sub c.th\n"}, {"c", "top c\n"}, {"sub/d.th", "sub d\n"},
              {"d.th", "top d\n"}},
             "a.th", "sub c.th\r\nsub d\r\n", {}},
        Case{"cave_directory_when_the_own_folder_has_nothing",
             {{"a.th", "input sub/b.th\n"}, {"sub/b.th", "input c\ninput e\n"}, {"c", "top c\n"},
              {"e.th", "top e\n"}},
             "a.th", "top c\r\ntop e\r\n", {}},
        Case{"missing_nested_include_names_the_last_path_tried",
             {{"a.th", "input sub/b.th\n"}, {"sub/b.th", "x\ninput gone\ny\n"}}, "a.th",
             "x\r\ny\r\n", {kMissing, "$/gone.th"}},
        Case{"absolute_name", {{"a.th", "input $/sub/b.th\n"}, {"sub/b.th", "b\n"}}, "a.th",
             "b\r\n", {}},
        Case{"work_file_is_never_read_back",
             {{"a.th", std::string(5000, 'w') + "\ninput therion2speoline.tmp\nend\n"}}, "a.th",
             std::string(999, 'w') + "\r\nend\r\n", {kMissing, "$/therion2speoline.tmp.th"}, true,
             "\n- lines longer than 999 characters, cut after 999: 1 (the chosen file, line 1)"}));

// Therion's logical lines: continued lines joined, comments outside quotes only, long lines named.
INSTANTIATE_TEST_SUITE_P(
    TherionLines, Flatten,
    testing::Values(
        // neither the backslash nor the line break is left: "10\" and "0" make 100
        Case{"continued_lines_joined",
             {{"a.th", "1 2 10\\\n0 0 0\n3 4 \\  \n  5 0 0\n"
                       "data normal from to \\\r\n  compass clino tape\nlast\\"}},
             "a.th", "1 2 100 0 0\r\n3 4 5 0 0\r\ndata normal from to compass clino tape\r\n"
                     "last\r\n",
             {}},
        Case{"a_comment_goes_on_in_a_continued_line",
             {{"a.th", "1 2 1 0 0 # note \\\n2 3 1 0 0\n3 4 1 0 0\n"}}, "a.th",
             "1 2 1 0 0 \r\n3 4 1 0 0\r\n", {}},
        Case{"include_name_continued_and_quoted",
             {{"a.th", "input \\\n  b.th\ninput \"c d.th\"\n"}, {"b.th", "b\n"}, {"c d.th", "c\n"}},
             "a.th", "b\r\nc\r\n", {}},
        Case{"comment_signs_in_quotes_are_text",
             {{"a.th", "survey a -title \"Cave #2; north,  part\" -namespace off # comment\n"}},
             "a.th", "survey a -title \"Cave #2; north,  part\" -namespace off \r\n", {}},
        Case{"long_lines_named_in_every_file",
             {{"a.th", "x\n" + std::string(1200, 'a') + "\ninput sub/b.th\n"},
              {"sub/b.th", std::string(999, 'b') + "   \n" + std::string(500, 'c') + " \\\n" +
                               std::string(500, 'd') + "\n"}},
             "a.th",
             "x\r\n" + std::string(999, 'a') + "\r\n" + std::string(999, 'b') + "\r\n" +
                 std::string(500, 'c') + " " + std::string(498, 'd') + "\r\n",
             {}, true,
             "\n- lines longer than 999 characters, cut after 999: 2 (the chosen file, line 2, "
             "sub/b.th, line 2)"}));

// An include whose joined path is too long for the import's buffer counts as missing, with the
// German texts since sprache is 0. The shown path is cut to 999 characters, the import still
// returns true, and the following line is written.
TEST(Flatten, IncludePathTooLongForItsBufferIsNotOpened) {
    sprache = 0;
    TempDir dir;
    const std::string name(990, 'n');
    // The text comes from this stream. dir / "chosen.th" is never written and only gives the
    // folder to look in.
    FILE* chosen = streamOf("input " + name + "\nnext\n");
    // A nameless tmpfile: nothing includes the work file by name here.
    FILE* work = std::tmpfile();
    RecordingDialoge ui;
    ExchangeReport report;
    EXPECT_TRUE(flattenIncludes(chosen, dir / "chosen.th", work, dir.path(), ui, report));
    std::fclose(chosen);
    ASSERT_EQ(ui.texts().size(), 2u);
    EXPECT_EQ(ui.texts()[0], "folgender SubFile kann nicht gelesen werden:");
    EXPECT_EQ(ui.texts()[1].size(), 999u);
    // The stream stands at its end after writing, so it is rewound before reading.
    std::rewind(work);
    // Zeroed so that the six bytes read are still followed by a terminator for EXPECT_STREQ.
    char buffer[64] = {};
    // Asking for 64 bytes and getting 6 shows that only "next\r\n" was written; the refused
    // include left no line behind.
    EXPECT_EQ(std::fread(buffer, 1, sizeof buffer, work), 6u);
    EXPECT_STREQ(buffer, "next\r\n");
    std::fclose(work);
}

// A directory, a FIFO or a device is no Therion file: reading one would block or never end.
TEST(Flatten, OnlyRegularFilesAreOpened) {
    sprache = 1;
    TempDir dir;
    std::filesystem::create_directory(dir / "folder");
    std::string includes = "input folder\n";
    // Each refused name shows kMissing and then the last path tried, the name with ".th" in the
    // cave directory, exactly as for a file that isn't there.
    std::vector<std::string> messages{kMissing, dir / "folder.th"};
#ifndef _WIN32
    // A FIFO with no writer. Opening it for reading would block, so getting past the flattening
    // call shows it was not read.
    ASSERT_EQ(mkfifo((dir / "fifo").c_str(), 0600), 0);
    // A link whose name looks like a plain include but that leads to an endless device; /dev/zero
    // is also included by its absolute name.
    std::filesystem::create_symlink("/dev/zero", dir / "zero");
    includes += "input fifo\ninput zero\ninput /dev/zero\n";
    messages.insert(messages.end(), {kMissing, dir / "fifo.th", kMissing, dir / "zero.th",
                                     kMissing, "/dev/zero.th"});
#endif
    FILE* chosen = streamOf(includes + "end\n");
    FILE* work = std::tmpfile();
    RecordingDialoge ui;
    ExchangeReport report;
    EXPECT_TRUE(flattenIncludes(chosen, dir / "chosen.th", work, dir.path(), ui, report));
    std::fclose(chosen);
    // Only the line after the refused includes reaches the work file.
    EXPECT_EQ(contentsOf(work), "end\r\n");
    EXPECT_EQ(ui.texts(), messages);
#ifdef _WIN32
    GTEST_SKIP() << "the folder passed; Windows has no FIFOs, and symbolic links need special "
                    "rights there: a FIFO and links to a device not run";
#endif
}

// Each file includes the next one ten times: nine levels would be a billion leaves.
std::map<std::string, std::string> fanOut(int levels, const std::string& leaf) {
    // fanOut(2, leaf) gives f0.th and f1.th, each holding ten include lines of the next file, and
    // f2.th holding leaf, which full flattening would copy 100 times. Each include line "input
    // f1.th\n" is 12 bytes, so each include file is 120 bytes.
    std::map<std::string, std::string> out;
    for (int i = 0; i < levels; ++i) {
        std::string text;
        for (int k = 0; k < 10; ++k) text += "input f" + std::to_string(i + 1) + ".th\n";
        out["f" + std::to_string(i) + ".th"] = text;
    }
    // The leaf file; fanOut(9, "") leaves it empty, so only the count of opened files grows.
    out["f" + std::to_string(levels) + ".th"] = leaf;
    return out;
}

// What one flattenTree run left: its result, the work text, the recorded messages and the
// directory path. The path is kept so that "$" in expected messages can be expanded afterwards.
struct Limited {
    bool result;
    std::string work;
    std::vector<std::string> messages;
    std::string dir;
};

// Writes the files flat into a fresh directory and starts at f0.th, using that directory as the
// cave directory. The limits are passed as the last argument of flattenIncludes. The work file is
// a nameless tmpfile read back with contentsOf.
Limited flattenTree(const std::map<std::string, std::string>& files, const FlattenLimits& limits) {
    TempDir dir;
    for (const auto& [name, bytes] : files) writeFile(dir / name, bytes);
    FILE* chosen = std::fopen((dir / "f0.th").c_str(), "rb");
    FILE* work = std::tmpfile();
    RecordingDialoge ui;
    ExchangeReport report;
    Limited out;
    out.result = flattenIncludes(chosen, dir / "f0.th", work, dir.path(), ui, report, limits);
    std::fclose(chosen);
    out.work = contentsOf(work);
    out.messages = ui.texts();
    out.dir = dir.path();
    return out;
}

// With the default limits, nine levels of tenfold includes would open far more than 10000 files.
// The run must return false with a single message.
TEST(Flatten, RunawayFanOutEndsWithAMessage) {
    sprache = 1;
    const Limited l = flattenTree(fanOut(9, ""), FlattenLimits{});
    EXPECT_FALSE(l.result);
    ASSERT_EQ(l.messages.size(), 1u);
    // rfind(prefix, 0) == 0 only checks that the message starts with the prefix, so the message
    // may name any of the f files.
    EXPECT_EQ(l.messages[0].rfind("The includes open more than 10000 files; the import stops at " +
                                      l.dir + "/f",
                                  0),
              0u)
        << l.messages[0];
}

// FlattenLimits is {files, bytes}, as the messages show. Files: opening f1.th and then f2.th twice
// makes three, so the next f2.th stops the import after two leaves; the chosen f0.th isn't
// counted. Bytes: f1.th's 120 bytes plus four 5-byte leaves make 140, and a fifth leaf would pass
// it. A limit of 3 << 20 is worded "3 MB"; the one file over it leaves the work empty.
TEST(Flatten, IncludedFilesAreBounded) {
    struct Case {
        const char* name;
        int sprache;
        std::map<std::string, std::string> files;
        FlattenLimits limits;
        std::string work;  // what was flattened before the limit
        std::string message;
    } cases[] = {
        {"files", 1, fanOut(2, "leaf\n"), {3, 1000}, "leaf\r\nleaf\r\n",
         "The includes open more than 3 files; the import stops at $/f2.th"},
        {"files_german", 0, fanOut(2, "leaf\n"), {3, 1000}, "leaf\r\nleaf\r\n",
         "Die Includes oeffnen mehr als 3 Dateien; der Import bricht ab bei $/f2.th"},
        // f1.th holds 120 bytes and each leaf 5
        {"bytes", 1, fanOut(2, "leaf\n"), {1000, 140}, "leaf\r\nleaf\r\nleaf\r\nleaf\r\n",
         "The included files hold more than 140 bytes; the import stops at $/f2.th"},
        {"bytes_german", 0, fanOut(2, "leaf\n"), {1000, 140}, "leaf\r\nleaf\r\nleaf\r\nleaf\r\n",
         "Die eingebundenen Dateien enthalten mehr als 140 Bytes; der Import bricht ab bei $/f2.th"},
        {"megabytes", 1, {{"f0.th", "input f1.th\n"}, {"f1.th", std::string(3 << 20, 'x') + "\n"}},
         {1000, 3LL << 20}, "", "The included files hold more than 3 MB; the import stops at $/f1.th"},
    };
    for (const Case& c : cases) {
        sprache = c.sprache;
        const Limited l = flattenTree(c.files, c.limits);
        // Each limit ends the import with false and exactly one message, which names the file at
        // which it stopped.
        EXPECT_FALSE(l.result) << c.name;
        EXPECT_EQ(l.work, c.work) << c.name;
        EXPECT_EQ(l.messages, std::vector<std::string>{expand(c.message, l.dir)}) << c.name;
    }
}

// The chosen file is read as it is: the import's own work file is refused before it is emptied,
// and a FIFO does not block the import.
TEST(ChosenFile, WorkFileAndNonRegularFilesAreRefused) {
    // Rows for therionImport on a chosen path that must be refused. posixOnly rows need a symbolic
    // link or a FIFO, so on Windows they are only listed as not run.
    struct Case {
        const char* name;
        int sprache;
        const char* chosen;
        std::string message;
        bool posixOnly = false;  // a symbolic link or a FIFO
    } cases[] = {
        {"work_file", 1, "therion2speoline.tmp",
         "therion2speoline.tmp is the import's own work file and can not be imported"},
        {"work_file_german", 0, "therion2speoline.tmp",
         "therion2speoline.tmp ist die Arbeitsdatei des Imports und kann nicht importiert werden"},
        {"link_to_the_work_file", 1, "link.th",
         "therion2speoline.tmp is the import's own work file and can not be imported", true},
        {"fifo", 1, "fifo", "Can not read file", true},
        {"folder", 0, "folder", "File kann nicht gelesen werden"},
    };
    // Names of the rows left out on Windows, reported by one skip after the loop.
    std::string notRun;
    for (const Case& c : cases) {
#ifdef _WIN32
        if (c.posixOnly) {
            notRun += std::string(" ") + c.name;
            continue;
        }
#endif
        sprache = c.sprache;
        TempDir dir;
        const std::string work = "survey s\r\ncentreline\r\n1 2 5 0 0\r\n";
        // The work file gets known text before each import, so any emptying or rewriting of it
        // shows up in the check that follows.
        writeFile(dir / "therion2speoline.tmp", work);
#ifndef _WIN32
        // A relative target, resolved inside dir. The link's own name is not the work file's, so
        // its refusal rests on the file it leads to.
        std::filesystem::create_symlink("therion2speoline.tmp", dir / "link.th");
        ASSERT_EQ(mkfifo((dir / "fifo").c_str(), 0600), 0);
#endif
        std::filesystem::create_directory(dir / "folder");
        RecordingDialoge ui;
        // Every row returns false with one message: the work-file text for the file and for the
        // link, and a read failure for the FIFO and the folder.
        EXPECT_FALSE(therionImport(dir / c.chosen, dir.path(), ui)) << c.name;
        EXPECT_EQ(ui.texts(), std::vector<std::string>{c.message}) << c.name;
        EXPECT_EQ(readFile(dir / "therion2speoline.tmp"), work) << c.name;
        // No daten.txt may appear in the directory after a refused import.
        EXPECT_FALSE(std::filesystem::exists(dir / "daten.txt")) << c.name;
    }
    // Skipping after the loop keeps the other rows' results and names the rows that were not run.
    if (!notRun.empty()) {
        GTEST_SKIP() << "the other cases passed; Windows has no FIFOs, and symbolic links need "
                        "special rights there: not run:"
                     << notRun;
    }
}

}  // namespace
