// UTF-8 in the editor's text and in paths: which bytes form one character, and how any bytes
// become a valid UTF-8 text without one stray byte deciding how the rest is read.
#pragma once

#include <cstddef>
#include <string>

// Length of the character that starts at `p` (`n` bytes available): 1 for an ASCII byte, 2 to 4
// for a valid multi-byte sequence, 0 when the byte there starts no valid sequence (a continuation
// byte on its own, a lead byte without all its continuation bytes, an overlong form, a surrogate,
// a value beyond U+10FFFF).
size_t utf8SequenceLength(const unsigned char* p, size_t n);

// The code point of the valid sequence of `length` bytes at `p`.
unsigned long utf8CodePoint(const unsigned char* p, size_t length);

// Appends the code point `c` (below 0x110000, not a surrogate) in UTF-8.
void appendUtf8(std::string& out, unsigned long c);

// `bytes` as valid UTF-8: every valid sequence kept, every other byte taken as its Latin-1
// character.
std::string utf8OrLatin1(const std::string& bytes);

// The first `count` characters of `text` (a byte outside a valid sequence counts as one), so a
// cut never falls inside a character.
std::string firstCharacters(const std::string& text, size_t count);

