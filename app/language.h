// The program directory and the language flag, set at start-up and read by every subsystem.
#pragma once

// Program directory with its trailing separator, at most 999 characters; empty when the program
// was started by a bare name found through the command search path.
extern char konsolenfilename[1000];

// Language flag: 1 English; 0 and every other value German. 0 until the language file is read.
extern int sprache;

// The English or the German text, as the language flag chooses.
inline const char* sprachtext(const char* english, const char* german) {
    return sprache == 1 ? english : german;
}
