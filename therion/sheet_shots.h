// How many shots a survey sheet holds, so that the Therion exchange can refuse a survey that the
// survey table cannot take before it writes anything from it.
#pragma once

#include <cstdio>

#include "survey3d/reduction.h"

// Most data lines that the survey reader takes: it gives up at the 5000th.
inline constexpr int kMaxSheetShots = kMaxRows - 1;

// The data lines of the open sheet from its current position to its end, counted as the survey
// reader counts them.
int countSheetShots(std::FILE* sheet);
