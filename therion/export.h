// The Therion export of a cave directory: configuration, survey and map file.
#pragma once

#include <cstdio>
#include <string>

#include "app/dialoge.h"

// Everything after the directory chooser: writes speoline2therion.thconfig, .th and .th2 into
// caveDir (no trailing separator). True when the export completed; the caller then points its
// choosers at caveDir.
bool therionExport(const std::string& caveDir, Dialoge& ui);

// Copies the point list of one plan file record, read at gp's position, into the map file as
// "  x y" lines and "endline"; with closeLine 1 the first point is repeated at the end.
void zahlennachtherion(FILE* gp, FILE* th2, int closeLine);
