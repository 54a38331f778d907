// Telling UTF-8 characters from stray bytes.
#include "app/utf8_text.h"

#include <gtest/gtest.h>

#include <string>

namespace {

// The string's bytes go in as unsigned char with their full size, so the result is the length of
// the sequence at its start; an empty string passes a size of zero.
size_t lengthAt(const std::string& s) {
    return utf8SequenceLength(reinterpret_cast<const unsigned char*>(s.data()), s.size());
}

// Each case pairs bytes with the length expected at their start, and 0 marks bytes that begin no
// well-formed character: overlongs such as C0 80, surrogates from ED A0, values past 10FFFF such
// as F4 90, a cut or broken tail, or a lone lead or continuation byte.
TEST(Utf8, SequenceLengthFollowsTheWellFormedTable) {
    const struct {
        std::string bytes;
        size_t length;
    } cases[] = {
        {"A", 1},
        {"\xC2\x80", 2},         {"\xDF\xBF", 2},
        {"\xC1\xBF", 0},         {"\xC0\x80", 0},  // overlong
        {"\xE0\xA0\x80", 3},     {"\xE0\x9F\xBF", 0},
        {"\xED\x9F\xBF", 3},     {"\xED\xA0\x80", 0},  // surrogate
        {"\xEF\xBF\xBF", 3},     {"\xE2\x82", 0},  {"\xE2\x82\x41", 0},
        {"\xF0\x90\x80\x80", 4}, {"\xF0\x8F\xBF\xBF", 0},
        {"\xF4\x8F\xBF\xBF", 4}, {"\xF4\x90\x80\x80", 0}, {"\xF5\x80\x80\x80", 0},
        {"\x80", 0},             {"\xBF", 0},      {"\xFF", 0},
        {"", 0},
    };
    for (const auto& c : cases) {
        // Several cases share a length, so the bytes themselves are printed to tell a failing case
        // apart.
        EXPECT_EQ(lengthAt(c.bytes), c.length) << testing::PrintToString(c.bytes);
    }
}

TEST(Utf8, CodePointsAndBack) {
    // These are the first and last code points of each encoded length from one to four bytes, plus
    // 20AC.
    for (unsigned long c : {0x41ul, 0x80ul, 0x7FFul, 0x800ul, 0x20ACul, 0xFFFFul, 0x10000ul,
                            0x10FFFFul}) {
        std::string s;
        appendUtf8(s, c);
        const size_t length = lengthAt(s);
        // ASSERT rather than EXPECT, because the decode below is given this length and only means
        // something when it covers the whole encoding.
        ASSERT_EQ(length, s.size()) << c;
        EXPECT_EQ(utf8CodePoint(reinterpret_cast<const unsigned char*>(s.data()), length), c);
    }
}

// One stray byte changes its own character, never how the rest is read.
TEST(Utf8, StrayBytesBecomeTheirLatin1Letters) {
    EXPECT_EQ(utf8OrLatin1("H\xC3\xB6hle \xE2\x82\xAC"), "H\xC3\xB6hle \xE2\x82\xAC");
    // The lone C4 before the newline and the FC become their Latin-1 letters as two bytes each (C3
    // 84, C3 BC), while the newline and the well-formed ö around them stay unchanged.
    EXPECT_EQ(utf8OrLatin1("H\xC3\xB6hle \xC4\nM\xFC"), "H\xC3\xB6hle \xC3\x84\nM\xC3\xBC");
    EXPECT_EQ(utf8OrLatin1(""), "");
}

TEST(Utf8, FirstCharactersNeverCutACharacter) {
    // Counts are characters, not bytes: two of three 2-byte characters take 4 bytes, a 4-byte
    // character counts as one, stray FF and FE count one each and are kept, and a count past the
    // end returns the whole text.
    EXPECT_EQ(firstCharacters("\xC4\x9B\xC4\x9B\xC4\x9B", 2), "\xC4\x9B\xC4\x9B");
    EXPECT_EQ(firstCharacters("a\xF0\x90\x8D\x88z", 2), "a\xF0\x90\x8D\x88");
    EXPECT_EQ(firstCharacters("\xFF\xFE" "ab", 3), "\xFF\xFE" "a");
    EXPECT_EQ(firstCharacters("ab", 5), "ab");
}

}  // namespace
