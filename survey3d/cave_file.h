// Opening a survey sheet or a model of a cave directory for the survey and model readers.
#pragma once

#include <cstdio>
#include <string>

// Opens `path` through openOutsideFile. A missing file gives nullptr without a word, as the
// readers have always taken it; a folder, device or pipe, or a file larger than the bound, gives
// nullptr after a message that names it, so that no reader blocks or reads without end.
std::FILE* openCaveFile(const std::string& path);
