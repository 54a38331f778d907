// Starting a process on Windows: CreateProcessW on the command line that the started program's C
// runtime splits back into the same arguments; no console window, no handle of ours inherited,
// and the handles of the new process closed at once, so nothing waits for it.
#include "app/launcher.h"

#include <cctype>

#include <windows.h>

#include "app/wide_path.h"

namespace {

bool isScript(const std::string& program) {
    if (program.size() < 4) return false;
    std::string ending = program.substr(program.size() - 4);
    for (char& c : ending) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return ending == ".bat" || ending == ".cmd";
}

}  // namespace

bool startDetached(const std::vector<std::string>& argv) {
    if (argv.empty() || argv[0].empty()) return false;
    // The command interpreter knows no escaped double quote: one in an argument would end the
    // quotes early and hand the rest to the interpreter as commands. No Windows path holds one.
    if (isScript(argv[0])) {
        for (const std::string& arg : argv) {
            if (arg.find('"') != std::string::npos) return false;
        }
    }
    std::wstring commandLine = widePath(windowsCommandLine(argv));
    STARTUPINFOW startup{};
    startup.cb = sizeof startup;
    PROCESS_INFORMATION process{};
    // No application name: Windows takes the program from the command line and looks a bare
    // name up as the command interpreter would; a .bat runs in the command interpreter.
    if (!CreateProcessW(nullptr, commandLine.data(), nullptr, nullptr, FALSE,
                        CREATE_NO_WINDOW | CREATE_NEW_PROCESS_GROUP, nullptr, nullptr, &startup,
                        &process)) {
        return false;
    }
    CloseHandle(process.hThread);
    CloseHandle(process.hProcess);
    return true;
}
