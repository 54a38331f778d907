// The survey sheet as the editor reads and writes it: loading with the DOS and UTF-8 letters turned
// into Latin-1, the new-sheet templates and the character set of a save.
#pragma once

#include <cstddef>
#include <cstdio>
#include <functional>
#include <string>

#include "app/platform.h"

// A piece of loaded text reaches the caller at the latest after this many characters, so a long
// line arrives in pieces (without line ends between them) and stays one line.
inline constexpr size_t kLoadPiece = 998;

// Reads `file` byte by byte from where it stands and hands the text to `append` one line (ended
// by one "\n") or one piece at a time. Every character is one Latin-1 byte: 0x81 0x84 0x8E 0x94
// 0x99 0x9A 0xE1 (DOS), 0xC3 b (UTF-8, b + 0x40) and 0xC2 b with b from 0x80 to 0xBF (UTF-8, b)
// become their Latin-1 characters; CR, LF and 0x02 end a line, a CR LF or LF CR pair is one line
// end, while LF LF and CR CR end two lines, so blank lines survive; zero bytes are passed over;
// the end of the file ends the text.
void loadSheet(std::FILE* file, const std::function<void(const std::string& piece)>& append);

// The whole loaded text of `file` (tests, fuzzing).
std::string loadSheetText(std::FILE* file);

// The new-sheet template as the platform writes it: language flag 1 English, otherwise German.
// Linux and Mac OS X: line feeds, the German ü as UTF-8; Windows: CR LF and Latin-1.
std::string newSheetTemplate(Platform platform, int sprache);

enum class SheetCharset { Utf8, Latin1 };

// The character set named by the first non-empty of LC_ALL, LC_CTYPE and LANG (arguments may be
// null): its codeset, after "." and up to "@", is UTF-8 when it reads "utf-8" or "utf8" in any
// case; anything else, or no codeset at all, means Latin-1.
SheetCharset charsetFromLocaleNames(const char* lcAll, const char* lcCtype, const char* lang);

// What a save of the platform writes: Windows its ANSI code page (Latin-1), Mac OS X UTF-8, Linux
// what the environment names.
SheetCharset sheetCharset(Platform platform, const char* lcAll, const char* lcCtype,
                          const char* lang);

// The editor's text (one code point per element, lines ended by "\n") as the bytes of the file:
// the platform's line ends, the characters in `charset`. A character Latin-1 cannot hold is
// written as "?".
std::string encodeSheetText(const std::wstring& text, SheetCharset charset, Platform platform);
