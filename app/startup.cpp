// The locale of numbers, the program directory and the command-line rules of start-up.
#include "app/startup.h"

#include <clocale>
#include <cstdio>
#include <cstring>

#include "app/language.h"

// The decimal point is read even when setlocale failed, so the message on stderr names the one the
// runtime still uses.
bool setNumberLocale() {
    const bool set = std::setlocale(LC_ALL, "C") != nullptr;
    const char* point = std::localeconv()->decimal_point;
    if (set && std::strcmp(point, ".") == 0) return true;
    std::fprintf(stderr, "speoline: %s; numbers are read and written with \"%s\" as decimal "
                         "point\n",
                 set ? "the C locale has another decimal point" : "the C locale was refused",
                 point);
    return false;
}

// Example on Linux: "/usr/bin/speoline" makes one cut at the "/" at index 8 and gives "/usr/bin/";
// on Mac OS X "/Apps/X.app/Contents/MacOS/X" cuts at 26, 20, 11 and 5 and gives "/Apps/".
std::string programDirectory(const std::string& programPath, Platform p) {
    const char separator = pathSeparator(p);
    // speolineAPPLE.app/Contents/MacOS/speolineAPPLE: the bundle's folder lies three levels up.
    int cuts = p == Platform::MacOSX ? 4 : 1;
    std::string::size_type end = programPath.size();
    // The end > 0 test keeps end - 1 from wrapping round once a separator was found at index 0.
    while (cuts > 0 && end > 0) {
        // The search starts just before the last separator found, so each round finds the next one
        // to the left.
        const std::string::size_type pos = programPath.rfind(separator, end - 1);
        if (pos == std::string::npos) return std::string();
        end = pos;
        if (--cuts == 0) return programPath.substr(0, pos + 1);
    }
    // Reached for an empty path, or when a separator at index 0 came before all cuts were made.
    return std::string();
}

bool setProgramDirectory(const std::string& dir) {
    // The copy needs one more byte for its terminating zero, hence >=.
    if (dir.size() >= sizeof konsolenfilename) {
        konsolenfilename[0] = '\0';
        std::fprintf(stderr, "speoline: program directory longer than %zu characters, using the "
                             "working directory: %s\n",
                     sizeof konsolenfilename - 1, dir.c_str());
        return false;
    }
    std::memcpy(konsolenfilename, dir.c_str(), dir.size() + 1);
    return true;
}

StartupAction startupAction(const std::vector<std::string>& args, Platform p) {
    StartupAction action;
    // "--3d" counts only with exactly one word after it: a lone "--3d" falls to the next branch
    // and becomes the argument that is launched.
    if (args.size() == 2 && args[0] == "--3d") {
        action.kind = StartupAction::ThreeDOnly;
        action.argument = args[1];
    } else if (!args.empty() && !(p == Platform::MacOSX && args[0].empty())) {
        action.kind = StartupAction::LaunchThenMainWindow;
        action.argument = args[0];
    }
    return action;
}

StartupAction startFromCommandLine(const std::vector<std::string>& words) {
    // An empty command line gives an empty program directory, so konsolenfilename is emptied.
    setProgramDirectory(programDirectory(words.empty() ? "" : words[0], kPlatform));
    readlanguage();
    // begin() + 1 would step past an empty vector's end, so end() is used then and the argument
    // list is empty.
    return startupAction(std::vector<std::string>(words.empty() ? words.end() : words.begin() + 1,
                                                  words.end()),
                         kPlatform);
}
