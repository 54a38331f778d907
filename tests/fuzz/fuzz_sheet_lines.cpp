// Fuzzes the line reader and the survey sheet line classification with arbitrary bytes.
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <vector>

#include "survey3d/line_reader.h"
#include "survey3d/sheet_format.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    std::vector<char> bytes(data, data + size);
    FILE* f = size ? fmemopen(bytes.data(), size, "rb") : std::tmpfile();
    if (f == nullptr) return 0;
    SheetState state;
    Shot shot;
    char line[kLineBuffer];
    int n;
    // Each line must end with a terminator at its returned length, within kMaxLine. Only shot
    // lines go on to adjustForMethod, and state carries across lines.
    while ((n = readlinefromfile(f, line)) != -1) {
        if (n < 0 || n > kMaxLine || line[n] != '\0') std::abort();
        if (interpretSheetLine(line, state, shot) == SheetLine::Shot) adjustForMethod(state, shot);
    }
    // Once the reader returns -1, it must leave the buffer empty.
    if (line[0] != '\0') std::abort();
    std::fclose(f);
    return 0;
}
