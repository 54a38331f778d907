// UTF-8 sequences after the table of well-formed byte sequences of the Unicode standard.
#include "app/utf8_text.h"

namespace {

// Continuation bytes are 0x80 to 0xBF, the only bytes whose top two bits are 10.
bool isContinuation(unsigned char b) { return (b & 0xC0) == 0x80; }

const unsigned char* bytesOf(const std::string& s) {
    return reinterpret_cast<const unsigned char*>(s.data());
}

}  // namespace

size_t utf8SequenceLength(const unsigned char* p, size_t n) {
    if (n == 0) return 0;
    const unsigned char b = p[0];
    if (b < 0x80) return 1;
    size_t length;
    // The range of the second byte is narrower after these leads: it excludes overlong forms
    // (E0, F0), the surrogates (ED) and values beyond U+10FFFF (F4).
    unsigned char low = 0x80, high = 0xBF;
    // C0 and C1 are excluded because they could only start overlong forms of ASCII; F5 to FF and a
    // continuation byte as a lead go to the final branch.
    if (b >= 0xC2 && b <= 0xDF) {
        length = 2;
    } else if (b >= 0xE0 && b <= 0xEF) {
        length = 3;
        if (b == 0xE0) low = 0xA0;
        if (b == 0xED) high = 0x9F;
    } else if (b >= 0xF0 && b <= 0xF4) {
        length = 4;
        if (b == 0xF0) low = 0x90;
        if (b == 0xF4) high = 0x8F;
    } else {
        return 0;
    }
    // n is tested first, so p[1] is only read when it exists. Example: E0 80 80 fails as 0x80 <
    // 0xA0, and ED A0 80 (a surrogate) fails as 0xA0 > 0x9F.
    if (n < length || p[1] < low || p[1] > high) return 0;
    // Starts at 2 because byte 1 was already checked against its narrower range.
    for (size_t i = 2; i < length; ++i) {
        if (!isContinuation(p[i])) return 0;
    }
    return length;
}

// Expects a length of 1 to 4 from utf8SequenceLength. Example: C3 9F gives (0xC3 & 0x1F) = 3, then
// (3 << 6) | 0x1F = 0xDF.
unsigned long utf8CodePoint(const unsigned char* p, size_t length) {
    static const unsigned char kLeadBits[5] = {0, 0x7F, 0x1F, 0x0F, 0x07};
    unsigned long c = p[0] & kLeadBits[length];
    for (size_t i = 1; i < length; ++i) c = (c << 6) | (p[i] & 0x3F);
    return c;
}

// Example: 0xDF takes the second branch and comes out as C3 9F.
void appendUtf8(std::string& out, unsigned long c) {
    if (c < 0x80) {
        out += static_cast<char>(c);
    } else if (c < 0x800) {
        out += static_cast<char>(0xC0 | (c >> 6));
        out += static_cast<char>(0x80 | (c & 0x3F));
    } else if (c < 0x10000) {
        out += static_cast<char>(0xE0 | (c >> 12));
        out += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (c & 0x3F));
    } else {
        out += static_cast<char>(0xF0 | (c >> 18));
        out += static_cast<char>(0x80 | ((c >> 12) & 0x3F));
        out += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (c & 0x3F));
    }
}

std::string utf8OrLatin1(const std::string& bytes) {
    const unsigned char* p = bytesOf(bytes);
    const size_t n = bytes.size();
    std::string out;
    out.reserve(n);
    for (size_t i = 0; i < n;) {
        const size_t length = utf8SequenceLength(p + i, n - i);
        if (length == 0) {
            // A stray byte becomes the code point of its value, so 0xFC is written as C3 BC; the
            // output can grow past n, and reserve is only a first guess.
            appendUtf8(out, p[i]);
            ++i;
        } else {
            out.append(bytes, i, length);
            i += length;
        }
    }
    return out;
}

std::string firstCharacters(const std::string& text, size_t count) {
    const unsigned char* p = bytesOf(text);
    const size_t n = text.size();
    size_t end = 0;
    for (size_t taken = 0; taken < count && end < n; ++taken) {
        const size_t length = utf8SequenceLength(p + end, n - end);
        // A byte outside a valid sequence advances by exactly one byte, so the loop always makes
        // progress.
        end += length == 0 ? 1 : length;
    }
    return text.substr(0, end);
}

