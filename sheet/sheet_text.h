// The survey sheet as the editor reads and writes it: the bytes of a file read as characters,
// the new-sheet templates and the character set of a save.
#pragma once

#include <cstddef>
#include <cstdio>
#include <string>

#include "app/platform.h"

// Reads `file` from where it stands to its end into the editor's text, as UTF-8. Every valid
// UTF-8 sequence is its character; every other byte is a DOS letter (0x81 0x84 0x8E 0x94 0x99
// 0x9A 0xE1 give ü ä Ä ö Ö Ü ß) or else its Latin-1 character. CR, LF and 0x02 end a line, as
// one "\n"; a CR LF or LF CR pair is one line end, while LF LF and CR CR end two lines, so blank
// lines survive. Zero bytes are passed over.
std::string loadSheetText(std::FILE* file);

// `bytes` (a name from a file or a folder, a message holding one) with their characters as
// loadSheetText reads them, as UTF-8; every ASCII byte, line ends included, stays as it is.
std::string asSheetText(const std::string& bytes);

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

struct EncodedSheet {
    std::string bytes;
    // Characters that Latin-1 cannot hold. They are written in their UTF-8 form, which loading
    // reads back as the same characters: nothing is lost, but the user must be told.
    size_t unheld = 0;
    size_t firstUnheldLine = 0;  // counted from 1
    std::string firstUnheld;     // as UTF-8
};

// The editor's text (UTF-8, lines ended by "\n"; a byte outside a valid sequence counts as its
// Latin-1 character) as the bytes of the file: the platform's line ends, the characters in
// `charset`.
EncodedSheet encodeSheetText(const std::string& text, SheetCharset charset, Platform platform);

// What the user is told after a save that wrote characters Latin-1 cannot hold; the language
// flag chooses English or German.
std::string unheldCharactersMessage(const EncodedSheet& encoded);
