// The shared line reader: one line of any text file as a cleaned line.
#pragma once

#include <cstdio>

// Longest cleaned line; callers hand in a buffer of kLineBuffer characters.
inline constexpr int kMaxLine = 999;
inline constexpr int kLineBuffer = kMaxLine + 1;

// Reads the next line of `file` into `line` (kLineBuffer characters), cleaned: carriage returns
// dropped, cut at the first "#" or ";", leading separators (blank, comma, tab) dropped and every
// further run of them turned into one blank, at most 999 characters (the rest of a longer line is
// skipped). Returns the number of characters stored, or -1 when the file ended before any
// character of a new line was stored; the buffer is then empty.
int readlinefromfile(FILE* file, char* line);
