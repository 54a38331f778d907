// The globals of the language setting and the program directory, and the language file.
#include "app/language.h"

#include <cctype>
#include <climits>
#include <string>

#include "app/dialoge.h"
#include "app/file_replace.h"
#include "app/launcher.h"
#include "app/outside_file.h"
#include "app/platform.h"

char konsolenfilename[1000];
int sprache = 0;

namespace {

std::string languageFilePath() {
    return std::string(konsolenfilename) + "programme" + pathSeparator(kPlatform) + "sprache.txt";
}

}  // namespace

bool scanLanguageFlag(std::FILE* file, int& flag) {
    int c = std::fgetc(file);
    while (c != EOF && std::isspace(static_cast<unsigned char>(c))) c = std::fgetc(file);
    bool negative = false;
    if (c == '+' || c == '-') {
        negative = c == '-';
        c = std::fgetc(file);
    }
    if (c == EOF || !std::isdigit(static_cast<unsigned char>(c))) return false;
    // Accumulated as a negative number so that INT_MIN itself fits.
    long long value = 0;
    for (; c != EOF && std::isdigit(static_cast<unsigned char>(c)); c = std::fgetc(file)) {
        if (value > -static_cast<long long>(INT_MAX) - 1) value = value * 10 - (c - '0');
    }
    if (!negative) value = -value;
    if (value > INT_MAX) value = INT_MAX;
    if (value < INT_MIN) value = INT_MIN;
    flag = static_cast<int>(value);
    return true;
}

void readlanguage() {
    // Byte mode: a CR of a Windows line end is white space after the number.
    std::FILE* file = openOutsideFile(languageFilePath());
    if (!file) return;
    int flag = 0;
    if (scanLanguageFlag(file, flag)) sprache = flag;
    std::fclose(file);
}

bool writelanguage() {
    const std::string path = languageFilePath();
    // Replaced as a whole, so the new instance never reads a half-written file.
    if (!replaceFile(path, std::to_string(sprache) + textLineEnd(kPlatform))) {
        // Restarting now would come up in the old language: say why instead.
        dialoge().meldung(kMessageCaption,
                          sprachtext("The language can not be saved in ",
                                     "Die Sprache kann nicht gespeichert werden in ") +
                              path);
        return false;
    }
    restartProgram();
    return true;
}
