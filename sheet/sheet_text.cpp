// Loading, templates and character sets of the survey sheet in the editor.
#include "sheet/sheet_text.h"

#include <cstdlib>
#include <cstring>

#include "survey3d/ascii_fold.h"

namespace {

// The German letters of the DOS code pages 437 and 850, and 0x02, which old sheets use as a
// line end; every other byte stands for itself.
unsigned char mapDosByte(unsigned char b) {
    switch (b) {
        case 0x81: return 0xFC;  // ü
        case 0x84: return 0xE4;  // ä
        case 0x8E: return 0xC4;  // Ä
        case 0x94: return 0xF6;  // ö
        case 0x99: return 0xD6;  // Ö
        case 0x9A: return 0xDC;  // Ü
        case 0xE1: return 0xDF;  // ß
        case 0x02: return '\r';
        default: return b;
    }
}

const char kTemplateEnglish[] =
    "Name: Samplecave\n"
    "Drawer: John Sampleson\n"
    "Location: Samplemountain\n"
    "K.Nr.: 1234/567\n"
    "\n"
    "PosFormat: UTM 32T \t# coordinate system e.g \"german grid\"\n"
    "Easting:  0728224\n"
    "Northing: 5202727\n"
    "Altitude: 2000\n"
    "\n"
    "#from\tto\tlength\tinclin.\tbearing\tcomment\n"
    "Command: equipment sunto\n"
    "1\t2\t3.33\t-44\t55\tplease do not use commas but decimal points (1.23)\n";

// "\xC3\xBC" is the ü of "Krüger" in UTF-8.
const char kTemplateGerman[] =
    "Name: Musterhoehle\n"
    "Zeichner: Hans Mustermann\n"
    "Lage: Westflanke Musterberg\n"
    "K.Nr.: 1234/567\n"
    "\n"
    "PosFormat: Gauss Kr\xC3\xBCger \t# Koodinatensystem z.B: \"UTM 32T\"\n"
    "Rechtswert: 4500000\n"
    "Hochwert:   5200000\n"
    "Hoehe: 2000\n"
    "\n"
    "#von\tnach\tLaenge\tNeigung\tRichtung\tKommentar\n"
    "Kommando: messung sunto\n"
    "1\t2\t3.33\t-44\t55\tBitte Dezimalpunkte statt Kommas (1.23)\n";

void appendUtf8(std::string& out, unsigned long c) {
    if (c < 0x80) {
        out += static_cast<char>(c);
    } else if (c < 0x800) {
        out += static_cast<char>(0xC0 | (c >> 6));
        out += static_cast<char>(0x80 | (c & 0x3F));
    } else if (c < 0x10000) {
        if (c >= 0xD800 && c <= 0xDFFF) {  // a lone surrogate has no UTF-8 form
            out += '?';
            return;
        }
        out += static_cast<char>(0xE0 | (c >> 12));
        out += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (c & 0x3F));
    } else if (c < 0x110000) {
        out += static_cast<char>(0xF0 | (c >> 18));
        out += static_cast<char>(0x80 | ((c >> 12) & 0x3F));
        out += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (c & 0x3F));
    } else {
        out += '?';
    }
}

}  // namespace

void loadSheet(std::FILE* file, const std::function<void(const std::string& piece)>& append) {
    std::string line;
    line.reserve(kLoadPiece + 1);
    for (;;) {
        const int c = std::getc(file);
        if (c == EOF) break;
        // A zero byte carries no text; ending the load there would make the next save drop
        // everything after it, so it is passed over and the rest of the sheet comes in.
        if (c == 0) continue;
        if (c == 0xC2) {
            // The UTF-8 form of the Latin-1 signs 0x80 to 0xBF (the degree sign, among them):
            // read as that sign, since a save in a UTF-8 locale writes it back in this form; as
            // two characters it would be written back doubled on every save.
            const int b = std::getc(file);
            if (b >= 0x80 && b <= 0xBF) {
                line += static_cast<char>(b);
            } else {
                if (b != EOF) std::ungetc(b, file);
                line += '\xC2';
            }
        } else if (c == 0xC3) {
            // The byte after 0xC3 is always taken, mapped by the UTF-8 rule and nothing else.
            const int b = std::getc(file);
            const unsigned char ch = b == EOF ? '?' : static_cast<unsigned char>(b + 0x40);
            if (ch == 0) {
                // 0xC3 0xC0 would give a zero character, which the text cannot hold: keep both.
                line += '\xC3';
                line += '\xC0';
            } else {
                line += static_cast<char>(ch);
            }
        } else {
            const unsigned char ch = mapDosByte(static_cast<unsigned char>(c));
            if (ch == '\r' || ch == '\n') {
                line += '\n';
                append(line);
                line.clear();
                // Only the other line-end byte joins this line end; a second one of the same kind
                // ends a blank line of its own.
                const int next = std::getc(file);
                const int other = ch == '\r' ? '\n' : '\r';
                if (next != other && next != EOF) std::ungetc(next, file);
                continue;
            }
            line += static_cast<char>(ch);
        }
        if (line.size() >= kLoadPiece) {
            append(line);
            line.clear();
        }
    }
    if (!line.empty()) append(line);
}

std::string loadSheetText(std::FILE* file) {
    std::string text;
    loadSheet(file, [&text](const std::string& piece) { text += piece; });
    return text;
}

std::string newSheetTemplate(Platform platform, int sprache) {
    const std::string text = sprache == 1 ? kTemplateEnglish : kTemplateGerman;
    if (platform != Platform::Windows) return text;
    std::string out;
    for (char c : text) {
        if (c == '\n') {
            out += "\r\n";
        } else {
            out += c;
        }
    }
    const std::string utf8Ue = "\xC3\xBC";
    const size_t at = out.find(utf8Ue);
    if (at != std::string::npos) out.replace(at, utf8Ue.size(), "\xFC");
    return out;
}

SheetCharset charsetFromLocaleNames(const char* lcAll, const char* lcCtype, const char* lang) {
    const char* name = nullptr;
    for (const char* candidate : {lcAll, lcCtype, lang}) {
        if (candidate != nullptr && candidate[0] != '\0') {
            name = candidate;
            break;
        }
    }
    if (name == nullptr) return SheetCharset::Latin1;
    const char* dot = std::strchr(name, '.');
    if (dot == nullptr) return SheetCharset::Latin1;
    std::string codeset(dot + 1);
    const size_t at = codeset.find('@');
    if (at != std::string::npos) codeset.erase(at);
    return equalsNoCase(codeset.c_str(), "utf-8") || equalsNoCase(codeset.c_str(), "utf8")
               ? SheetCharset::Utf8
               : SheetCharset::Latin1;
}

SheetCharset sheetCharset(Platform platform, const char* lcAll, const char* lcCtype,
                          const char* lang) {
    switch (platform) {
        case Platform::Windows: return SheetCharset::Latin1;
        case Platform::MacOSX: return SheetCharset::Utf8;
        case Platform::Linux: break;
    }
    return charsetFromLocaleNames(lcAll, lcCtype, lang);
}

std::string encodeSheetText(const std::wstring& text, SheetCharset charset, Platform platform) {
    const char* lineEnd = textLineEnd(platform);
    std::string out;
    out.reserve(text.size() + text.size() / 8);
    for (wchar_t wc : text) {
        const unsigned long c = static_cast<unsigned long>(wc);
        if (c == '\n') {
            out += lineEnd;
        } else if (charset == SheetCharset::Utf8) {
            appendUtf8(out, c);
        } else {
            out += c < 0x100 ? static_cast<char>(c) : '?';
        }
    }
    return out;
}
