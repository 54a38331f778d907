// The launcher: script, program and argument vector of each build; the start itself is in
// launcher_posix.cpp and launcher_windows.cpp.
#include "app/launcher.h"

#include <cctype>
#include <cstring>

#include "app/dialoge.h"
#include "app/language.h"

// Linux, and any value that matches no case, leaves the switch and gets the shell script. Each
// path is appended to `dir` as it stands, so `dir` needs its trailing separator.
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

// With dir "/home/u/speoline/", path "/caves/a" and flag 1 on Linux, the result is
// {"/home/u/speoline/programme/speoline-linux.sh", "/caves/a", "english"}.
std::vector<std::string> launchArguments(const std::string& dir, const std::string& path,
                                         int flag, Platform p) {
    return {launchScriptPath(dir, p), path, languageWord(flag)};
}

namespace {

// Characters that neither the C runtime nor the command interpreter, which runs a .bat script,
// treats specially outside quotes. Among the others, "&", "|", "<", ">" and "^" would end or
// redirect the interpreter's command, and "," ";" "=" would split the script's arguments.
bool plainOnWindows(const std::string& arg) {
    // An empty argument is never plain: only in quotes, as "", does it survive as an argument of
    // its own.
    if (arg.empty()) return false;
    for (unsigned char c : arg) {
        // The c != 0 test is needed because strchr also finds the terminating zero, which would
        // otherwise count a zero byte as plain.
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
        // Backslashes are counted and held back until the next character shows whether they stand
        // before a quote.
        size_t backslashes = 0;
        for (char c : arg) {
            if (c == '\\') {
                ++backslashes;
                continue;
            }
            // n backslashes before a quote become 2n+1: 2n for themselves and one to escape the
            // quote, so `a\"b` is written `a\\\"b`.
            if (c == '"') backslashes = backslashes * 2 + 1;
            line.append(backslashes, '\\');
            backslashes = 0;
            line += c;
        }
        // A run at the end stands before the closing quote and is doubled: `my dir\` becomes `"my
        // dir\\"`.
        line.append(backslashes * 2, '\\');
        line += '"';
    }
    return line;
}

// Case is ignored, so "RUN.BAT" counts; names shorter than four characters never do.
bool isWindowsScript(const std::string& program) {
    if (program.size() < 4) return false;
    std::string ending = program.substr(program.size() - 4);
    for (char& c : ending) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return ending == ".bat" || ending == ".cmd";
}

char characterScriptsCanNotGet(const std::string& arg) {
    const size_t at = arg.find_first_of("\"%\r\n");
    return at == std::string::npos ? '\0' : arg[at];
}

std::string windowsScriptCommandLine(const std::vector<std::string>& argv) {
    // For {"C:\p\s.bat", "x y"} the line is `cmd.exe /d /e:on /v:off /s /c ""C:\p\s.bat" "x y""`.
    // The /s switch removes the outer pair of quotes. The script path is quoted as it stands, not
    // through windowsCommandLine, and argv.at(0) throws std::out_of_range on an empty vector.
    std::string line = "cmd.exe /d /e:on /v:off /s /c \"\"" + argv.at(0) + "\"";
    const std::string arguments =
        windowsCommandLine(std::vector<std::string>(argv.begin() + 1, argv.end()));
    if (!arguments.empty()) line += " " + arguments;
    return line + "\"";
}

std::string launchRefusal(const std::vector<std::string>& argv, Platform p) {
    // Nothing is refused outside Windows, or when argv[0] is no .bat or .cmd. Otherwise every
    // argument is checked, the script path included, and the first one that holds such a character
    // decides the message.
    if (p != Platform::Windows || argv.empty() || !isWindowsScript(argv[0])) return std::string();
    for (const std::string& arg : argv) {
        const char c = characterScriptsCanNotGet(arg);
        if (c == '\0') continue;
        const std::string what =
            c == '\r' || c == '\n'
                ? sprachtext("a line break", "einen Zeilenumbruch")
                : sprachtext("the character \"", "das Zeichen \"") + std::string(1, c) + "\"";
        return sprachtext("The drawing program can not be started: the launch script runs in "
                          "the command interpreter of Windows, which does not pass ",
                          "Das Zeichenprogramm kann nicht gestartet werden: das Startskript "
                          "laeuft im Befehlsinterpreter von Windows, und der gibt ") +
               what +
               sprachtext(" on unchanged. Path:\n", " nicht unveraendert weiter. Pfad:\n") + arg;
    }
    return std::string();
}

void startDrawingProgram(const std::string& path) {
    const std::vector<std::string> argv =
        launchArguments(konsolenfilename, path, sprache, kPlatform);
    // The refusal is checked before anything starts, so a refused launch only shows the message.
    const std::string refusal = launchRefusal(argv, kPlatform);
    if (!refusal.empty()) {
        dialoge().meldung(kMessageCaption, refusal);
        return;
    }
    // The result of startDetached is dropped, so a failed start shows nothing.
    startDetached(argv);
}

void restartProgram() { startDetached({restartProgramPath(konsolenfilename, kPlatform)}); }
