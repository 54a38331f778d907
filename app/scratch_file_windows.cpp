// Scratch files on Windows. The runtime's tmpfile makes its file in the root folder of the drive,
// which a user without administrator rights may not write to; this one goes to the user's folder
// for temporary files.
#include "app/scratch_file.h"

#include <windows.h>

std::FILE* openScratchFile() {
    wchar_t folder[MAX_PATH + 1];
    const DWORD length = GetTempPathW(MAX_PATH + 1, folder);
    wchar_t name[MAX_PATH];
    // GetTempFileNameW makes the file, under a name of its own, so nobody else's file is opened.
    if (length == 0 || length > MAX_PATH - 14 || GetTempFileNameW(folder, L"spl", 0, name) == 0) {
        return std::tmpfile();
    }
    // "D": the file is removed when it is closed.
    std::FILE* f = _wfopen(name, L"w+bD");
    if (f == nullptr) DeleteFileW(name);
    return f;
}
