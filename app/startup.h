// The rules of start-up that need no toolkit: the locale of numbers, the program directory of
// each build and what the command line asks for.
#pragma once

#include <string>
#include <vector>

#include "app/platform.h"

// Start-up's first step, after the toolkit has set the user's locale: every category goes back
// to the C locale, so every file is read and written with a decimal point (a German locale would
// write 1,50 and read 12.75 as 12). "C" is the one name that every C runtime takes: the Windows
// runtime knows no "POSIX". False, with a line on stderr, when the runtime refused it or still
// has another decimal point; the program goes on all the same.
bool setNumberLocale();

// The program directory from the program's own path (the first command-line word), with its
// trailing separator: everything up to the last separator ("\" on Windows, "/" elsewhere); on
// Mac OS X the folder that holds the application bundle, i.e. up to the fourth "/" from the
// end. Empty when there are too few separators.
std::string programDirectory(const std::string& programPath, Platform p);

// Stores the directory in konsolenfilename. A directory too long for it (999 characters) is
// not cut, which would name another folder: konsolenfilename is left empty, so every path is
// relative to the working directory, and false is returned.
bool setProgramDirectory(const std::string& dir);

struct StartupAction {
    enum Kind {
        MainWindow,             // no argument
        LaunchThenMainWindow,   // hand `argument` to the drawing program, then the main window
        ThreeDOnly,             // only the 3D window of the cave directory `argument`
    };
    Kind kind = MainWindow;
    std::string argument;
};

// args are the command-line words after the program's own path.
StartupAction startupAction(const std::vector<std::string>& args, Platform p);

// Start-up between the locale and the main window, the part that needs no toolkit: the program
// directory from words[0] into konsolenfilename, the language flag read, and what the other
// words ask for. `words` is the command line (commandLineArguments) without the toolkit's own
// options.
StartupAction startFromCommandLine(const std::vector<std::string>& words);
