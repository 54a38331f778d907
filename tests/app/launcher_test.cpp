// The launcher: argument vectors per build, and processes that get every character unchanged,
// are not waited for and leave no zombie.
#include <gtest/gtest.h>

#include <cerrno>
#include <cstdlib>
#include <cstring>

#ifndef _WIN32
#include <sys/wait.h>
#endif

#include "app/file_system.h"
#include "app/language.h"
#include "app/launcher.h"
#include "app/startup.h"
#include "tests/app/app_test_support.h"

TEST(Launcher, ScriptProgramAndLanguageWordOfEachBuild) {
    EXPECT_EQ(launchArguments("/opt/caves/", "/opt/caves/caves/blue", 1, Platform::Linux),
              (std::vector<std::string>{"/opt/caves/programme/speoline-linux.sh",
                                        "/opt/caves/caves/blue", "english"}));
    EXPECT_EQ(launchArguments("D:\\Caves\\", "D:\\x.rsp", 0, Platform::Windows),
              (std::vector<std::string>{"D:\\Caves\\programme\\speoline-windows.bat",
                                        "D:\\x.rsp", "deutsch"}));
    EXPECT_EQ(launchArguments("/U/", "p", 2, Platform::MacOSX)[0],
              "/U/programme/speoline-apple.command");
    EXPECT_EQ(launchArguments("", "p", 1, Platform::Linux)[0], "programme/speoline-linux.sh");

    EXPECT_EQ(restartProgramPath("/opt/caves/", Platform::Linux), "/opt/caves/speolineLINUX");
    EXPECT_EQ(restartProgramPath("", Platform::Linux), "speolineLINUX");
    EXPECT_EQ(restartProgramPath("D:\\C\\", Platform::Windows), "D:\\C\\speolineWINDOWS.exe");
    EXPECT_EQ(restartProgramPath("/U/", Platform::MacOSX),
              "/U/speolineAPPLE.app/Contents/MacOS/speolineAPPLE");

    for (int flag : {0, 2, -1, 12}) EXPECT_STREQ(languageWord(flag), "deutsch") << flag;
    EXPECT_STREQ(languageWord(1), "english");
}

// What the C runtime of a started Windows program splits back into exactly these arguments.
TEST(Launcher, WindowsCommandLineQuotesWhatTheRuntimeWouldSplitOrUnescape) {
    struct Case {
        std::vector<std::string> argv;
        const char* line;
    };
    const Case cases[] = {
        {{"D:\\Caves\\speolineWINDOWS.exe"}, "D:\\Caves\\speolineWINDOWS.exe"},
        {{"C:\\Program Files\\x\\programme\\speoline-windows.bat", "D:\\H\xc3\xb6hlen\\Blue Hole",
          "english"},
         "\"C:\\Program Files\\x\\programme\\speoline-windows.bat\" "
         "\"D:\\H\xc3\xb6hlen\\Blue Hole\" english"},
        {{"p", ""}, "p \"\""},
        {{"p", "a\tb"}, "p \"a\tb\""},
        {{"p", "say \"hi\""}, "p \"say \\\"hi\\\"\""},
        {{"p", "a\"b"}, "p \"a\\\"b\""},
        // Backslashes count only before a quote: a trailing run is doubled inside quotes.
        {{"p", "D:\\dir\\"}, "p D:\\dir\\"},
        {{"p", "D:\\my dir\\"}, "p \"D:\\my dir\\\\\""},
        {{"p", "\\\\server\\share"}, "p \\\\server\\share"},
        {{"p", "a\\\"b c"}, "p \"a\\\\\\\"b c\""},
        // Plain for the runtime, but the command interpreter of a .bat would act on them.
        {{"p", "a&b"}, "p \"a&b\""},
        {{"p", "D:\\a,b;c=d"}, "p \"D:\\a,b;c=d\""},
        {{"p", "|<>^$'()!"}, "p \"|<>^$'()!\""},
    };
    for (const Case& c : cases) EXPECT_EQ(windowsCommandLine(c.argv), c.line) << c.line;
}

// The command interpreter that runs a .bat: no AutoRun, extensions on, no delayed expansion
// whatever the registry says, and the script's own line in one pair of quotes.
TEST(Launcher, WindowsScriptCommandLineRunsTheInterpreterOnTheQuotedScript) {
    EXPECT_EQ(windowsScriptCommandLine({"C:\\Program Files (x86)\\S\\programme\\x.bat",
                                        "D:\\caves\\Blue Hole & (1) ^!x!", "english"}),
              "cmd.exe /d /e:on /v:off /s /c \"\"C:\\Program Files (x86)\\S\\programme\\x.bat\" "
              "\"D:\\caves\\Blue Hole & (1) ^!x!\" english\"");
    EXPECT_EQ(windowsScriptCommandLine({"programme\\speoline-windows.bat"}),
              "cmd.exe /d /e:on /v:off /s /c \"\"programme\\speoline-windows.bat\"\"");
    for (const char* script : {"x.bat", "X.BAT", "a\\b.Cmd"}) EXPECT_TRUE(isWindowsScript(script));
    for (const char* program : {"x.exe", "bat", "x.bat.exe", ""}) {
        EXPECT_FALSE(isWindowsScript(program));
    }
}

