// Help page addresses.
#include "app/help_address.h"

#include <cctype>

#include "app/file_system.h"
#include "app/language.h"

std::string helpPagePath(int flag) {
    return flag == 1 ? "programme/x.trovadex/hilfe-en.html" : "programme/x.trovadex/hilfe.html";
}

std::string newsPagePath(int flag) {
    return flag == 1 ? "programme/x.trovadex/neues-en.html" : "programme/x.trovadex/neues.html";
}

namespace {

// Whether `dir` is rooted. Elsewhere only a leading '/' counts. On Windows a leading backslash or
// slash counts, and so does a letter with a colon, as in "C:\speo\".
bool isAbsolute(const std::string& dir, Platform p) {
    if (p != Platform::Windows) return !dir.empty() && dir[0] == '/';
    if (!dir.empty() && (dir[0] == '\\' || dir[0] == '/')) return true;
    return dir.size() >= 2 && std::isalpha(static_cast<unsigned char>(dir[0])) && dir[1] == ':';
}

}  // namespace

std::string helpPageAddress(const std::string& programDir, const std::string& page, Platform p,
                            const std::string& workingDir) {
    std::string dir = programDir;
    if (!isAbsolute(dir, p)) {
        const char separator = p == Platform::Windows ? '\\' : '/';
        // Each leading "./" (on Windows also ".\") is dropped, so "././bin/" becomes "bin/" before
        // the working directory is put in front.
        while (dir.size() >= 2 && dir[0] == '.' && (dir[1] == '/' || dir[1] == separator))
            dir.erase(0, 2);
        std::string base = workingDir;
        // A separator is added only when the working directory lacks one. An empty working
        // directory adds nothing and leaves the directory relative.
        if (!base.empty() && base.back() != '/' && base.back() != separator) base += separator;
        dir = base + dir;
    }
    std::string address = "file:///" + dir + page;
    for (char& c : address) {
        if (c == '\\') c = '/';
    }
    return address;
}

std::string helpPageAddress(const std::string& page) {
    // The working directory is asked for only when the program directory is relative; otherwise it
    // would go unused.
    const std::string cwd = isAbsolute(konsolenfilename, kPlatform) ? "" : workingDirectory();
    return helpPageAddress(konsolenfilename, page, kPlatform, cwd);
}

const char* browserFailureMessage() {
    return sprachtext("Sorry, could not open default browser",
                      "Leider kein Standardbrowser gefunden");
}
