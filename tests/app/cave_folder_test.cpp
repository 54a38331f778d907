// Where the choosers start and where a new cave goes.
#include <gtest/gtest.h>

#include <cerrno>
#include <cstring>
#include <filesystem>

#ifdef _WIN32
#include <windows.h>
#else
#include <sys/stat.h>
#include <unistd.h>
#endif

#include "app/cave_folder.h"
#include "app/file_system.h"
#include "app/language.h"
#include "app/platform.h"
#include "tests/support/recording_dialoge.h"
#include "tests/support/temp_files.h"

namespace {

// A short name for isDirectory, used by the checks below.
bool isDir(const std::string& p) { return isDirectory(p); }

// The paths each build makes itself hold its one separator.
const std::string kSep(1, pathSeparator(kPlatform));

}  // namespace

// existingCaveFolder prefers caves-hoehlen, then caves, then hoehlen, counting directories only,
// and gives "" when none exists; chooserStartFolder is the program directory followed by that
// result, so with no cave folder it is the program directory itself.
TEST(CaveFolder, FirstExistingDirectoryInOrderAndNothingCreated) {
    struct Case {
        std::vector<const char*> dirs;
        std::vector<const char*> files;
        const char* expected;
    };
    const Case cases[] = {
        {{}, {}, ""},
        {{"hoehlen"}, {}, "hoehlen/"},
        {{"caves", "hoehlen"}, {}, "caves/"},
        {{"caves", "hoehlen", "caves-hoehlen"}, {}, "caves-hoehlen/"},
        {{"hoehlen"}, {"caves-hoehlen", "caves"}, "hoehlen/"},  // plain files do not count
        {{}, {"caves"}, ""},
    };
    // Each case gets a fresh directory, so folders made for one case can't decide the next.
    for (const Case& c : cases) {
        TempDir dir;
        for (const char* d : c.dirs) ASSERT_TRUE(makeDirectory(dir / d));
        for (const char* f : c.files) writeFile(dir / f, "x");
        const std::string programDir = dir.path() + kSep;
        std::string expected = c.expected;
        // The table writes '/'; the last character becomes the build's separator, so "hoehlen/" is
        // "hoehlen\" on Windows.
        if (!expected.empty()) expected.back() = kSep[0];
        EXPECT_EQ(existingCaveFolder(programDir), expected);
        EXPECT_EQ(chooserStartFolder(programDir), programDir + expected);
        // Only looking must not create the default folder.
        if (c.dirs.empty() && c.files.empty()) {
            EXPECT_FALSE(isDir(dir / "caves-hoehlen"));
        }
    }
}

// With no cave folder present, createCaveDirectory makes caves-hoehlen in the program directory
// and the cave inside it.
TEST(NewCave, CreatesTheCaveFolderWhenMissingAndTheCaveInside) {
    TempDir dir;
    RecordingDialoge ui;
    const std::string programDir = dir.path() + kSep;
    if (kPlatform == Platform::Windows) {
        // Windows drops trailing blanks from a name: this one names the cave folder itself.
        EXPECT_EQ(createCaveDirectory(programDir, "   ", ui), "");
        ASSERT_EQ(ui.shown.size(), 1u);
        // Cleared so that the emptiness check at the end covers the odd name only.
        ui.shown.clear();
    } else {
        // Elsewhere three blanks are an ordinary name, made inside the new caves-hoehlen.
        EXPECT_EQ(createCaveDirectory(programDir, "   ", ui), programDir + "caves-hoehlen/   ");
        EXPECT_TRUE(isDir(dir / "caves-hoehlen/   "));
    }
    // Windows allows no double quote in a name.
    const std::string odd = kPlatform == Platform::Windows
                                ? "Blue 'Hole' & $x; %TEMP% H\xc3\xb6hle \xe2\x88\x86"
                                : "Blue \"Hole\" & $x; H\xc3\xb6hle";
    // Quotes, ampersand, dollar, semicolon and percent signs reach the folder name as they are:
    // the path returned is the program directory, the cave folder and the name unchanged.
    EXPECT_EQ(createCaveDirectory(programDir, odd, ui), programDir + "caves-hoehlen" + kSep + odd);
    EXPECT_TRUE(isDir(dir / ("caves-hoehlen/" + odd)));
    EXPECT_TRUE(ui.shown.empty());
}

