// Two files that belong together (a survey sheet and its plan) replaced both or neither.
#pragma once

#include <string>

#include "app/file_replace.h"

enum class Together {
    Both,          // both files replaced
    FirstFailed,   // neither replaced: the first could not be
    SecondFailed,  // neither replaced: the second could not be (the first got its bytes back)
    FirstOnly,     // the second could not be replaced, and the first could not be put back
};

// Puts `first`, the replacement of the file at `firstPath`, in place, then `second`. Until the
// second is in place, the first file's old bytes are held in memory: when the second can't be
// put in place, they go back into the first file (one that was new is removed again).
Together replaceTogether(FileReplacement& first, const std::string& firstPath,
                         FileReplacement& second);
