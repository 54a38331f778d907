// Field readers of the Therion exchange (words and numbers after a key in a cleaned line, a
// bounded path append) and the plane geometry that fits a scrap onto two surveyed stations.
#pragma once

#include <string>

inline constexpr int kFieldWords = 10;  // slots that findinlineresult fills

// The words after the first occurrence of `key` (case-sensitive, also inside a longer word).
// The one character right after the key is passed over unseen; then every single blank ends a
// word, so two blanks give an empty word and a trailing blank an empty last word. Fills at most
// kFieldWords slots of `words` and returns how many it filled (at least 1), or -1 when the key
// is absent; slots beyond the count keep what they held.
int findinlineresult(const char* line, const char* key, std::string words[kFieldWords]);

// The first whitespace-delimited word right after `key`: 1 with `word` filled, 0 when nothing
// but whitespace follows (`word` unchanged), -1 when the key is absent.
int findinlineandreadstr(const char* line, const char* key, std::string& word);

// Two numbers right after `key`: 1 when both were read, 0 otherwise (a first number that was
// read is stored all the same), -1 when the key is absent.
int findinlineandreadnum(const char* line, const char* key, double& first, double& second);

// Appends `text` to the zero-terminated path in `path` (a buffer of 1000). Returns 1 when it fit
// whole, -1 when the path was cut at 999 characters.
int strcatuniversal(char* path, const char* text);

// Bearing from point 1 to point 2 in radians, from +y towards +x; not brought into 0..2pi.
// Two equal points give not-a-number.
double winkelausrechnen(double x1, double y1, double x2, double y2);

// Scales (x, y) about the origin, turns it by `angle` in the sense of bearings, then shifts it.
void adjustxy(double& x, double& y, double scale, double angle, double shiftX, double shiftY);

// Bearing from point 2 to point 1 minus bearing from point 4 to point 3, not normalised.
double winkeldifferenz(double x1, double y1, double x2, double y2, double x3, double y3,
                       double x4, double y4);

// White space as "%s" and "%lf" skip it: blank, tab, line feed, vertical tab, form feed, CR.
inline bool isScanSpace(char c) { return c == ' ' || (c >= '\t' && c <= '\r'); }

// Reads the next whitespace-delimited word at `p`, as a "%s" item would, and moves `p` past
// it. False when only whitespace is left.
bool scanWord(const char*& p, std::string& word);

// Reads one number at `p` after optional whitespace, in plain decimal or exponent notation with
// a decimal point, and moves `p` past it. False (p unchanged) when none starts there, and for a
// value too large for a double: hexadecimal, "inf" and "nan" are not survey numbers.
bool scanNumber(const char*& p, double& value);
