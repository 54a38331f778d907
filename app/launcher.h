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
// the C runtime of the started program splits it back. An argument is put in double quotes
// unless it is made of letters, digits, bytes beyond ASCII and "\ / : . _ - + @ ~" alone, so
// that inside a script the command interpreter finds no character outside quotes that it would
// act on; a double quote inside is escaped with a backslash, and backslashes are doubled where
// they stand before a double quote.
std::string windowsCommandLine(const std::vector<std::string>& argv);

// Whether Windows runs `program` in its command interpreter: a .bat or .cmd file, in any case.
bool isWindowsScript(const std::string& program);

// The first character of `arg` that reaches no script of the command interpreter unchanged,
// however it is quoted, or 0 when there is none: '"' (the interpreter knows no escaped double
// quote; one would end the quotes early and hand the rest to it as commands), '%' (it expands
// "%NAME%" inside quotes too, and Wine's interpreter once more where the script uses its
// argument, so that no escape holds in both), CR and LF (they end the command).
char characterScriptsCanNotGet(const std::string& arg);

// The command interpreter's own command line for running the script argv[0] on the other
// arguments: no AutoRun commands of the registry (/d), command extensions on (/e:on), delayed
// expansion off (/v:off, which the registry may switch on: "!" stays a character), and after
// /s /c, in one pair of quotes that /s alone takes away, the script in quotes of its own and
// the arguments as windowsCommandLine gives them.
std::string windowsScriptCommandLine(const std::vector<std::string>& argv);

// Why the launch `argv` can not be started on platform `p`, for the user in the language of the
// flag, or "" when it can: on Windows an argument of the launch script that holds a character
// of characterScriptsCanNotGet.
std::string launchRefusal(const std::vector<std::string>& argv, Platform p);

// Starts argv[0] with these arguments, not waited for, detached so that it outlives the
// program and leaves no zombie behind. A name without a separator is looked up as a command
// interpreter would (PATH; on Windows also the program's own folder and the working directory);
// any other is taken as it stands (relative to the working directory when relative). On Windows
// a program gets its arguments as windowsCommandLine, and a .bat or .cmd script runs in the
// command interpreter of the system folder on windowsScriptCommandLine; it is not started on
// an argument with a character of characterScriptsCanNotGet, nor when it is not there.
// False when the program could not be started (nothing to report to the user: callers go on).
bool startDetached(const std::vector<std::string>& argv);

// The launch for the running build: konsolenfilename, sprache and kPlatform. A launch that
// launchRefusal refuses is not started; the user is told through dialoge().
void startDrawingProgram(const std::string& path);
void restartProgram();
