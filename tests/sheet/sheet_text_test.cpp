// Loading a sheet into the editor, its templates, the character set of a save and the file write.
#include "sheet/sheet_text.h"

#include <gtest/gtest.h>

#include <sys/stat.h>

#include <string>
#include <vector>

#include "tests/support/temp_files.h"

namespace {

std::string load(const std::string& bytes) {
    FILE* f = streamOf(bytes);
    std::string text = loadSheetText(f);
    std::fclose(f);
    return text;
}

struct LoadCase {
    const char* name;
    std::string file;
    std::string text;
};

class LoadTest : public testing::TestWithParam<LoadCase> {};

TEST_P(LoadTest, GivesTheTextOfTheControl) { EXPECT_EQ(load(GetParam().file), GetParam().text); }

const LoadCase kLoadCases[] = {
    {"DosUmlauts", "\x81\x84\x8E\x94\x99\x9A\xE1", "\xFC\xE4\xC4\xF6\xD6\xDC\xDF"},
    {"DosWord", "M\x81hle", "M\xFChle"},
    {"Utf8Word", "M\xC3\xBChle", "M\xFChle"},
    {"Latin1Word", "M\xFChle", "M\xFChle"},
    {"Utf8Letters", "\xC3\xA4\xC3\x84\xC3\x9F\xC3\x80\xC3\xBF", "\xE4\xC4\xDF\xC0\xFF"},
    {"Latin1AcuteIsSharpS", "\xE1", "\xDF"},
    {"WindowsQuoteIsOUmlaut", "\x94", "\xF6"},
    {"Utf8DegreeIsOneCharacter", "12\xC2\xB0 N", "12\xB0 N"},
    {"C2BeforeOtherByteStays", "\xC2" "A\xC2\n\xC2", "\xC2" "A\xC2\n\xC2"},
    {"LeadByteAtEndIsQuestionMark", "ab\xC3", "ab?"},
    {"LeadByteEatsLineFeed", "a\xC3\nb", "aJb"},
    {"LeadByteBeforeZeroByte", std::string("a\xC3\0b", 4), "a@b"},
    {"LeadByteResultIsNotMappedAgain", "\xC3\x41", "\x81"},
    {"LeadByteBeforeC0KeepsBoth", "a\xC3\xC0z", "a\xC3\xC0z"},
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
    {"OtherBytesUnchanged", "\x01\x7F\x80\xA0\xFE\t", "\x01\x7F\x80\xA0\xFE\t"},
};

INSTANTIATE_TEST_SUITE_P(Bytes, LoadTest, testing::ValuesIn(kLoadCases),
                         [](const testing::TestParamInfo<LoadCase>& i) { return i.param.name; });

TEST(Load, LongLineArrivesInPiecesAndStaysOneLine) {
    const std::string longLine(2500, 'x');
    FILE* f = streamOf(longLine + "\nend");
    std::vector<std::string> pieces;
    loadSheet(f, [&](const std::string& p) { pieces.push_back(p); });
    std::fclose(f);
    std::string text;
    for (const std::string& p : pieces) {
        EXPECT_LE(p.size(), kLoadPiece + 1);
        text += p;
    }
    EXPECT_EQ(text, longLine + "\nend");
    EXPECT_EQ(pieces.size(), 4u);  // 998, 998, 504 + "\n", "end"
}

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
    EXPECT_EQ(std::count(english.begin(), english.end(), '\n'), 13);

    const std::string winEnglish = newSheetTemplate(Platform::Windows, 1);
    const std::string winGerman = newSheetTemplate(Platform::Windows, 0);
    EXPECT_EQ(winEnglish.size(), 337u);
    EXPECT_EQ(winGerman.size(), 339u);
    EXPECT_NE(winGerman.find("Kr\xFCger"), std::string::npos);
    EXPECT_EQ(load(winGerman), load(german)) << "every build's template loads the same";
}

struct CharsetCase {
    const char* lcAll;
    const char* lcCtype;
    const char* lang;
    SheetCharset expected;
};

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
    EXPECT_EQ(sheetCharset(Platform::Windows, nullptr, nullptr, "C.UTF-8"), SheetCharset::Latin1);
    EXPECT_EQ(sheetCharset(Platform::MacOSX, nullptr, nullptr, "C"), SheetCharset::Utf8);
    EXPECT_EQ(sheetCharset(Platform::Linux, nullptr, nullptr, "C.UTF-8"), SheetCharset::Utf8);
}

TEST(Encode, WritesCharsetAndLineEndsOfTheBuild) {
    const std::wstring text = L"M\u00FChle\n\u20AC x\n";
    EXPECT_EQ(encodeSheetText(text, SheetCharset::Utf8, Platform::Linux),
              "M\xC3\xBChle\n\xE2\x82\xAC x\n");
    EXPECT_EQ(encodeSheetText(text, SheetCharset::Latin1, Platform::Linux), "M\xFChle\n? x\n");
    EXPECT_EQ(encodeSheetText(text, SheetCharset::Latin1, Platform::Windows),
              "M\xFChle\r\n? x\r\n");
    EXPECT_EQ(encodeSheetText(L"", SheetCharset::Utf8, Platform::Linux), "");
}

TEST(Encode, SavedUmlautsLoadBackInEveryCharset) {
    const std::wstring text = L"\u00E4\u00F6\u00FC\u00C4\u00D6\u00DC\u00DF\n\nend";
    for (SheetCharset cs : {SheetCharset::Utf8, SheetCharset::Latin1}) {
        EXPECT_EQ(load(encodeSheetText(text, cs, Platform::Linux)),
                  "\xE4\xF6\xFC\xC4\xD6\xDC\xDF\n\nend");
    }
}

}  // namespace
