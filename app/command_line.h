// The command line as start-up reads it: every word in the bytes of a path of this program.
#pragma once

#include <string>
#include <vector>

// The command-line words, the program's path first. On Windows the words of the wide command
// line (CommandLineToArgvW over GetCommandLineW) in UTF-8, as every path of the program is: argv
// holds them in the ANSI code page, which turns a character beyond it into "?" or into another
// one (a Polish "Ł" into "L", so that another folder of that name would be used). Elsewhere
// argv as given, byte for byte, the toolkit's own options included.
std::vector<std::string> commandLineArguments(int argc, char** argv);
