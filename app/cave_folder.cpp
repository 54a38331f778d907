// Cave folder lookup and the creation of a new cave directory.
#include "app/cave_folder.h"

#include <cctype>
#include <cstring>

#include "app/file_system.h"
#include "app/language.h"
#include "app/main_window_rules.h"
#include "app/utf8_text.h"

namespace {

const char* const kCaveFolders[] = {"caves-hoehlen", "caves", "hoehlen"};

// A cave folder's name as the paths of this build join it: with its separator.
std::string caveFolder(const char* name) { return name + std::string(1, pathSeparator(kPlatform)); }

// The device that Windows makes of `name`: its part before the first dot, trailing blanks
// dropped, compared without case; "" when it names none.
std::string windowsDeviceName(const std::string& name) {
    std::string base = name.substr(0, name.find('.'));
    while (!base.empty() && base.back() == ' ') base.pop_back();
    std::string upper;
    for (char c : base) upper += static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
    for (const char* device : {"CON", "PRN", "AUX", "NUL", "CONIN$", "CONOUT$"}) {
        if (upper == device) return upper;
    }
    if (upper.size() < 4 || (upper.compare(0, 3, "COM") != 0 && upper.compare(0, 3, "LPT") != 0)) {
        return std::string();
    }
    const std::string number = upper.substr(3);
    const bool digit = number.size() == 1 && number[0] >= '0' && number[0] <= '9';
    // The superscripts one, two and three in UTF-8.
    const bool superscript = number == "\xc2\xb9" || number == "\xc2\xb2" || number == "\xc2\xb3";
    return digit || superscript ? upper : std::string();
}

// The length of `name` in the UTF-16 units of a Windows name: a character beyond U+FFFF takes
// two, a byte outside every valid UTF-8 sequence one (its Latin-1 character, see wide_path.h).
size_t utf16Length(const std::string& name) {
    const auto* p = reinterpret_cast<const unsigned char*>(name.data());
    size_t units = 0;
    for (size_t i = 0; i < name.size();) {
        const size_t n = utf8SequenceLength(p + i, name.size() - i);
        units += n == 4 ? 2 : 1;
        i += n == 0 ? 1 : n;
    }
    return units;
}

}  // namespace

std::string existingCaveFolder(const std::string& dir) {
    for (const char* folder : kCaveFolders) {
        if (isDirectory(dir + folder)) return caveFolder(folder);
    }
    return std::string();
}

std::string chooserStartFolder(const std::string& dir) { return dir + existingCaveFolder(dir); }

std::string caveNameRefusal(const std::string& name, Platform p) {
    const CaveNameRule rule = caveNameRule(p);
    for (unsigned char c : name) {
        if (rule.controlCharacters && c < 0x20) {
            return sprachtext("A cave name can not contain a control character (such as a tab): ",
                              "Ein Hoehlenname darf kein Steuerzeichen (etwa einen Tabulator) "
                              "enthalten: ") +
                   name;
        }
        if (c == 0 || std::strchr(rule.forbidden, c) == nullptr) continue;
        std::string why;
        if (c == '"') {
            // In quotes of its own it would read as three.
            why = sprachtext("A cave name can not contain a double quote (\")",
                             "Ein Hoehlenname darf kein doppeltes Anfuehrungszeichen (\") "
                             "enthalten");
        } else {
            why = sprachtext("A cave name can not contain \"", "Ein Hoehlenname darf kein \"");
            why += static_cast<char>(c);
            why += sprachtext("\"", "\" enthalten");
        }
        if (std::strlen(rule.forbidden) > 1) {
            std::string all;
            for (const char* f = rule.forbidden; *f != '\0'; ++f) {
                if (!all.empty()) all += ' ';
                all += *f;
            }
            why += sprachtext(" (Windows allows none of ", " (Windows erlaubt keines von ") + all +
                   sprachtext(" in a name)", " in einem Namen)");
        }
        return why + ": " + name;
    }
    if (rule.deviceNames) {
        const std::string device = windowsDeviceName(name);
        if (!device.empty()) {
            return "\"" + device +
                   sprachtext("\" is the name of a device on Windows and can not be a cave name, "
                              "with or without an extension: ",
                              "\" ist unter Windows der Name eines Geraets und kann kein "
                              "Hoehlenname sein, auch nicht mit einer Endung: ") +
                   name;
        }
    }
    if (rule.longestName > 0) {
        const size_t units = utf16Length(name);
        if (units > rule.longestName) {
            const std::string most = std::to_string(rule.longestName);
            return sprachtext("A cave name can have at most ",
                              "Ein Hoehlenname darf unter Windows hoechstens ") +
                   most +
                   sprachtext(" characters on Windows (counted in UTF-16 units); this one has ",
                              " Zeichen haben (in UTF-16-Einheiten gezaehlt); dieser hat ") +
                   std::to_string(units) + ": " + name;
        }
    }
    if (rule.trailingDotOrBlank && !name.empty() && (name.back() == '.' || name.back() == ' ')) {
        return sprachtext("A cave name can not end in a dot or a blank on Windows, which would "
                          "drop them: \"",
                          "Ein Hoehlenname darf unter Windows nicht auf einen Punkt oder ein "
                          "Leerzeichen enden, Windows liesse sie weg: \"") +
               name + "\"";
    }
    return std::string();
}

std::string createCaveDirectory(const std::string& dir, const std::string& name, Dialoge& ui) {
    // Such a name would make a directory elsewhere ("../x" beside the program), a device or one
    // of another name, or none at all.
    const std::string refusal = caveNameRefusal(name, kPlatform);
    if (!refusal.empty()) {
        ui.meldung(kMessageCaption, refusal);
        return std::string();
    }
    std::string folder = existingCaveFolder(dir);
    if (folder.empty()) {
        folder = caveFolder(kCaveFolders[0]);
        // A failure shows up as the failure of the cave directory itself, just below.
        makeDirectory(dir + folder);
    }
    const std::string path = dir + folder + name;
    if (!makeDirectory(path)) {
        const std::string reason = lastFailureText();
        ui.meldung(kMessageCaption,
                   std::string(sprachtext("Can not create the cave directory\n",
                                          "Der Hoehlenordner kann nicht angelegt werden\n")) +
                       path + "\n(" + reason + ")");
        return std::string();
    }
    return path;
}
