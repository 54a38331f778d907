// The command line on Linux and Mac OS X: argv holds the bytes the caller gave.
#include "app/command_line.h"

std::vector<std::string> commandLineArguments(int argc, char** argv) {
    if (argv == nullptr || argc <= 0) return {};
    return std::vector<std::string>(argv, argv + argc);
}
