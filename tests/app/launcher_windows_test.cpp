// The Windows starts under Wine: the launch script through the command interpreter, a program
// through the C runtime's split, not waited for, and the restart of speolineWINDOWS.exe; and the
// launch script that the build lays out beside the Windows program.
#include <gtest/gtest.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>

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

// The launch script that the build lays out, in a program folder whose name holds what the
// command interpreter would act on outside quotes.
class WindowsLaunchScriptTest : public ::testing::Test {
protected:
    void SetUp() override {
        programDir = dir.path() + "\\Tools & Co (x86)\\";
        ASSERT_TRUE(makeDirectory(programDir));
        ASSERT_TRUE(makeDirectory(programDir + "programme"));
        ASSERT_TRUE(makeDirectory(programDir + "programme\\x.trovadex"));
        std::error_code ec;
        ASSERT_TRUE(std::filesystem::copy_file(
            SPEOLINE_PROGRAMME_DIR "/speoline-windows.bat",
            filesystemPath(programDir + "programme\\speoline-windows.bat"), ec))
            << ec.message();
        ASSERT_TRUE(setProgramDirectory(programDir));
    }
    void TearDown() override {
        setProgramDirectory("");
        sprache = 0;
    }
    std::string drawingProgram() const {
        return programDir + "programme\\x.trovadex\\trovadex.exe";
    }

    // Runs the launch script on the path as the launcher does, but waits for it (at most a
    // minute): its exit code, and in `errors` what it wrote to its standard error.
    DWORD runScript(const std::string& path, const char* language, std::string& errors) const {
        const std::string errorFile = dir.path() + "\\errors.txt";
        SECURITY_ATTRIBUTES inherited{sizeof inherited, nullptr, TRUE};
        HANDLE err = CreateFileW(widePath(errorFile).c_str(), GENERIC_WRITE,
                                 FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE,
                                 &inherited, CREATE_ALWAYS, 0, nullptr);
        HANDLE none = CreateFileW(L"NUL", GENERIC_READ | GENERIC_WRITE, 0, &inherited,
                                  OPEN_EXISTING, 0, nullptr);
        STARTUPINFOW startup{};
        startup.cb = sizeof startup;
        startup.dwFlags = STARTF_USESTDHANDLES;
        startup.hStdInput = none;
        startup.hStdOutput = none;
        startup.hStdError = err;
        wchar_t system[MAX_PATH];
        const UINT n = GetSystemDirectoryW(system, MAX_PATH);
        std::wstring line = widePath(windowsScriptCommandLine(
            {programDir + "programme\\speoline-windows.bat", path, language}));
        PROCESS_INFORMATION process{};
        DWORD status = 9999;
        if (CreateProcessW((std::wstring(system, n) + L"\\cmd.exe").c_str(), line.data(), nullptr,
                           nullptr, TRUE, CREATE_NO_WINDOW, nullptr, nullptr, &startup,
                           &process)) {
            if (WaitForSingleObject(process.hProcess, 60000) == WAIT_OBJECT_0) {
                GetExitCodeProcess(process.hProcess, &status);
            }
            CloseHandle(process.hThread);
            CloseHandle(process.hProcess);
        }
        CloseHandle(err);
        CloseHandle(none);
        errors = readFile(errorFile);
        return status;
    }

    TempDir dir;
    std::string programDir;
};

TEST_F(WindowsLaunchScriptTest, StartsTheDrawingProgramOnThePathAndTheLanguageWord) {
    ASSERT_TRUE(installRecorder(drawingProgram()));
    for (const std::string& path :
         {dir.path() + "\\caves-hoehlen\\Blue Hole & Co; (1) ^x !PATH! <a>|b",
          std::string("D:\\H\xc3\xb6hle \xe6\xb4\x9e\xe7\xaa\x9f"), std::string("D:\\")}) {
        for (int flag : {1, 0}) {
            removeFile(drawingProgram() + ".args");
            sprache = flag;
            startDrawingProgram(path);
            EXPECT_EQ(waitForFile(drawingProgram() + ".args"),
                      "2\n[" + path + "]\n[" + languageWord(flag) + "]\n");
        }
    }
}

// Its standard error is in the console's code page: the paths here are ASCII.
TEST_F(WindowsLaunchScriptTest, WithoutTheDrawingProgramItSaysSo) {
    const std::string path = "D:\\Blue Hole & Co (1) ^x";
    std::string errors;
    EXPECT_EQ(runScript(path, "english", errors), 1u);
    EXPECT_EQ(errors, "speoline: the drawing program trovadex is not installed\r\n(expected " +
                          drawingProgram() + "),\r\nso this can not be opened: \"" + path +
                          "\"\r\n");
    EXPECT_EQ(runScript("D:\\plain", "deutsch", errors), 1u);
    EXPECT_EQ(errors, "speoline: das Zeichenprogramm trovadex ist nicht installiert\r\n"
                      "(erwartet: " + drawingProgram() +
                          "),\r\ndaher kann dies nicht geoeffnet werden: D:\\plain\r\n");
}

}  // namespace
