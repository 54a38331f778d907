// The program directory and the language flag, set at start-up and read by every subsystem, and
// the language file "programme/sprache.txt" that keeps the flag between runs.
#pragma once

#include <cstdio>

// Program directory with its trailing separator, at most 999 characters; empty when the program
// was started by a bare name found through the command search path.
extern char konsolenfilename[1000];

// Language flag: 1 English; 0 and every other value German. 0 until the language file is read.
extern int sprache;

// The English or the German text, as the language flag chooses.
inline const char* sprachtext(const char* english, const char* german) {
    return sprache == 1 ? english : german;
}

// Reads the flag from the language file under the program directory. A missing file, what is
// no file (a folder, FIFO or device, refused as every outside file is), or a file that does not
// begin with a number leaves the flag as it is.
void readlanguage();

// Writes the flag into the language file ("%d\n", CR LF on Windows), replacing the file as a
// whole, then starts a new instance of the program. When the file cannot be written (a full
// disk or the file-size limit included), nothing is started, the user is told through dialoge()
// and the result is false.
bool writelanguage();

// The "%d" rule of the language file: white space skipped, an optional sign, the digits up to the
// first character that cannot continue the number. False when no number stands there. A number
// too large for an int comes out as INT_MAX or INT_MIN (any value but 1 means German).
bool scanLanguageFlag(std::FILE* file, int& flag);
