// Starting a process on Windows: CreateProcessW on the command line that the started program's C
// runtime splits back into the same arguments, or for a script the command interpreter on a
// line of its own; no console window, no handle of ours inherited, and the handles of the new
// process closed at once, so nothing waits for it.
#include "app/launcher.h"

#include <windows.h>

#include "app/wide_path.h"

namespace {

// The command interpreter of the system folder: the one that Windows itself runs a script in,
// not a cmd.exe that lies in the working directory or early in PATH.
std::wstring commandInterpreter() {
    wchar_t folder[MAX_PATH];
    const UINT n = GetSystemDirectoryW(folder, MAX_PATH);
    if (n == 0 || n >= MAX_PATH) return std::wstring();
    return std::wstring(folder, n) + L"\\cmd.exe";
}

bool hasSeparator(const std::string& path) {
    return path.find_first_of("\\/:") != std::string::npos;
}

}  // namespace

bool startDetached(const std::vector<std::string>& argv) {
    if (argv.empty() || argv[0].empty()) return false;
    std::wstring application;
    std::wstring commandLine;
    if (isWindowsScript(argv[0])) {
        for (const std::string& arg : argv) {
            if (characterScriptsCanNotGet(arg) != '\0') return false;
        }
        // The interpreter would start, find no script and end: no start either. A bare name is
        // looked up by the interpreter itself.
        if (hasSeparator(argv[0])) {
            const DWORD attributes = GetFileAttributesW(widePath(argv[0]).c_str());
            if (attributes == INVALID_FILE_ATTRIBUTES || (attributes & FILE_ATTRIBUTE_DIRECTORY)) {
                return false;
            }
        }
        application = commandInterpreter();
        if (application.empty()) return false;
        commandLine = widePath(windowsScriptCommandLine(argv));
    } else {
        commandLine = widePath(windowsCommandLine(argv));
    }
    STARTUPINFOW startup{};
    startup.cb = sizeof startup;
    PROCESS_INFORMATION process{};
    // Without an application name Windows takes the program from the command line and looks a
    // bare name up as the command interpreter would.
    if (!CreateProcessW(application.empty() ? nullptr : application.c_str(), commandLine.data(),
                        nullptr, nullptr, FALSE, CREATE_NO_WINDOW | CREATE_NEW_PROCESS_GROUP,
                        nullptr, nullptr, &startup, &process)) {
        return false;
    }
    CloseHandle(process.hThread);
    CloseHandle(process.hProcess);
    return true;
}