// An existing hoehlen takes the new cave, and no caves-hoehlen is made beside it.
TEST(NewCave, GoesIntoTheOnlyExistingFolder) {
    TempDir dir;
    ASSERT_TRUE(makeDirectory(dir / "hoehlen"));
    RecordingDialoge ui;
    EXPECT_EQ(createCaveDirectory(dir.path() + kSep, "Blue", ui),
              dir.path() + kSep + "hoehlen" + kSep + "Blue");
    EXPECT_TRUE(isDir(dir / "hoehlen/Blue"));
    EXPECT_FALSE(isDir(dir / "caves-hoehlen"));
}

TEST(NewCave, AnExistingNameIsReportedAndItsFilesAreUntouched) {
    TempDir dir;
    ASSERT_TRUE(makeDirectory(dir / "caves"));
    ASSERT_TRUE(makeDirectory(dir / "caves/Blue"));
    writeFile(dir / "caves/Blue/daten.txt", "A1 A2 1 2 3\n");
    RecordingDialoge ui;
    // sprache 1 gives the English texts, as the caption "Message" shows; it is reset before the
    // ASSERT below, which would leave the test early and keep English for every later test.
    sprache = 1;
    EXPECT_EQ(createCaveDirectory(dir.path() + kSep, "Blue", ui), "");
    sprache = 0;
    ASSERT_EQ(ui.shown.size(), 1u);
    EXPECT_EQ(ui.shown[0].caption, "Message");
    // The message holds the full path of the existing cave, ended by a line break.
    EXPECT_NE(ui.shown[0].text.find(dir.path() + kSep + "caves" + kSep + "Blue\n"),
              std::string::npos)
        << ui.shown[0].text;
    // The existing sheet keeps its content.
    EXPECT_EQ(readFile(dir / "caves/Blue/daten.txt"), "A1 A2 1 2 3\n");
}

TEST(NewCave, AnUnwritableProgramDirectoryIsReported) {
#ifdef _WIN32
    GTEST_SKIP() << "the read-only attribute of a Windows folder does not keep folders out";
#else
    // Root's writes ignore the permission bits, so a read-only directory would prove nothing
    // there.
    if (::geteuid() == 0) GTEST_SKIP() << "root may write anywhere";
    TempDir dir;
    // 0555 leaves the directory readable and enterable but not writable, so no cave folder can be
    // made in it.
    ASSERT_EQ(::chmod(dir.path().c_str(), 0555), 0);
    RecordingDialoge ui;
    EXPECT_EQ(createCaveDirectory(dir.path() + "/", "Blue", ui), "");
    EXPECT_EQ(ui.shown.size(), 1u);
#endif
}

TEST(NewCave, ASlashInTheNameCreatesNothingAnywhere) {
    TempDir dir;
    ASSERT_TRUE(makeDirectory(dir / "prog"));
    ASSERT_TRUE(makeDirectory(dir / "prog/caves"));
    RecordingDialoge ui;
    // A name with "/" is refused before anything is made: "../escaped" must not reach the program
    // directory or its parent, and "Blue/Hole" must not make Blue inside caves.
    for (const char* name : {"../escaped", "Blue/Hole", "/"}) {
        EXPECT_EQ(createCaveDirectory(dir / "prog/", name, ui), "") << name;
    }
    // One message for each refused name.
    EXPECT_EQ(ui.shown.size(), 3u);
    EXPECT_FALSE(isDir(dir / "prog/escaped"));
    EXPECT_FALSE(isDir(dir / "escaped"));
    EXPECT_FALSE(isDir(dir / "prog/caves/Blue"));
}

