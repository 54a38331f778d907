// The Windows starts under Wine: the launch script through the command interpreter, a program
// through the C runtime's split, not waited for, and the restart of speolineWINDOWS.exe.
#include <gtest/gtest.h>

#include <chrono>
#include <cstdlib>

#include <windows.h>

#include "app/file_system.h"
#include "app/language.h"
#include "app/launcher.h"
#include "app/startup.h"
#include "app/wide_path.h"
#include "tests/app/app_test_support.h"
#include "tests/support/recording_dialoge.h"

namespace {

class WindowsLaunchTest : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(makeDirectory(dir / "programme"));
        // The program directory as Windows gives it: drive letter, backslashes, a blank.
        programDir = programDirectory(dir.path() + "\\speolineWINDOWS.exe", Platform::Windows);
        ASSERT_EQ(programDir, dir.path() + "\\");
        ASSERT_TRUE(setProgramDirectory(programDir));
    }
    void TearDown() override {
        setProgramDirectory("");
        sprache = 0;
    }
    TempDir dir;
    std::string programDir;
};

TEST_F(WindowsLaunchTest, TheScriptGetsThePathAndTheLanguageWordAsTwoArguments) {
    // %~dp0 is the script's folder, as the interpreter itself knows it (it reads the script's
    // own bytes in the OEM code page, which holds no name beyond it).
    writeFile(dir / "programme/speoline-windows.bat", "@\"%~dp0recorder.exe\" %*\r\n");
    ASSERT_TRUE(installRecorder(dir / "programme/recorder.exe"));
    const std::string caves = dir.path() + "\\caves-hoehlen\\";
    // Paths need not exist: the script only hands them on. Some hold no blank, so that nothing
    // but their own characters asks for quotes.
    for (const std::string& path :
         {caves + "Blue Hole & Co; a,b=c (1) ^x $HOME 'q' !", caves + "H\xc3\xb6hle \xe2\x88\x86",
          caves + "plain", std::string("D:\\Blue&Hole"), std::string("D:\\a,b;c=d"),
          std::string("D:\\x^y|z"), caves + "!PATH! !x ^! a^^b (x86) & ) ( <a>",
          std::string("D:\\!TEMP!"), caves + "\xe6\xb4\x9e\xe7\xaa\x9f \xe3\x81\x82",
          std::string("D:\\")}) {
        removeFile(dir / "programme/recorder.exe.args");
        sprache = 1;
        startDrawingProgram(path);
        EXPECT_EQ(waitForFile(dir / "programme/recorder.exe.args"),
                  "2\n[" + path + "]\n[english]\n");
    }
}

TEST_F(WindowsLaunchTest, AProgramGetsEveryArgumentAsItWas) {
    ASSERT_TRUE(installRecorder(dir / "p.exe"));
    const std::vector<std::string> argv = {
        dir / "p.exe", "", " ", "a\tb", "say \"hi\"", "D:\\my dir\\", "\\\\server\\share\\",
        "a\\\"b c", "&|<>^%$;'()", "H\xc3\xb6hle \xe2\x88\x86"};
    ASSERT_TRUE(startDetached(argv));
    std::string expected = std::to_string(argv.size() - 1) + "\n";
    for (size_t i = 1; i < argv.size(); ++i) expected += "[" + argv[i] + "]\n";
    EXPECT_EQ(waitForFile(dir / "p.exe.args"), expected);
}

TEST_F(WindowsLaunchTest, TheStartIsNotWaitedFor) {
    ASSERT_TRUE(installRecorder(dir / "p.exe"));
    writeFile(dir / "p.exe.hold", "");
    const auto start = std::chrono::steady_clock::now();
    ASSERT_TRUE(startDetached({dir / "p.exe", "x"}));
    EXPECT_LT(std::chrono::steady_clock::now() - start, std::chrono::seconds(5));
    EXPECT_FALSE(fileStatus(dir / "p.exe.args").exists);
    removeFile(dir / "p.exe.hold");
    EXPECT_EQ(waitForFile(dir / "p.exe.args"), "1\n[x]\n");
}

TEST_F(WindowsLaunchTest, AMissingScriptStartsNothing) {
    EXPECT_FALSE(startDetached(launchArguments(programDir, "x", 0, Platform::Windows)));
    startDrawingProgram("x");  // must simply return
    EXPECT_FALSE(startDetached({}));
}

// The interpreter expands "%NAME%" inside quotes as well (and Wine's once more where the script
// uses its argument); such a path is refused with a message and nothing is started.
TEST_F(WindowsLaunchTest, APathTheInterpreterWouldChangeIsRefusedWithAMessage) {
    writeFile(dir / "programme/speoline-windows.bat", "@\"%~dp0recorder.exe\" %*\r\n");
    ASSERT_TRUE(installRecorder(dir / "programme/recorder.exe"));
    for (const std::string& path :
         {std::string("D:\\caves\\%PATH%"), std::string("D:\\caves\\%CMDCMDLINE%"),
          std::string("D:\\100% (x)"), std::string("D:\\a\nb")}) {
        EXPECT_FALSE(startDetached(launchArguments(programDir, path, 0, Platform::Windows)))
            << path;
        ScopedRecordingDialoge ui;
        startDrawingProgram(path);
        ASSERT_EQ(ui.shown.size(), 1u) << path;
        EXPECT_EQ(ui.shown[0].caption, "Message");
        EXPECT_NE(ui.shown[0].text.find("\n" + path), std::string::npos) << ui.shown[0].text;
    }
    // The path that comes after them is the first that the script gets.
    startDrawingProgram("D:\\after");
    EXPECT_EQ(waitForFile(dir / "programme/recorder.exe.args"), "2\n[D:\\after]\n[deutsch]\n");
}

// The interpreter would take what follows a double quote as commands of its own.
TEST_F(WindowsLaunchTest, AScriptIsNotStartedOnAnArgumentWithADoubleQuote) {
    writeFile(dir / "programme/speoline-windows.bat", "@echo ran> \"%~dp0ran\"\r\n");
    EXPECT_FALSE(startDetached(
        launchArguments(programDir, "x\" & echo injected> \"" + (dir / "injected"), 0,
                        Platform::Windows)));
    Sleep(500);
    EXPECT_FALSE(fileStatus(dir / "injected").exists);
    EXPECT_FALSE(fileStatus(dir / "programme/ran").exists);
}

TEST_F(WindowsLaunchTest, RestartStartsTheWindowsProgramWithoutArguments) {
    ASSERT_TRUE(installRecorder(dir / "speolineWINDOWS.exe"));
    restartProgram();
    EXPECT_EQ(waitForFile(dir / "speolineWINDOWS.exe.args"), "0\n");
}

TEST_F(WindowsLaunchTest, RestartWithAnEmptyProgramDirectoryFindsTheProgramInPath) {
    ASSERT_TRUE(installRecorder(dir / "speolineWINDOWS.exe"));
    const DWORD size = GetEnvironmentVariableW(L"PATH", nullptr, 0);
    std::wstring saved(size, L'\0');
    saved.resize(GetEnvironmentVariableW(L"PATH", saved.data(), size));
    SetEnvironmentVariableW(L"PATH", (widePath(dir.path()) + L";" + saved).c_str());
    setProgramDirectory("");
    restartProgram();
    SetEnvironmentVariableW(L"PATH", saved.c_str());
    EXPECT_EQ(waitForFile(dir / "speolineWINDOWS.exe.args"), "0\n");
}

}  // namespace
