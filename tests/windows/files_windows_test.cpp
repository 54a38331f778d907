// What the Windows build writes and where: CR LF in text mode, the sheet and its template in the
// Windows code page, program directories with drive letters, backslashes and blanks, and file
// names beyond the ANSI code page through every reader and writer.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include <windows.h>

#include "app/cave_folder.h"
#include "app/file_replace.h"
#include "app/file_system.h"
#include "app/help_address.h"
#include "app/language.h"
#include "app/outside_file.h"
#include "app/startup.h"
#include "app/wide_path.h"
#include "sheet/sheet_text.h"
#include "survey3d/models.h"
#include "survey3d/reduction.h"
#include "therion/export.h"
#include "therion/import.h"
#include "tests/support/recording_dialoge.h"
#include "tests/support/temp_files.h"
#include "tests/support/text_mode.h"

namespace {

namespace fs = std::filesystem;

// A cave name beyond the ANSI code page: Latin-1 letters, a Greek and a CJK sign.
const char* const kUnicodeName = "H\xc3\xb6hle \xce\x94 \xe6\xb4\x9e";
const wchar_t* const kUnicodeWide = L"H\u00f6hle \u0394 \u6d1e";

const char* const kSheet =
    "Rechtswert: 4500000\nHochwert: 5200000\nHoehe: 2000\nKommando: messung sunto\n"
    "1 2 10 0 90\n2 3 5 0 0\n";

class WindowsTextFiles : public ::testing::Test {
protected:
    void TearDown() override { sprache = 0; }
};

// The names in `dir` as Windows lists them.
std::vector<std::wstring> wideNames(const std::string& dir) {
    std::vector<std::wstring> names;
    for (const auto& e : fs::directory_iterator(filesystemPath(dir))) {
        names.push_back(e.path().filename().wstring());
    }
    return names;
}

// Every line of `bytes` ends in CR LF, the last one included.
bool allLinesEndInCrLf(const std::string& bytes) {
    if (bytes.empty() || bytes.back() != '\n') return false;
    for (size_t i = 0; i < bytes.size(); ++i) {
        if (bytes[i] == '\n' && (i == 0 || bytes[i - 1] != '\r')) return false;
    }
    return true;
}

TEST_F(WindowsTextFiles, TheNewSheetTemplateIsWrittenInTheWindowsCodePageWithCrLf) {
    TempDir dir;
    struct Case {
        int flag;
        size_t bytes;
    } cases[] = {{1, 337}, {0, 339}};
    for (const Case& c : cases) {
        const std::string path = dir / "daten.txt";
        // What the editor writes for a new cave.
        ASSERT_TRUE(replaceFile(path, newSheetTemplate(kPlatform, c.flag)));
        const std::string bytes = readFile(path);
        EXPECT_EQ(bytes.size(), c.bytes) << c.flag;
        EXPECT_TRUE(allLinesEndInCrLf(bytes)) << c.flag;
        if (c.flag == 0) {
            EXPECT_NE(bytes.find("Gauss Kr\xfcger"), std::string::npos);
            EXPECT_EQ(bytes.find('\xc3'), std::string::npos);
        }
        // And the editor loads it as the same sheet that Linux shows.
        std::FILE* f = openOutsideFile(path);
        ASSERT_NE(f, nullptr);
        EXPECT_EQ(loadSheetText(f), newSheetTemplate(Platform::Linux, c.flag));
        std::fclose(f);
    }
}

TEST_F(WindowsTextFiles, ASavedSheetIsLatin1WithCrLfWhateverTheEnvironmentSays) {
    ASSERT_EQ(_putenv_s("LC_ALL", "de_DE.UTF-8"), 0);
    const SheetCharset charset = sheetCharset(kPlatform, std::getenv("LC_ALL"),
                                              std::getenv("LC_CTYPE"), std::getenv("LANG"));
    _putenv_s("LC_ALL", "");
    EXPECT_EQ(charset, SheetCharset::Latin1);
    TempDir dir;
    const std::string path = dir / "daten.txt";
    const std::string text = "Name: H\xc3\xb6hle \xc3\x84\xc3\x9f\n1 2 3 4 5\n";
    ASSERT_TRUE(replaceFile(path, encodeSheetText(text, charset, kPlatform).bytes));
    EXPECT_EQ(readFile(path), "Name: H\xf6hle \xc4\xdf\r\n1 2 3 4 5\r\n");
    std::FILE* f = openOutsideFile(path);
    ASSERT_NE(f, nullptr);
    EXPECT_EQ(loadSheetText(f), text);
    std::fclose(f);
}

// The export writes in text mode; the import writes the sheet and the plan in byte mode, so they
// are the same on every build.
TEST_F(WindowsTextFiles, TheExportEndsItsLinesInCrLfAndTheImportInLineFeeds) {
    sprache = 1;
    TempDir cave;
    writeFile(cave / "daten.txt", kSheet);
    writeFile(cave / "gp", "mp_set 1 {0 0 0 0}\nml 2 0 {0 0} {10 10}\n");
    RecordingDialoge ui;
    ASSERT_TRUE(therionExport(cave.path(), ui));
    for (const char* name :
         {"speoline2therion.thconfig", "speoline2therion.th", "speoline2therion.th2"}) {
        EXPECT_TRUE(allLinesEndInCrLf(readFile(cave / name))) << name;
    }
    EXPECT_EQ(readFile(cave / "speoline2therion.thconfig").size(), 265u + 13u);

    TempDir target;
    writeFile(target / "cave.th", readFile(cave / "speoline2therion.th"));
    writeFile(target / "speoline2therion.th2", readFile(cave / "speoline2therion.th2"));
    ASSERT_TRUE(therionImport(target / "cave.th", target.path(), ui));
    for (const char* name : {"daten.txt", "gp"}) {
        const std::string bytes = readFile(target / name);
        EXPECT_FALSE(bytes.empty()) << name;
        EXPECT_EQ(bytes.find('\r'), std::string::npos) << name;
    }
}

class WindowsProgramDirectory : public ::testing::Test {
protected:
    void TearDown() override {
        setProgramDirectory("");
        sprache = 0;
    }
    // Starts the program as Windows would: its path with the drive letter and backslashes.
    std::string startIn(const std::string& dir) {
        const std::string programDir =
            programDirectory(dir + "\\speolineWINDOWS.exe", Platform::Windows);
        EXPECT_TRUE(setProgramDirectory(programDir));
        return programDir;
    }
    TempDir dir;
    ScopedRecordingDialoge ui;
};

TEST_F(WindowsProgramDirectory, DriveLetterBackslashesAndBlanksReachEveryPathBuiltFromIt) {
    const std::string programDir = startIn(dir.path());
    ASSERT_EQ(programDir.substr(1, 2), ":\\");
    ASSERT_NE(programDir.find(' '), std::string::npos);
    // Without programme\ the language can't be stored; the message names the file.
    sprache = 1;
    EXPECT_FALSE(writelanguage());
    ASSERT_EQ(ui.shown.size(), 1u);
    EXPECT_EQ(ui.shown[0].text,
              "The language can not be saved in " + programDir + "programme\\sprache.txt");
    ui.shown.clear();
    ASSERT_TRUE(makeDirectory(dir / "programme"));

    sprache = 1;
    EXPECT_TRUE(writelanguage());  // its restart finds no program here and starts nothing
    EXPECT_TRUE(ui.shown.empty());
    EXPECT_EQ(readFile(dir / "programme/sprache.txt"), "1\r\n");
    sprache = 0;
    readlanguage();
    EXPECT_EQ(sprache, 1);

    EXPECT_EQ(chooserStartFolder(programDir), programDir);
    RecordingDialoge shown;
    const std::string cave = createCaveDirectory(programDir, "Blue Hole", shown);
    EXPECT_EQ(cave, programDir + "caves-hoehlen\\Blue Hole");
    EXPECT_TRUE(isDirectory(cave));
    EXPECT_EQ(chooserStartFolder(programDir), programDir + "caves-hoehlen\\");
    // The message of a New that fails names the path in the same separators.
    EXPECT_EQ(createCaveDirectory(programDir, "Blue Hole", shown), "");
    ASSERT_EQ(shown.shown.size(), 1u);
    EXPECT_NE(shown.shown[0].text.find("\n" + cave + "\n"), std::string::npos)
        << shown.shown[0].text;

    std::string address = "file:///" + programDir + "programme/x.trovadex/hilfe-en.html";
    for (char& c : address) {
        if (c == '\\') c = '/';
    }
    EXPECT_EQ(helpPageAddress(helpPagePath(1)), address);
    EXPECT_EQ(address.find('\\'), std::string::npos);
}

TEST_F(WindowsProgramDirectory, ARelativeProgramDirectoryIsTakenFromTheWorkingDirectory) {
    const std::string saved = workingDirectory();
    ASSERT_EQ(_wchdir(filesystemPath(dir.path()).c_str()), 0);
    setProgramDirectory(programDirectory(".\\speolineWINDOWS.exe", Platform::Windows));
    const std::string address = helpPageAddress(helpPagePath(0));
    _wchdir(filesystemPath(saved).c_str());
    std::string expected = "file:///" + dir.path() + "/programme/x.trovadex/hilfe.html";
    for (char& c : expected) {
        if (c == '\\') c = '/';
    }
    EXPECT_EQ(address, expected);
}

// The names reach the wide Windows calls as the characters they are, in every subsystem.
TEST_F(WindowsProgramDirectory, NamesBeyondTheAnsiCodePageSurviveEveryReaderAndWriter) {
    ASSERT_TRUE(makeDirectory(dir / kUnicodeName));
    const std::string programDir = startIn(dir / kUnicodeName);
    ASSERT_TRUE(makeDirectory(programDir + "programme"));
    sprache = 1;
    EXPECT_TRUE(writelanguage());
    sprache = 0;
    readlanguage();
    EXPECT_EQ(sprache, 1);

    RecordingDialoge shown;
    const std::string cave = createCaveDirectory(programDir, kUnicodeName, shown);
    ASSERT_EQ(cave, programDir + "caves-hoehlen\\" + kUnicodeName);
    EXPECT_EQ(wideNames(dir.path()), std::vector<std::wstring>{kUnicodeWide});
    EXPECT_EQ(wideNames(programDir + "caves-hoehlen"), std::vector<std::wstring>{kUnicodeWide});

    // The editor's save, the survey reader, the models and the outside-file opener.
    ASSERT_TRUE(replaceFile(cave + "/daten.txt", kSheet));
    EXPECT_EQ(readGauss(cave, nullptr, 0), 2);
    EXPECT_NEAR(ganglaenge, 15.0, 1e-9);
    writeFile(cave + "/profile.vtk", "0 0 0\n1 0 0\n2 0 0\nTRIANGLE_STRIPS 1 4\n3 0 1 2\n");
    EXPECT_EQ(readTriangles(cave), 1);
    EXPECT_EQ(probeOutsideFile(cave + "/daten.txt"), OutsideFile::Ok);

    // Export and import, with an include named in UTF-8 and one in Latin-1 (include names are
    // single words).
    writeFile(cave + "/gp", "mp_set 1 {0 0 0 0}\n");
    ASSERT_TRUE(therionExport(cave, shown));
    EXPECT_TRUE(allLinesEndInCrLf(readFile(cave + "/speoline2therion.th")));
    writeFile(cave + "/gang\xc3\xa4.th",
              "survey s\ncentreline\n1 2 5 0 0\nendcentreline\nendsurvey\n");
    writeFile(cave + "/halle\xc3\xb6.th", "input gang\xc3\xa4.th\n");
    writeFile(cave + "/cave.th", "input halle\xf6.th\n");
    RecordingDialoge importUi;
    importUi.answers = {Antwort::Ja, Antwort::Ja};
    EXPECT_TRUE(therionImport(cave + "/cave.th", cave, importUi));
    EXPECT_EQ(importUi.texts().size(), 2u);  // the two questions, no unreadable include
    EXPECT_NE(readFile(cave + "/daten.txt").find("1@s\t2@s\t5.00"), std::string::npos);
}

// A virus scanner or an indexer holds a file open for a moment, and Windows moves no file over
// it then. Where its holder shares writing, the save still takes place; where it does not, the
// save fails and the file stays as it was. No temporary file is left either way.
TEST(WindowsReplacement, AFileHeldOpenByAnotherProgramIsReplacedWhereItsHolderAllows) {
    const DWORD shareAll = FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE;
    struct Case {
        const char* holder;
        DWORD share;
        const char* old;
        const char* replacement;
        bool replaced;
    } cases[] = {
        {"read, write and delete shared", shareAll, "old sheet, longer\r\n", "new\r\n", true},
        {"read and write shared", FILE_SHARE_READ | FILE_SHARE_WRITE, "old\r\n",
         "new sheet, longer\r\n", true},
        {"only reading shared", FILE_SHARE_READ, "old\r\n", "new\r\n", false},
    };
    for (const Case& c : cases) {
        TempDir dir;
        const std::string path = dir / "daten.txt";
        writeFile(path, c.old);
        HANDLE holder = CreateFileW(widePath(path).c_str(), GENERIC_READ, c.share, nullptr,
                                    OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, nullptr);
        ASSERT_NE(holder, INVALID_HANDLE_VALUE) << c.holder;
        EXPECT_EQ(replaceFile(path, c.replacement), c.replaced) << c.holder;
        // The holder reads what is on the disk.
        char buffer[64];
        DWORD got = 0;
        ASSERT_TRUE(ReadFile(holder, buffer, sizeof buffer, &got, nullptr)) << c.holder;
        CloseHandle(holder);
        const std::string expected = c.replaced ? c.replacement : c.old;
        EXPECT_EQ(std::string(buffer, got), expected) << c.holder;
        EXPECT_EQ(readFile(path), expected) << c.holder;
        EXPECT_EQ(wideNames(dir.path()), std::vector<std::wstring>{L"daten.txt"}) << c.holder;
    }
}

// A folder of the temporary folder whose path holds no blank, removed with everything in it.
class BlankFreeDir {
public:
    BlankFreeDir() {
        static unsigned serial = 0;
        std::string base = fs::temp_directory_path().u8string();
        if (!base.empty() && base.back() != '\\') base += '\\';
        do {
            path_ = base + "speoline-" + std::to_string(GetCurrentProcessId()) + "-" +
                    std::to_string(serial++);
        } while (!makeDirectory(path_));
    }
    ~BlankFreeDir() {
        std::error_code ec;
        fs::remove_all(filesystemPath(path_), ec);
    }
    const std::string& path() const { return path_; }

private:
    std::string path_;
};

// Therion files written on Windows name their includes with backslashes, or with the drive
// letter: each is looked for beside the file that includes it, as with slashes.
TEST(WindowsTherionImport, IncludesWithBackslashesAndDriveLettersAreFound) {
    sprache = 1;
    // Include names are single words: the absolute one can't hold the blank of a TempDir.
    BlankFreeDir dir;
    ASSERT_EQ(dir.path().find(' '), std::string::npos);
    ASSERT_TRUE(makeDirectory(dir.path() + "\\sub"));
    ASSERT_TRUE(makeDirectory(dir.path() + "\\sub\\deep"));
    writeFile(dir.path() + "\\sub\\b.th", "b\ninput deep\\c\n");
    writeFile(dir.path() + "\\sub\\deep\\c.th", "c\ninput d.th\n");
    writeFile(dir.path() + "\\sub\\deep\\d.th", "d\n");
    writeFile(dir.path() + "\\e.th", "e\n");
    FILE* chosen = streamOf("input sub\\b.th\ninput " + dir.path() + "\\e.th\nend\n");
    FILE* work = std::tmpfile();
    RecordingDialoge ui;
    ExchangeReport report;
    EXPECT_TRUE(flattenIncludes(chosen, dir.path() + "\\chosen.th", work, dir.path(), ui, report));
    std::fclose(chosen);
    EXPECT_EQ(contentsOf(work), "b\r\nc\r\nd\r\ne\r\nend\r\n");
    EXPECT_TRUE(ui.shown.empty()) << ui.texts().front();
}

}  // namespace
