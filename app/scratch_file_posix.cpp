// Scratch files on Linux and Mac OS X: the standard library's, made new and unnamed.
#include "app/scratch_file.h"

std::FILE* openScratchFile() { return std::tmpfile(); }
