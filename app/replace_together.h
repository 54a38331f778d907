// Files that belong together (a survey sheet and its plan; the export's three files) replaced
// all or none.
#pragma once

#include <cstddef>
#include <vector>

#include "app/file_replace.h"

struct TogetherResult {
    // The first replacement that could not be put in place; the number of files when all were.
    std::size_t failed = 0;
    // Whether the files before it have their old content again (a file that was new is gone
    // again); true when none of them had been replaced.
    bool undone = true;
    bool all(std::size_t files) const { return failed == files; }
};

// Puts the replacements in place in their order. Every one is written out to the disk before the
// first takes its place, so a full disk or a size limit replaces nothing. Until the last is in
// place the old bytes of those already replaced are held in memory: when one can't be put in
// place, they go back into their files (one that was new is removed again).
TogetherResult replaceTogether(const std::vector<FileReplacement*>& files);

enum class Together {
    Both,          // both files replaced
    FirstFailed,   // neither replaced: the first could not be
    SecondFailed,  // neither replaced: the second could not be (the first got its bytes back)
    FirstOnly,     // the second could not be replaced, and the first could not be put back
};

// replaceTogether of a pair, told as a Together.
Together replaceTogether(FileReplacement& first, FileReplacement& second);
