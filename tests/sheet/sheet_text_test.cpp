// Loading a sheet into the editor, its templates, the character set of a save and the file write.
#include "sheet/sheet_text.h"

#include <gtest/gtest.h>

#include <sys/stat.h>

#include <string>
#include <vector>

#include "app/language.h"

#include "tests/support/temp_files.h"

namespace {

// Wraps the bytes in a stream through streamOf, loads it as the editor would, and closes it again.
std::string load(const std::string& bytes) {
    FILE* f = streamOf(bytes);
    std::string text = loadSheetText(f);
    std::fclose(f);
    return text;
}

// Raw file bytes, and the UTF-8 text the editor should show for them.
struct LoadCase {
    const char* name;
    std::string file;
    std::string text;
};

// gtest calls this to print a parameter, so a failure shows the case name instead of the struct's
// raw bytes.
void PrintTo(const LoadCase& c, std::ostream* os) { *os << c.name; }

class LoadTest : public testing::TestWithParam<LoadCase> {};

TEST_P(LoadTest, GivesTheTextOfTheControl) { EXPECT_EQ(load(GetParam().file), GetParam().text); }

// The text is UTF-8: "\xC3\xBC" is ü.
const LoadCase kLoadCases[] = {
    {"DosUmlauts", "\x81\x84\x8E\x94\x99\x9A\xE1",
     "\xC3\xBC\xC3\xA4\xC3\x84\xC3\xB6\xC3\x96\xC3\x9C\xC3\x9F"},
    {"DosWord", "M\x81hle", "M\xC3\xBChle"},
    {"Utf8Word", "M\xC3\xBChle", "M\xC3\xBChle"},
    {"Latin1Word", "M\xFChle", "M\xC3\xBChle"},
    {"Utf8Letters", "\xC3\xA4\xC3\x84\xC3\x9F\xC3\x80\xC3\xBF",
     "\xC3\xA4\xC3\x84\xC3\x9F\xC3\x80\xC3\xBF"},
    {"Latin1AcuteIsSharpS", "\xE1", "\xC3\x9F"},
    {"WindowsQuoteIsOUmlaut", "\x94", "\xC3\xB6"},
    {"Utf8DegreeIsOneCharacter", "12\xC2\xB0 N", "12\xC2\xB0 N"},
    // ě ł ő € ’ „ “ – and U+10348, two to four bytes each.
    {"Utf8BeyondLatin1",
     "\xC4\x9B \xC5\x82 \xC5\x91 \xE2\x82\xAC \xE2\x80\x99 \xE2\x80\x9E\xE2\x80\x9C \xE2\x80\x93 "
     "\xF0\x90\x8D\x88",
     "\xC4\x9B \xC5\x82 \xC5\x91 \xE2\x82\xAC \xE2\x80\x99 \xE2\x80\x9E\xE2\x80\x9C \xE2\x80\x93 "
     "\xF0\x90\x8D\x88"},
    {"DosByteInsideSequenceIsNoLetter", "Zako\xC5\x84" "czenie \xC4\x99 \xC5\x9A",
     "Zako\xC5\x84" "czenie \xC4\x99 \xC5\x9A"},
    {"E1LeadingASequence", "\xE1\xBA\x9E", "\xE1\xBA\x9E"},
    {"C2BeforeOtherByteIsLatin1", "\xC2" "A\xC2\n\xC2", "\xC3\x82" "A\xC3\x82\n\xC3\x82"},
    {"LeadByteAtEndIsLatin1", "ab\xC3", "ab\xC3\x83"},
    {"LeadByteBeforeLineFeedKeepsTheLineEnd", "a\xC3\nb", "a\xC3\x83\nb"},
    {"LeadByteBeforeZeroByte", std::string("a\xC3\0\xBC", 4), "a\xC3\x83\xC2\xBC"},
    {"LeadByteBeforeAscii", "\xC3\x41", "\xC3\x83" "A"},
    {"LeadByteBeforeLeadByte", "a\xC3\xC0z", "a\xC3\x83\xC3\x80z"},
    {"OverlongForm", "\xC0\xAF", "\xC3\x80\xC2\xAF"},
    {"Surrogate", "\xED\xA0\x80", "\xC3\xAD\xC2\xA0\xC2\x80"},
    {"BeyondU10FFFF", "\xF4\x90\x80\x80", "\xC3\xB4\xC2\x90\xC2\x80\xC2\x80"},
    {"SequenceCutByTheEnd", "\xE2\x82", "\xC3\xA2\xC2\x82"},
    {"SequenceCutByALineEnd", "\xE2\x82\n\xAC", "\xC3\xA2\xC2\x82\n\xC2\xAC"},
    {"Byte02EndsLine",
     "a\x02"
     "b",
     "a\nb"},
    {"Byte02LineFeedIsOneLineEnd", "a\x02\nb", "a\nb"},
    {"CrLf", "a\r\n\r\nb\r\n", "a\n\nb\n"},
    {"LfCr", "a\n\r\n\rb\n\r", "a\n\nb\n"},
    {"LfLfKeepsBlankLine", "a\n\nb\n", "a\n\nb\n"},
    {"CrCrKeepsBlankLine", "a\r\rb", "a\n\nb"},
    {"ManyLineFeeds", "a\n\n\n\nb", "a\n\n\n\nb"},
    {"LastLineWithoutLineEnd", "a\nlast", "a\nlast"},
    {"ZeroBytePassedOverAndNothingLost", std::string("one\ntw\0o\nthree\n\0\0", 17),
     "one\ntwo\nthree\n"},
    {"EmptyFile", "", ""},
    {"OtherBytesAsLatin1", "\x01\x7F\x80\xA0\xFE\t", "\x01\x7F\xC2\x80\xC2\xA0\xC3\xBE\t"},
};

// A valid UTF-8 sequence is kept. Some single bytes map to letters as DosUmlauts lists, but never
// inside a valid sequence. Any other byte becomes the Latin-1 character of the same value, and so
// does each byte of an overlong, surrogate, too-large or cut-off sequence. CR LF, LF CR, a lone CR
// and byte 02, alone or before LF, each end one line. Zero bytes are dropped, and a last line
// without a line end stays without one.
INSTANTIATE_TEST_SUITE_P(Bytes, LoadTest, testing::ValuesIn(kLoadCases),
                         [](const testing::TestParamInfo<LoadCase>& i) { return i.param.name; });

// A 2500-byte line is neither cut nor split into several lines.
TEST(Load, LongLineStaysOneLine) {
    const std::string longLine(2500, 'x');
    EXPECT_EQ(load(longLine + "\nend"), longLine + "\nend");
}

// A sheet in UTF-8 with line feeds, as a UTF-8 locale saves it, comes back byte for byte.
TEST(Load, Utf8SheetOpenedAndSavedStaysByteForByte) {
    // Each sheet is loaded and encoded back as UTF-8 with Linux line ends, and the bytes must
    // match. This covers a missing last line end and the same three bytes both at the very start
    // and at the very end.
    const std::string sheets[] = {
        "Name: Jeskyn\xC4\x9B pod Ko\xC5\x84sk\xC4\x85 \xC5\x82\xC4\x85k\xC4\x85\n"
        "Zeichner: \xE2\x80\x9E"
        "Franti\xC5\xA1"
        "ek\xE2\x80\x9C \xE2\x80\x93 Gy\xC5\x91z\xC5\x91\n"
        "1\t2\t3.33\t-44\t55\t\xE2\x80\x99s 5 \xE2\x82\xAC, 12\xC2\xB0, Fu\xC3\x9F\n\n",
        "A1 A2 1 2 3 \xF0\x9F\xA6\x87 \xE1\xBA\x9E\xEF\xBB\xBF",
        "\xEF\xBB\xBFName: x\n",
    };
    for (const std::string& bytes : sheets) {
        EXPECT_EQ(encodeSheetText(load(bytes), SheetCharset::Utf8, Platform::Linux).bytes, bytes);
    }
}

// Linux and macOS share the templates, and a language value other than 1, here 2, gives the German
// one.
TEST(Templates, AreByteExactForEachBuild) {
    const std::string english = newSheetTemplate(Platform::Linux, 1);
    const std::string german = newSheetTemplate(Platform::Linux, 0);
    EXPECT_EQ(english.size(), 324u);
    EXPECT_EQ(german.size(), 327u);
    EXPECT_EQ(newSheetTemplate(Platform::Linux, 2), german);
    EXPECT_EQ(newSheetTemplate(Platform::MacOSX, 1), english);
    EXPECT_NE(german.find("Gauss Kr\xC3\xBCger \t# Koodinatensystem z.B: \"UTM 32T\"\n"),
              std::string::npos);
    const std::string sample =
        "\n1\t2\t3.33\t-44\t55\tplease do not use commas but decimal points (1.23)\n";
    EXPECT_EQ(english.substr(english.size() - sample.size()), sample);
    // The English template holds 13 line feeds, the last of them closing the sample line.
    EXPECT_EQ(std::count(english.begin(), english.end(), '\n'), 13);

    // The Windows templates differ in their bytes: English is 13 bytes longer than on Linux, and
    // German stores its letter as one byte where Linux writes two.
    const std::string winEnglish = newSheetTemplate(Platform::Windows, 1);
    const std::string winGerman = newSheetTemplate(Platform::Windows, 0);
    EXPECT_EQ(winEnglish.size(), 337u);
    EXPECT_EQ(winGerman.size(), 339u);
    EXPECT_NE(winGerman.find("Kr\xFCger"), std::string::npos);
    // load must turn both byte forms into the same editor text.
    EXPECT_EQ(load(winGerman), load(german)) << "every build's template loads the same";
}

struct CharsetCase {
    const char* lcAll;
    const char* lcCtype;
    const char* lang;
    SheetCharset expected;
};

// The first of LC_ALL, LC_CTYPE and LANG that is set and not empty decides. A codeset written
// UTF-8 or utf8, with or without an @ modifier, gives Utf8; any other name gives Latin1, and so
// does no name at all. So "POSIX" in LC_ALL wins over two UTF-8 names.
TEST(Charset, FollowsTheFirstLocaleNameThatIsSet) {
    const CharsetCase cases[] = {
        {nullptr, nullptr, "de_DE.UTF-8", SheetCharset::Utf8},
        {nullptr, nullptr, "C.UTF-8", SheetCharset::Utf8},
        {nullptr, nullptr, "de_DE.utf8", SheetCharset::Utf8},
        {nullptr, nullptr, "de_DE.UTF-8@euro", SheetCharset::Utf8},
        {nullptr, nullptr, "C", SheetCharset::Latin1},
        {nullptr, nullptr, "de_DE", SheetCharset::Latin1},
        {nullptr, nullptr, nullptr, SheetCharset::Latin1},
        {"", "", "C.UTF-8", SheetCharset::Utf8},
        {"de_DE.ISO-8859-1", nullptr, "de_DE.UTF-8", SheetCharset::Latin1},
        {nullptr, "C.UTF-8", "C", SheetCharset::Utf8},
        {"POSIX", "C.UTF-8", "C.UTF-8", SheetCharset::Latin1},
    };
    for (const CharsetCase& c : cases) {
        EXPECT_EQ(charsetFromLocaleNames(c.lcAll, c.lcCtype, c.lang), c.expected)
            << (c.lcAll ? c.lcAll : "-") << " " << (c.lcCtype ? c.lcCtype : "-") << " "
            << (c.lang ? c.lang : "-");
    }
    // The platform comes first: Windows gives Latin1 even for a UTF-8 name and macOS gives Utf8
    // even for "C", while Linux follows the names.
    EXPECT_EQ(sheetCharset(Platform::Windows, nullptr, nullptr, "C.UTF-8"), SheetCharset::Latin1);
    EXPECT_EQ(sheetCharset(Platform::MacOSX, nullptr, nullptr, "C"), SheetCharset::Utf8);
    EXPECT_EQ(sheetCharset(Platform::Linux, nullptr, nullptr, "C.UTF-8"), SheetCharset::Utf8);
}

// Latin1 writes each character it can hold as a single byte and leaves the others in UTF-8, and
// Windows writes each "\n" as "\r\n". `unheld` counts the characters the charset could not hold, 0
// for UTF-8.
TEST(Encode, WritesCharsetAndLineEndsOfTheBuild) {
    const std::string text = "M\xC3\xBChle\n\xE2\x82\xAC x\n";
    EXPECT_EQ(encodeSheetText(text, SheetCharset::Utf8, Platform::Linux).bytes,
              "M\xC3\xBChle\n\xE2\x82\xAC x\n");
    EXPECT_EQ(encodeSheetText(text, SheetCharset::Utf8, Platform::Linux).unheld, 0u);
    EXPECT_EQ(encodeSheetText(text, SheetCharset::Latin1, Platform::Windows).bytes,
              "M\xFChle\r\n\xE2\x82\xAC x\r\n");
    EXPECT_EQ(encodeSheetText("", SheetCharset::Utf8, Platform::Linux).bytes, "");
    // A stray byte counts as its Latin-1 character.
    EXPECT_EQ(encodeSheetText("a\xFC", SheetCharset::Utf8, Platform::Linux).bytes, "a\xC3\xBC");
    EXPECT_EQ(encodeSheetText("a\xFC", SheetCharset::Latin1, Platform::Linux).bytes, "a\xFC");
}

// Latin-1 writes what it can hold; the rest goes out in UTF-8, counted, and loads back the same.
TEST(Encode, Latin1SaveKeepsEveryCharacterAndSaysWhichItCouldNotHold) {
    const std::string text =
        "Name: M\xC3\xBChle\n\nA B 1 2 3 Ko\xC5\x84sk\xC4\x85 \xE2\x80\x9Ex\xE2\x80\x9C\nlast";
    const EncodedSheet out = encodeSheetText(text, SheetCharset::Latin1, Platform::Linux);
    EXPECT_EQ(out.bytes,
              "Name: M\xFChle\n\nA B 1 2 3 Ko\xC5\x84sk\xC4\x85 \xE2\x80\x9Ex\xE2\x80\x9C\nlast");
    EXPECT_EQ(out.unheld, 4u);
    EXPECT_EQ(out.firstUnheldLine, 3u);
    EXPECT_EQ(out.firstUnheld, "\xC5\x84");
    // Loading reads the single Latin-1 byte and the kept UTF-8 sequences back into the original
    // text.
    EXPECT_EQ(load(out.bytes), text);

    // The message follows the global `sprache`: 1 gives English and 0 German.
    sprache = 1;
    EXPECT_EQ(unheldCharactersMessage(out),
              "The survey sheet was saved in Latin-1, which can not hold 4 of its characters (the "
              "first: \"\xC5\x84\" in line 3).\n\nThey were written in UTF-8, so the editor reads "
              "them back unchanged; other programs may show them differently.");
    sprache = 0;
    EXPECT_EQ(unheldCharactersMessage(out),
              "Das Messblatt wurde in Latin-1 gespeichert, das 4 seiner Zeichen nicht darstellen "
              "kann (das erste: \"\xC5\x84\" in Zeile 3).\n\nSie wurden in UTF-8 geschrieben, so "
              "liest der Editor sie unveraendert zurueck; andere Programme zeigen sie vielleicht "
              "anders an.");
}

// Umlauts saved as UTF-8 or as Latin-1 load back to the same text, blank line included.
TEST(Encode, SavedUmlautsLoadBackInEveryCharset) {
    const std::string text =
        "\xC3\xA4\xC3\xB6\xC3\xBC\xC3\x84\xC3\x96\xC3\x9C\xC3\x9F\n\nend";
    for (SheetCharset cs : {SheetCharset::Utf8, SheetCharset::Latin1}) {
        EXPECT_EQ(load(encodeSheetText(text, cs, Platform::Linux).bytes), text);
    }
}

}  // namespace
