// The command line on Windows, from the wide command line that the program was started with.
#include "app/command_line.h"

#include <windows.h>
#include <shellapi.h>

#include "app/wide_path.h"

std::vector<std::string> commandLineArguments(int argc, char** argv) {
    int count = 0;
    wchar_t** words = CommandLineToArgvW(GetCommandLineW(), &count);
    if (words == nullptr) {
        if (argv == nullptr || argc <= 0) return {};
        return std::vector<std::string>(argv, argv + argc);
    }
    std::vector<std::string> args;
    args.reserve(static_cast<size_t>(count));
    for (int i = 0; i < count; ++i) args.push_back(utf8FromWide(words[i]));
    LocalFree(words);
    return args;
}