TEST(NewCave, ABackslashIsASeparatorOnlyOnWindows) {
    TempDir dir;
    ASSERT_TRUE(makeDirectory(dir / "prog"));
    ASSERT_TRUE(makeDirectory(dir / "prog/caves"));
    ASSERT_TRUE(makeDirectory(dir / "prog/caves/Blue"));
    RecordingDialoge ui;
    const std::string programDir = dir / "prog/";
    if (kPlatform == Platform::Windows) {
        for (const char* name : {"..\\escaped", "Blue\\Hole", "\\"}) {
            EXPECT_EQ(createCaveDirectory(programDir, name, ui), "") << name;
        }
        EXPECT_EQ(ui.shown.size(), 3u);
        EXPECT_FALSE(isDir(dir / "prog/escaped"));
        EXPECT_FALSE(isDir(dir / "prog/caves/Blue/Hole"));
    } else {
        // Elsewhere a backslash is an ordinary character: "..\x" becomes a folder of that name
        // inside caves, with no message.
        EXPECT_EQ(createCaveDirectory(programDir, "..\\x", ui), programDir + "caves/..\\x");
        EXPECT_TRUE(isDir(dir / "prog/caves/..\\x"));
        EXPECT_TRUE(ui.shown.empty());
    }
}

// Windows refuses these names, makes a device of them or drops their end; Linux and Mac OS X
// refuse only "/".
TEST(CaveName, EachBuildRefusesWhatItsFileSystemCanNotHold) {
    // Whether caveNameRefusal refuses the name on Windows, and on each of the other two systems.
    struct Case {
        const char* name;
        bool refusedOnWindows;
        bool refusedElsewhere;
    };
    // Device names count with any extension and with a blank before the dot ("NUL .txt"); near
    // misses such as "CONSOLE", "COM10", "xnul" and "a.con" are accepted everywhere.
    const Case cases[] = {
        {"a/b", true, true},
        {"a:b", true, false}, {"*", true, false}, {"a?", true, false}, {"<a", true, false},
        {"a>", true, false}, {"a|b", true, false}, {"x\"y", true, false}, {"a\\b", true, false},
        {"a\tb", true, false}, {"CON", true, false}, {"nul", true, false}, {"Nul.txt", true, false},
        {"NUL .txt", true, false}, {"aux.tar.gz", true, false}, {"PRN", true, false},
        {"COM1", true, false}, {"com9.x", true, false}, {"LPT1", true, false},
        {"lpt0", true, false}, {"COM\xc2\xb9", true, false}, {"lpt\xc2\xb3.txt", true, false},
        {"a.", true, false}, {"a ", true, false}, {"   ", true, false}, {".", true, false},
        {"..", true, false}, {"CONIN$", true, false}, {"conout$", true, false},
        {"Conin$.txt", true, false}, {"CONOUT$ .a.b", true, false},
        {"Blue Hole", false, false}, {"H\xc3\xb6hle \xe6\xb4\x9e", false, false},
        {"CONSOLE", false, false}, {"COM10", false, false}, {"COM", false, false},
        {"LPT", false, false}, {"nul-x", false, false}, {"xnul", false, false},
        {"a.con", false, false}, {" lead", false, false}, {"a.b", false, false},
        {"%TEMP% & $x; 'q' ! ^", false, false}, {"COM\xc2\xb4", false, false},
        {"CONIN", false, false}, {"CONOUT", false, false}, {"CONIN$x", false, false},
        {"xconout$", false, false}, {"$CONIN", false, false},
    };
    for (const Case& c : cases) {
        // A refusal is a non-empty message; "" accepts the name.
        EXPECT_EQ(!caveNameRefusal(c.name, Platform::Windows).empty(), c.refusedOnWindows)
            << c.name;
        for (Platform p : {Platform::Linux, Platform::MacOSX}) {
            EXPECT_EQ(!caveNameRefusal(c.name, p).empty(), c.refusedElsewhere) << c.name;
        }
    }
}

