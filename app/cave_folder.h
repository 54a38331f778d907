// The cave folder beside the program: where the choosers start and where a new cave goes.
#pragma once

#include <string>

#include "app/dialoge.h"
#include "app/platform.h"

// The first of "caves-hoehlen/", "caves/" and "hoehlen/" that exists as a directory under the
// program directory `dir` (with its trailing separator), or "" when none does. It ends in the
// build's separator, as every path the build makes of it: "caves-hoehlen\" on Windows.
std::string existingCaveFolder(const std::string& dir);

// Where the choosers start: dir followed by the cave folder, or dir itself when there is none.
std::string chooserStartFolder(const std::string& dir);

// Why `name`, typed into New, can not be a cave's directory name on platform `p` (the rule of
// caveNameRule), for the user in the language of the flag; "" when it can.
std::string caveNameRefusal(const std::string& name, Platform p);

// Creates the directory of a new cave named `name` (taken as typed) in the cave folder, making
// "caves-hoehlen/" first when there is no cave folder yet. Returns the new directory's path
// (no trailing separator; the cave folder joined with the build's separator), or "" when it
// could not be created: a name that caveNameRefusal refuses (nothing is made then, not even the
// cave folder), a name that exists already, no permission, ...; then the user has been told
// through `ui`, with the system's reason, and no cave was made.
std::string createCaveDirectory(const std::string& dir, const std::string& name, Dialoge& ui);
