// An anonymous scratch file for what is built before it goes anywhere (a survey sheet and a plan
// put together before they replace the cave's own).
#pragma once

#include <cstdio>
#include <memory>

// A new file in the system's folder for temporary files, open for reading and writing in byte
// mode and removed when it is closed; nullptr when none can be made.
std::FILE* openScratchFile();

struct CloseScratchFile {
    void operator()(std::FILE* f) const { std::fclose(f); }
};
using ScratchFile = std::unique_ptr<std::FILE, CloseScratchFile>;
