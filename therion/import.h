// The Therion import: a Therion file with its includes into the survey sheet and plan file of
// the directory that holds it.
#pragma once

#include <string>

#include "app/dialoge.h"

// Everything after the file chooser: chosenFile is the chosen Therion file, caveDir its folder
// (no trailing separator). True when the plan file "gp" was written; the caller then points its
// cave directory and Therion choosers at caveDir.
bool therionImport(const std::string& chosenFile, const std::string& caveDir, Dialoge& ui);