TEST(CaveName, TheMessageSaysWhatIsWrongInBothLanguages) {
    struct Case {
        const char* name;
        Platform platform;
        int flag;
        const char* message;
    };
    // The device is named in capitals whatever the case of the input ("nul.txt" gives "NUL"), and
    // a name ending in a blank or a dot is quoted so its end stays visible.
    const Case cases[] = {
        {"a/b", Platform::Linux, 1, "A cave name can not contain \"/\": a/b"},
        {"a/b", Platform::Linux, 0, "Ein Hoehlenname darf kein \"/\" enthalten: a/b"},
        {"a:b", Platform::Windows, 1,
         "A cave name can not contain \":\" (Windows allows none of \\ / : * ? \" < > | in a "
         "name): a:b"},
        {"a:b", Platform::Windows, 0,
         "Ein Hoehlenname darf kein \":\" enthalten (Windows erlaubt keines von \\ / : * ? \" < > "
         "| in einem Namen): a:b"},
        {"x\"y", Platform::Windows, 1,
         "A cave name can not contain a double quote (\") (Windows allows none of \\ / : * ? \" "
         "< > | in a name): x\"y"},
        {"x\"y", Platform::Windows, 0,
         "Ein Hoehlenname darf kein doppeltes Anfuehrungszeichen (\") enthalten (Windows erlaubt "
         "keines von \\ / : * ? \" < > | in einem Namen): x\"y"},
        {"a\tb", Platform::Windows, 1,
         "A cave name can not contain a control character (such as a tab): a\tb"},
        {"nul.txt", Platform::Windows, 1,
         "\"NUL\" is the name of a device on Windows and can not be a cave name, with or without "
         "an extension: nul.txt"},
        {"Com1", Platform::Windows, 0,
         "\"COM1\" ist unter Windows der Name eines Geraets und kann kein Hoehlenname sein, auch "
         "nicht mit einer Endung: Com1"},
        {"Blue ", Platform::Windows, 1,
         "A cave name can not end in a dot or a blank on Windows, which would drop them: "
         "\"Blue \""},
        {"Blue.", Platform::Windows, 0,
         "Ein Hoehlenname darf unter Windows nicht auf einen Punkt oder ein Leerzeichen enden, "
         "Windows liesse sie weg: \"Blue.\""},
        {"conout$.x", Platform::Windows, 1,
         "\"CONOUT$\" is the name of a device on Windows and can not be a cave name, with or "
         "without an extension: conout$.x"},
    };
    for (const Case& c : cases) {
        // Each case sets its own language; the default 0 is restored after the loop.
        sprache = c.flag;
        EXPECT_EQ(caveNameRefusal(c.name, c.platform), c.message);
    }
    sprache = 0;
}

// Windows counts a name in UTF-16 units: a character beyond U+FFFF is two, a Latin-1 byte of
// an older system's name one.
TEST(CaveName, WindowsHoldsNoNameOfMoreThan255Utf16Units) {
    auto times = [](size_t n, const std::string& piece) {
        std::string s;
        for (size_t i = 0; i < n; ++i) s += piece;
        return s;
    };
    const std::string map = "\xf0\x9f\x97\xba";  // U+1F5FA, a world map
    // 255 units is the limit on Windows in each case: 255 copies of a two-byte UTF-8 character
    // pass although they take 510 bytes, 127 maps and an "a" make 2 * 127 + 1 = 255 units and
    // pass, and 128 maps make 256. Linux and Mac OS X refuse none of them.
    const struct Case {
        std::string name;
        bool refused;
    } cases[] = {
        {times(255, "a"), false},         {times(256, "a"), true},
        {times(255, "\xc3\xb6"), false}, {times(256, "\xc3\xb6"), true},
        {times(127, map) + "a", false},   {times(128, map), true},
        {times(255, "\xf6"), false},      {times(256, "\xf6"), true},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(!caveNameRefusal(c.name, Platform::Windows).empty(), c.refused) << c.name;
        EXPECT_EQ(caveNameRefusal(c.name, Platform::Linux), "") << c.name;
        EXPECT_EQ(caveNameRefusal(c.name, Platform::MacOSX), "") << c.name;
    }
    // 128 maps are 256 UTF-16 units, the count the message reports.
    const std::string name = times(128, map);
    sprache = 1;
    EXPECT_EQ(caveNameRefusal(name, Platform::Windows),
              "A cave name can have at most 255 characters on Windows (counted in UTF-16 units); "
              "this one has 256: " + name);
    sprache = 0;
    EXPECT_EQ(caveNameRefusal(name, Platform::Windows),
              "Ein Hoehlenname darf unter Windows hoechstens 255 Zeichen haben (in UTF-16-Einheiten "
              "gezaehlt); dieser hat 256: " + name);
}

