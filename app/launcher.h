// Starting outside programs in the background: the drawing program's launch script on a path,
// and a new instance of the program after a language change. No shell ever parses an argument.
#pragma once

#include <string>
#include <vector>

#include "app/platform.h"

// The launch script of a build under the program directory `dir` (with its trailing separator).
std::string launchScriptPath(const std::string& dir, Platform p);

// The program a language change starts, under the program directory.
std::string restartProgramPath(const std::string& dir, Platform p);

// "english" for flag 1, "deutsch" for every other value.
const char* languageWord(int flag);

// The argument vector of a launch: script, path, language word.
std::vector<std::string> launchArguments(const std::string& dir, const std::string& path,
                                         int flag, Platform p);

// The command line of a start on Windows, which hands a program one string: every argument as
// the C runtime of the started program splits it back, and as the command interpreter of a .bat
// script leaves it. An argument is put in double quotes unless it is made of letters, digits,
// bytes beyond ASCII and "\ / : . _ - + @ ~" alone; a double quote inside is escaped with a
// backslash, and backslashes are doubled where they stand before a double quote.
std::string windowsCommandLine(const std::vector<std::string>& argv);

// Starts argv[0] with these arguments, not waited for, detached so that it outlives the
// program and leaves no zombie behind. A name without a separator is looked up as a command
// interpreter would (PATH; on Windows also the program's own folder and the working directory);
// any other is taken as it stands (relative to the working directory when relative). On Windows
// the arguments go as windowsCommandLine, and a .bat script runs in the command interpreter,
// which knows no escaped double quote: a script is not started on an argument that holds one.
// False when the program could not be started (nothing to report to the user: callers go on).
bool startDetached(const std::vector<std::string>& argv);

// The launch for the running build: konsolenfilename, sprache and kPlatform.
void startDrawingProgram(const std::string& path);
void restartProgram();
