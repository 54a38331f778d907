// The program started by Windows from folders and on arguments beyond the ANSI code page: the
// start-up finds its program folder, its language file and cave folder, and the cave it is given.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include <windows.h>

#include "app/file_system.h"
#include "app/launcher.h"
#include "app/wide_path.h"
#include "tests/app/app_test_support.h"
#include "tests/support/temp_files.h"

namespace {

// Starts `argv` (argv[0] the program) as Explorer or a console would, and waits for it, at
// most a minute. False when it could not be started or did not end.
bool runToEnd(const std::vector<std::string>& argv) {
    std::wstring line = widePath(windowsCommandLine(argv));
    STARTUPINFOW startup{};
    startup.cb = sizeof startup;
    PROCESS_INFORMATION process{};
    if (!CreateProcessW(widePath(argv[0]).c_str(), line.data(), nullptr, nullptr, FALSE,
                        CREATE_NO_WINDOW, nullptr, nullptr, &startup, &process)) {
        return false;
    }
    const bool ended = WaitForSingleObject(process.hProcess, 60000) == WAIT_OBJECT_0;
    CloseHandle(process.hThread);
    CloseHandle(process.hProcess);
    return ended;
}

bool copyProgram(const char* from, const std::string& to) {
    std::error_code ec;
    return std::filesystem::copy_file(from, filesystemPath(to), ec);
}

// The program folder's name, the bytes a surveyor's system gives it, and the cave's name: CJK
// (no ANSI code page of the West holds it), a Polish letter (which code page 1252 turns into
// another one) and a German one, with a cave named with the euro sign (0x80 in code page 1252).
TEST(WindowsCommandLine, TheStartFindsItsFolderAndTheCaveWhateverTheirCharacters) {
    const std::string caveName = "Grotte \xe2\x82\xac";
    for (const char* folder : {"\xe6\xb4\x9e\xe7\xaa\x9f", "Jaskinia \xc5\x81" "azy",
                               "H\xc3\xb6hlen"}) {
        TempDir dir;
        const std::string programDir = dir.path() + "\\" + folder + "\\";
        const std::string drawing = programDir + "programme\\x.trovadex\\trovadex.exe";
        const std::string program = programDir + "speolineWINDOWS.exe";
        ASSERT_TRUE(makeDirectory(programDir));
        ASSERT_TRUE(makeDirectory(programDir + "programme"));
        ASSERT_TRUE(makeDirectory(programDir + "programme\\x.trovadex"));
        ASSERT_TRUE(copyProgram(SPEOLINE_PROGRAMME_DIR "/speoline-windows.bat",
                                programDir + "programme\\speoline-windows.bat"));
        ASSERT_TRUE(installRecorder(drawing));
        writeFile(programDir + "programme\\sprache.txt", "1\r\n");
        ASSERT_TRUE(makeDirectory(programDir + "caves-hoehlen"));
        const std::string cave = programDir + "caves-hoehlen\\" + caveName;
        ASSERT_TRUE(makeDirectory(cave));
        ASSERT_TRUE(copyProgram(SPEOLINE_RECORD_START, program));
        const std::string found = "directory [" + programDir + "]\nlanguage 1\ncaves [" +
                                  programDir + "caves-hoehlen\\]\n";

        ASSERT_TRUE(runToEnd({program, cave})) << folder;
        EXPECT_EQ(readFile(program + ".start"), found + "launch [" + cave + "] found\n")
            << folder;
        EXPECT_EQ(waitForFile(drawing + ".args"), "2\n[" + cave + "]\n[english]\n") << folder;

        ASSERT_TRUE(runToEnd({program, "--3d", cave})) << folder;
        EXPECT_EQ(readFile(program + ".start"), found + "3d [" + cave + "] found\n") << folder;
    }
}

}  // namespace
