// The Therion export of a cave directory: configuration, survey and map file.
#pragma once

#include <string>

#include "app/dialoge.h"

// Everything after the directory chooser: writes speoline2therion.thconfig, .th and .th2 into
// caveDir (no trailing separator). True when the export completed; the caller then points its
// choosers at caveDir.
bool therionExport(const std::string& caveDir, Dialoge& ui);
