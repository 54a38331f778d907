// A Windows program for the start-up's tests: runs the program's start-up without the toolkit on
// its own command line (program directory, language file, command line, the drawing program's
// launch) and writes what it found, one item a line, into its own path followed by ".start".
#include <cstdio>
#include <string>

#include <windows.h>

#include "app/cave_folder.h"
#include "app/command_line.h"
#include "app/file_system.h"
#include "app/language.h"
#include "app/launcher.h"
#include "app/startup.h"
#include "app/wide_path.h"

int main(int argc, char** argv) {
    wchar_t self[MAX_PATH];
    const DWORD n = GetModuleFileNameW(nullptr, self, MAX_PATH);
    if (n == 0 || n == MAX_PATH) return 1;
    const std::wstring base(self, n);

    // As the program's start: no toolkit option is taken out on Windows.
    const StartupAction action = startFromCommandLine(commandLineArguments(argc, argv));

    std::string record = std::string("directory [") + konsolenfilename + "]\n";
    record += "language " + std::to_string(sprache) + "\n";
    record += "caves [" + chooserStartFolder(konsolenfilename) + "]\n";
    record += action.kind == StartupAction::ThreeDOnly             ? "3d ["
              : action.kind == StartupAction::LaunchThenMainWindow ? "launch ["
                                                                   : "main window [";
    record += action.argument + "] " + (isDirectory(action.argument) ? "found" : "missing") + "\n";
    if (action.kind == StartupAction::LaunchThenMainWindow) startDrawingProgram(action.argument);

    const std::wstring temp = base + L".start.tmp";
    std::FILE* f = _wfopen(temp.c_str(), L"wb");
    if (f == nullptr) return 1;
    std::fwrite(record.data(), 1, record.size(), f);
    if (std::fclose(f) != 0) return 1;
    return MoveFileExW(temp.c_str(), (base + L".start").c_str(), MOVEFILE_REPLACE_EXISTING) ? 0
                                                                                            : 1;
}