// New makes nothing of a name that the build refuses, not even the cave folder; Linux keeps
// every name but "/". ("a:b" is in the table above only: the folder that Wine makes of it
// can't be removed from Windows again, and std::filesystem::remove_all never returns.)
TEST(NewCave, ANameTheSystemCanNotHoldMakesNothing) {
    // Each name is one that the table above refuses on Windows only.
    std::vector<std::string> names = {"NUL", "nul.txt", "COM1",    "lpt1.x", "CON",    "*",
                                      "?",   "<",       ">",       "|",      "a.",     "a ",
                                      "CONIN$", "conout$.txt", "Conin$ .x"};
    // Linux's own limit is 255 bytes, which its mkdir reports.
    if (kPlatform == Platform::Windows) names.push_back(std::string(256, 'a'));
    for (const std::string& name : names) {
        // A fresh directory per name, so the emptiness check proves that not even caves-hoehlen
        // was made.
        TempDir dir;
        RecordingDialoge ui;
        const std::string programDir = dir.path() + kSep;
        const std::string made = createCaveDirectory(programDir, name, ui);
        if (kPlatform == Platform::Windows) {
            EXPECT_EQ(made, "") << name;
            ASSERT_EQ(ui.shown.size(), 1u) << name;
            // The dialog shows exactly the refusal text of caveNameRefusal.
            EXPECT_EQ(ui.shown[0].text, caveNameRefusal(name, Platform::Windows));
            EXPECT_TRUE(std::filesystem::is_empty(filesystemPath(dir.path()))) << name;
        } else {
            // Elsewhere the same name becomes a folder inside caves-hoehlen and nothing is shown.
            EXPECT_EQ(made, programDir + "caves-hoehlen/" + name);
            EXPECT_TRUE(isDir(made)) << name;
            EXPECT_TRUE(ui.shown.empty()) << name;
        }
    }
}

// A directory that can't be made is told in the system's words: strerror on Linux, the words of
// the Windows error on Windows (here Wine's), in the program's language where Windows has it.
TEST(NewCave, AFailureIsToldInTheSystemsWords) {
    TempDir dir;
    // A cave that exists already makes the directory creation fail with "already exists".
    ASSERT_TRUE(makeDirectory(dir / "caves"));
    ASSERT_TRUE(makeDirectory(dir / "caves/Blue"));
    for (int flag : {1, 0}) {
        RecordingDialoge ui;
        sprache = flag;
        EXPECT_EQ(createCaveDirectory(dir.path() + kSep, "Blue", ui), "");
        ASSERT_EQ(ui.shown.size(), 1u);
        // The expected reason: strerror(EEXIST) off Windows, otherwise the Windows words for the
        // chosen language.
        const std::string reason =
            kPlatform != Platform::Windows ? std::strerror(EEXIST)
            : flag == 1                    ? "File already exists."
                                           : "Datei existiert bereits.";
        // The message is the heading line, the full path and the reason in parentheses, in that
        // order.
        EXPECT_EQ(ui.shown[0].text,
                  std::string(flag == 1 ? "Can not create the cave directory\n"
                                        : "Der Hoehlenordner kann nicht angelegt werden\n") +
                      dir.path() + kSep + "caves" + kSep + "Blue\n(" + reason + ")");
    }
    // sprache is left at its default 0 for later tests.
    sprache = 0;
}

#ifdef _WIN32
// The words (Wine's) in the program's language, as UTF-8 without the line end; a code that
// Windows has no words for says its number.
TEST(NewCave, TheWindowsErrorIsToldAsUtf8) {
    // 0 gives the German words, 1 the English; the code 12345, which has no Windows text, becomes
    // "Windows-Fehler 12345" or "Windows error 12345".
    sprache = 0;
    EXPECT_EQ(windowsErrorText(ERROR_INVALID_NAME), "Ung\xc3\xbcltiger Name.");
    EXPECT_EQ(windowsErrorText(12345), "Windows-Fehler 12345");
    sprache = 1;
    EXPECT_EQ(windowsErrorText(ERROR_PATH_NOT_FOUND), "Path not found.");
    EXPECT_EQ(windowsErrorText(12345), "Windows error 12345");
    sprache = 0;
}
#endif
