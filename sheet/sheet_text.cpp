// Loading, templates and character sets of the survey sheet in the editor.
#include "sheet/sheet_text.h"

#include <cstdlib>
#include <cstring>

#include "app/language.h"
#include "app/utf8_text.h"
#include "survey3d/ascii_fold.h"

namespace {

// A byte that is no part of a valid UTF-8 sequence: the German letters of the DOS code pages 437
// and 850, and 0x02, which old sheets use as a line end; every other byte is its Latin-1
// character.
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

// Appends the character that starts at `p` (`n` bytes available, the first beyond ASCII) as
// UTF-8: a valid sequence as it stands, any other byte as mapDosByte reads it. Returns the number
// of bytes it took.
size_t appendBeyondAscii(std::string& text, const unsigned char* p, size_t n) {
    const size_t length = utf8SequenceLength(p, n);
    if (length == 0) {
        appendUtf8(text, mapDosByte(p[0]));
        return 1;
    }
    text.append(reinterpret_cast<const char*>(p), length);
    return length;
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

}  // namespace

std::string loadSheetText(std::FILE* file) {
    std::string bytes;
    char buffer[1 << 16];
    size_t got;
    while ((got = std::fread(buffer, 1, sizeof buffer, file)) > 0) bytes.append(buffer, got);

    const unsigned char* p = reinterpret_cast<const unsigned char*>(bytes.data());
    const size_t n = bytes.size();
    std::string text;
    text.reserve(n + n / 8);
    for (size_t i = 0; i < n;) {
        const unsigned char b = p[i];
        if (b >= 0x80) {
            i += appendBeyondAscii(text, p + i, n - i);
            continue;
        }
        ++i;
        // A zero byte carries no text; ending the load there would make the next save drop
        // everything after it, so it is passed over and the rest of the sheet comes in.
        if (b == 0) continue;
        const unsigned char ch = mapDosByte(b);
        if (ch == '\r' || ch == '\n') {
            text += '\n';
            // Only the other line-end byte joins this line end; a second one of the same kind
            // ends a blank line of its own.
            const unsigned char other = ch == '\r' ? '\n' : '\r';
            if (i < n && p[i] == other) ++i;
            continue;
        }
        text += static_cast<char>(ch);
    }
    return text;
}

std::string asSheetText(const std::string& bytes) {
    const unsigned char* p = reinterpret_cast<const unsigned char*>(bytes.data());
    const size_t n = bytes.size();
    std::string text;
    text.reserve(n + n / 8);
    for (size_t i = 0; i < n;) {
        if (p[i] < 0x80) {
            text += static_cast<char>(p[i++]);
        } else {
            i += appendBeyondAscii(text, p + i, n - i);
        }
    }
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

EncodedSheet encodeSheetText(const std::string& text, SheetCharset charset, Platform platform) {
    const char* lineEnd = textLineEnd(platform);
    const unsigned char* p = reinterpret_cast<const unsigned char*>(text.data());
    const size_t n = text.size();
    EncodedSheet out;
    out.bytes.reserve(n + n / 8);
    size_t line = 1;
    for (size_t i = 0; i < n;) {
        size_t length = utf8SequenceLength(p + i, n - i);
        const unsigned long c = length == 0 ? p[i] : utf8CodePoint(p + i, length);
        if (length == 0) length = 1;
        if (c == '\n') {
            out.bytes += lineEnd;
            ++line;
        } else if (charset == SheetCharset::Utf8) {
            appendUtf8(out.bytes, c);
        } else if (c < 0x100) {
            out.bytes += static_cast<char>(c);
        } else {
            if (out.unheld++ == 0) {
                out.firstUnheldLine = line;
                out.firstUnheld = text.substr(i, length);
            }
            out.bytes.append(text, i, length);
        }
        i += length;
    }
    return out;
}

std::string unheldCharactersMessage(const EncodedSheet& encoded) {
    const std::string count = std::to_string(encoded.unheld);
    const std::string line = std::to_string(encoded.firstUnheldLine);
    if (sprache == 1) {
        return "The survey sheet was saved in Latin-1, which can not hold " + count +
               " of its characters (the first: \"" + encoded.firstUnheld + "\" in line " + line +
               ").\n\nThey were written in UTF-8, so the editor reads them back unchanged; other "
               "programs may show them differently.";
    }
    return "Das Messblatt wurde in Latin-1 gespeichert, das " + count +
           " seiner Zeichen nicht darstellen kann (das erste: \"" + encoded.firstUnheld +
           "\" in Zeile " + line +
           ").\n\nSie wurden in UTF-8 geschrieben, so liest der Editor sie unveraendert zurueck; "
           "andere Programme zeigen sie vielleicht anders an.";
}