// What the command interpreter would change in an argument of the launch script refuses the
// launch, with the character and the path; elsewhere, and for a program, nothing is refused.
TEST(Launcher, ALaunchScriptArgumentTheInterpreterWouldChangeIsRefused) {
    struct Case {
        const char* path;
        bool refusedOnWindows;
    };
    const Case cases[] = {
        {"D:\\caves\\%PATH%", true},
        {"D:\\caves\\%CMDCMDLINE%", true},
        {"D:\\100%", true},
        {"D:\\a\nb", true},
        {"D:\\a\rb", true},
        {"say \"hi\"", true},
        {"D:\\!PATH! ^ & ( ) | < > ; , =", false},
        {"D:\\H\xc3\xb6hle \xe6\xb4\x9e\xe7\xaa\x9f\\", false},
    };
    for (const Case& c : cases) {
        const std::string refusal =
            launchRefusal(launchArguments("D:\\S\\", c.path, 1, Platform::Windows),
                          Platform::Windows);
        EXPECT_EQ(!refusal.empty(), c.refusedOnWindows) << c.path;
        if (c.refusedOnWindows) {
            EXPECT_NE(refusal.find(std::string("\n") + c.path), std::string::npos) << refusal;
        }
        for (Platform p : {Platform::Linux, Platform::MacOSX}) {
            EXPECT_EQ(launchRefusal(launchArguments("/S/", c.path, 1, p), p), "") << c.path;
        }
        EXPECT_EQ(launchRefusal({"D:\\S\\p.exe", c.path}, Platform::Windows), "") << c.path;
    }
    // The script's own path is on the interpreter's line as well.
    EXPECT_NE(launchRefusal(launchArguments("D:\\100%\\", "D:\\x", 0, Platform::Windows),
                            Platform::Windows),
              "");

    struct Message {
        int flag;
        const char* path;
        const char* text;
    };
    const Message messages[] = {
        {1, "D:\\%PATH%",
         "The drawing program can not be started: the launch script runs in the command "
         "interpreter of Windows, which does not pass the character \"%\" on unchanged. "
         "Path:\nD:\\%PATH%"},
        {0, "D:\\a\nb",
         "Das Zeichenprogramm kann nicht gestartet werden: das Startskript laeuft im "
         "Befehlsinterpreter von Windows, und der gibt einen Zeilenumbruch nicht unveraendert "
         "weiter. Pfad:\nD:\\a\nb"},
    };
    for (const Message& m : messages) {
        sprache = m.flag;
        EXPECT_EQ(launchRefusal(launchArguments("D:\\S\\", m.path, m.flag, Platform::Windows),
                                Platform::Windows),
                  m.text);
    }
    sprache = 0;
}

// The starts of Linux and Mac OS X: a shell script records what arrived.
#ifndef _WIN32
class LaunchTest : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(makeDirectory(dir / "programme"));
        ASSERT_TRUE(setProgramDirectory(dir.path() + "/"));
    }
    void TearDown() override {
        setProgramDirectory("");
        sprache = 0;
    }
    TempDir dir;
};

TEST_F(LaunchTest, EveryCharacterReachesTheScriptAsOneArgument) {
    writeRecordingStub(dir / "programme/speoline-linux.sh", dir / "args");
    const std::string path =
        dir.path() + "/a b/\"quoted\" $HOME & 'single' \\back;|`x` H\xc3\xb6hle *";
    sprache = 1;
    startDrawingProgram(path);
    EXPECT_EQ(waitForFile(dir / "args"), "2\n[" + path + "]\n[english]\n");
}

TEST_F(LaunchTest, TheStartIsNotWaitedForAndLeavesNoZombie) {
    // The script finishes only after the test has seen startDetached return.
    writeFile(dir / "wait.sh",
              "#!/bin/sh\nn=0\nwhile [ ! -e \"$1/go\" ] && [ $n -lt 1000 ]; do sleep 0.01; "
              "n=$((n+1)); done\n[ -e \"$1/go\" ] && echo released > \"$1/done\"\n");
    ::chmod((dir / "wait.sh").c_str(), 0755);
    ASSERT_TRUE(startDetached({dir / "wait.sh", dir.path()}));
    // The intermediate child is reaped already and the script is not our child.
    errno = 0;
    EXPECT_EQ(::waitpid(-1, nullptr, WNOHANG), -1);
    EXPECT_EQ(errno, ECHILD);
    writeFile(dir / "go", "");
    EXPECT_EQ(waitForFile(dir / "done"), "released\n");
}

TEST_F(LaunchTest, AMissingOrNonExecutableScriptStartsNothing) {
    EXPECT_FALSE(startDetached({dir / "programme/speoline-linux.sh", "x", "deutsch"}));
    startDrawingProgram("x");  // must simply return
    writeFile(dir / "programme/speoline-linux.sh", "#!/bin/sh\ntouch ran\n");
    EXPECT_FALSE(startDetached({dir / "programme/speoline-linux.sh", "x", "deutsch"}));
    EXPECT_FALSE(startDetached({}));
    errno = 0;
    EXPECT_EQ(::waitpid(-1, nullptr, WNOHANG), -1);
}

TEST_F(LaunchTest, RestartWithAnEmptyProgramDirectoryFindsTheProgramInPath) {
    writeRecordingStub(dir / "speolineLINUX", dir / "restarted");
    const char* oldPath = std::getenv("PATH");
    const std::string saved = oldPath ? oldPath : "";
    ::setenv("PATH", (dir.path() + ":" + saved).c_str(), 1);
    setProgramDirectory("");
    restartProgram();
    ::setenv("PATH", saved.c_str(), 1);
    EXPECT_EQ(waitForFile(dir / "restarted"), "0\n");
}

TEST_F(LaunchTest, RestartStartsTheLinuxProgramNameWithoutArguments) {
    writeRecordingStub(dir / "speolineLINUX", dir / "restarted");
    restartProgram();
    EXPECT_EQ(waitForFile(dir / "restarted"), "0\n");
}
#endif
