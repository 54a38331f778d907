// A Windows program for the launcher's tests: writes how it was started, its argument count and
// each argument (UTF-8) one a line in brackets, into its own path followed by ".args". While a
// file of its own path followed by ".hold" exists it waits (at most ten seconds) before it writes,
// so that a test can see that the start did not wait for it.
#include <cstdio>
#include <string>

#include <windows.h>

#include "app/wide_path.h"

int wmain(int argc, wchar_t** argv) {
    wchar_t self[MAX_PATH];
    const DWORD n = GetModuleFileNameW(nullptr, self, MAX_PATH);
    if (n == 0 || n == MAX_PATH) return 1;
    const std::wstring base(self, n);
    const std::wstring hold = base + L".hold";
    for (int i = 0; i < 1000 && GetFileAttributesW(hold.c_str()) != INVALID_FILE_ATTRIBUTES; ++i) {
        Sleep(10);
    }
    std::string record = std::to_string(argc - 1) + "\n";
    for (int i = 1; i < argc; ++i) record += "[" + utf8FromWide(argv[i]) + "]\n";
    const std::wstring temp = base + L".args.tmp";
    std::FILE* f = _wfopen(temp.c_str(), L"wb");
    if (f == nullptr) return 1;
    std::fwrite(record.data(), 1, record.size(), f);
    if (std::fclose(f) != 0) return 1;
    return MoveFileExW(temp.c_str(), (base + L".args").c_str(), MOVEFILE_REPLACE_EXISTING) ? 0 : 1;
}
