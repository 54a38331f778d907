// The cave folder beside the program: where the choosers start and where a new cave goes.
#pragma once

#include <string>

#include "app/dialoge.h"

// The first of "caves-hoehlen/", "caves/" and "hoehlen/" that exists as a directory under the
// program directory `dir` (with its trailing separator), or "" when none does.
std::string existingCaveFolder(const std::string& dir);

// Where the choosers start: dir followed by the cave folder, or dir itself when there is none.
std::string chooserStartFolder(const std::string& dir);

// Creates the directory of a new cave named `name` (taken as typed) in the cave folder, making
// "caves-hoehlen/" first when there is no cave folder yet. Returns the new directory's path
// (no trailing separator), or "" when it could not be created (it exists already, no
// permission, a "/" in the name, on Windows a "\" too, ...); then the user has been told
// through `ui` and nothing was changed.
std::string createCaveDirectory(const std::string& dir, const std::string& name, Dialoge& ui);
