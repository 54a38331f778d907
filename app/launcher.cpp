// The launcher: script, program and argument vector of each build; the start itself is in
// launcher_posix.cpp and launcher_windows.cpp.
#include "app/launcher.h"

#include <cstring>

#include "app/language.h"

std::string launchScriptPath(const std::string& dir, Platform p) {
    switch (p) {
        case Platform::Windows: return dir + "programme\\speoline-windows.bat";
        case Platform::MacOSX: return dir + "programme/speoline-apple.command";
        case Platform::Linux: break;
    }
    return dir + "programme/speoline-linux.sh";
}

std::string restartProgramPath(const std::string& dir, Platform p) {
    switch (p) {
        case Platform::Windows: return dir + "speolineWINDOWS.exe";
        case Platform::MacOSX: return dir + "speolineAPPLE.app/Contents/MacOS/speolineAPPLE";
        case Platform::Linux: break;
    }
    return dir + "speolineLINUX";
}

const char* languageWord(int flag) { return flag == 1 ? "english" : "deutsch"; }

std::vector<std::string> launchArguments(const std::string& dir, const std::string& path,
                                         int flag, Platform p) {
    return {launchScriptPath(dir, p), path, languageWord(flag)};
}

namespace {

// Characters that neither the C runtime nor the command interpreter, which runs a .bat script,
// treats specially outside quotes. Among the others, "&", "|", "<", ">" and "^" would end or
// redirect the interpreter's command, and "," ";" "=" would split the script's arguments.
bool plainOnWindows(const std::string& arg) {
    if (arg.empty()) return false;
    for (unsigned char c : arg) {
        const bool plain = (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') ||
                           (c >= '0' && c <= '9') || c >= 0x80 ||
                           (c != 0 && std::strchr("\\/:._-+@~", c) != nullptr);
        if (!plain) return false;
    }
    return true;
}

}  // namespace

std::string windowsCommandLine(const std::vector<std::string>& argv) {
    std::string line;
    for (const std::string& arg : argv) {
        if (!line.empty()) line += ' ';
        if (plainOnWindows(arg)) {
            line += arg;
            continue;
        }
        // Backslashes are plain characters except in front of a double quote, where each pair
        // stands for one backslash: those are doubled, and so is a run before the closing quote.
        line += '"';
        size_t backslashes = 0;
        for (char c : arg) {
            if (c == '\\') {
                ++backslashes;
                continue;
            }
            if (c == '"') backslashes = backslashes * 2 + 1;
            line.append(backslashes, '\\');
            backslashes = 0;
            line += c;
        }
        line.append(backslashes * 2, '\\');
        line += '"';
    }
    return line;
}

void startDrawingProgram(const std::string& path) {
    startDetached(launchArguments(konsolenfilename, path, sprache, kPlatform));
}

void restartProgram() { startDetached({restartProgramPath(konsolenfilename, kPlatform)}); }
