// Files and directories on Windows: every path goes to the wide calls, its bytes read as UTF-8
// (bytes outside valid sequences as Latin-1, see wide_path.h).
#include "app/file_system.h"

#include <cerrno>
#include <cstdlib>
#include <cwchar>

#include <direct.h>
#include <io.h>
#include <sys/stat.h>
#include <windows.h>

#include "app/language.h"
#include "app/wide_path.h"

std::FILE* openFile(const std::string& path, const char* mode) {
    return _wfopen(widePath(path).c_str(), widePath(mode).c_str());
}

namespace {

// The stream of a file just made new at `name`; without one the file is removed again.
std::FILE* streamOfNewFile(HANDLE handle, const std::wstring& name, const char* mode) {
    const int fd = _open_osfhandle(reinterpret_cast<intptr_t>(handle), 0);
    std::FILE* file = fd == -1 ? nullptr : _fdopen(fd, mode);
    if (file == nullptr) {
        if (fd == -1) {
            CloseHandle(handle);
        } else {
            _close(fd);
        }
        DeleteFileW(name.c_str());
    }
    return file;
}

}  // namespace

std::FILE* createNewFile(const std::string& path) {
    // CREATE_NEW fails on every name that is there, a link included, and never opens it.
    const std::wstring wide = widePath(path);
    HANDLE handle = CreateFileW(wide.c_str(), GENERIC_READ | GENERIC_WRITE, 0, nullptr, CREATE_NEW,
                                FILE_ATTRIBUTE_NORMAL, nullptr);
    if (handle == INVALID_HANDLE_VALUE) return nullptr;
    return streamOfNewFile(handle, wide, "w+b");
}

std::filesystem::path filesystemPath(const std::string& path) { return widePath(path); }

bool removeFile(const std::string& path) { return DeleteFileW(widePath(path).c_str()) != 0; }

namespace {

// The Windows error of the last makeDirectory that failed.
unsigned long lastError = 0;

}  // namespace

bool makeDirectory(const std::string& path) {
    if (CreateDirectoryW(widePath(path).c_str(), nullptr)) return true;
    lastError = GetLastError();
    return false;
}

std::string lastFailureText() { return windowsErrorText(lastError); }

std::string windowsErrorText(unsigned long code) {
    const DWORD flags = FORMAT_MESSAGE_ALLOCATE_BUFFER | FORMAT_MESSAGE_FROM_SYSTEM |
                        FORMAT_MESSAGE_IGNORE_INSERTS;
    const LANGID own = MAKELANGID(sprache == 1 ? LANG_ENGLISH : LANG_GERMAN, SUBLANG_DEFAULT);
    for (const LANGID language : {own, LANGID(0)}) {
        wchar_t* words = nullptr;
        const DWORD n = FormatMessageW(flags, nullptr, code, language,
                                       reinterpret_cast<wchar_t*>(&words), 0, nullptr);
        if (n == 0) continue;
        std::wstring text(words, n);
        LocalFree(words);
        // The system's words end in a line end.
        while (!text.empty() && std::wcschr(L"\r\n ", text.back()) != nullptr) text.pop_back();
        if (!text.empty()) return utf8FromWide(text);
    }
    return sprachtext("Windows error ", "Windows-Fehler ") + std::to_string(code);
}

bool isDirectory(const std::string& path) {
    const DWORD attributes = GetFileAttributesW(widePath(path).c_str());
    return attributes != INVALID_FILE_ATTRIBUTES && (attributes & FILE_ATTRIBUTE_DIRECTORY) != 0;
}

std::string workingDirectory() {
    wchar_t* cwd = _wgetcwd(nullptr, 0);
    if (cwd == nullptr) return std::string();
    std::string dir = utf8FromWide(cwd);
    std::free(cwd);
    return dir;
}

FileStatus fileStatus(const std::string& path) {
    FileStatus status;
    struct _stat64 st {};
    if (_wstat64(widePath(path).c_str(), &st) != 0) return status;
    status.exists = true;
    status.regular = (st.st_mode & _S_IFMT) == _S_IFREG;
    status.readOnly = (st.st_mode & _S_IWRITE) == 0;
    return status;
}

std::string resolveLinks(const std::string& path) {
    // Opening follows the links: the handle's path names the file they point at. Wine shows a
    // Linux link as the file it points at, no reparse point, and this finds its target too.
    HANDLE file = CreateFileW(widePath(path).c_str(), 0,
                              FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE, nullptr,
                              OPEN_EXISTING, FILE_FLAG_BACKUP_SEMANTICS, nullptr);
    if (file == INVALID_HANDLE_VALUE) return path;
    std::wstring resolved(MAX_PATH, L'\0');
    DWORD n = GetFinalPathNameByHandleW(file, resolved.data(), static_cast<DWORD>(resolved.size()),
                                        FILE_NAME_NORMALIZED | VOLUME_NAME_DOS);
    if (n >= resolved.size()) {
        resolved.resize(n);
        n = GetFinalPathNameByHandleW(file, resolved.data(), static_cast<DWORD>(resolved.size()),
                                      FILE_NAME_NORMALIZED | VOLUME_NAME_DOS);
    }
    CloseHandle(file);
    if (n == 0 || n >= resolved.size()) return path;
    resolved.resize(n);
    // "\\?\C:\..." as "C:\...", "\\?\UNC\server\..." as "\\server\...", as the paths
    // of every other call read.
    if (resolved.rfind(L"\\\\?\\UNC\\", 0) == 0) {
        resolved = L"\\\\" + resolved.substr(8);
    } else if (resolved.rfind(L"\\\\?\\", 0) == 0) {
        resolved = resolved.substr(4);
    }
    return utf8FromWide(resolved);
}

std::FILE* createTemporaryBeside(const std::string& path, std::string& temporary) {
    // CREATE_NEW fails on any name that is there, a link included, and never opens it: another
    // ending is tried, as mkstemp does. The endings need only differ, so a counter mixed with the
    // time and the process id is enough.
    static unsigned long long serial = 0;
    LARGE_INTEGER now;
    QueryPerformanceCounter(&now);
    unsigned long long state = static_cast<unsigned long long>(now.QuadPart) ^
                               (static_cast<unsigned long long>(GetCurrentProcessId()) << 32) ^
                               (++serial * 0x9E3779B97F4A7C15ULL);
    for (int attempt = 0; attempt < 100; ++attempt) {
        state += 0x9E3779B97F4A7C15ULL;
        unsigned long long bits = state;
        bits = (bits ^ (bits >> 30)) * 0xBF58476D1CE4E5B9ULL;
        bits = (bits ^ (bits >> 27)) * 0x94D049BB133111EBULL;
        bits ^= bits >> 31;
        std::string name = path + ".speoline-";
        for (int i = 0; i < 6; ++i, bits /= 36) {
            name += "abcdefghijklmnopqrstuvwxyz0123456789"[bits % 36];
        }
        const std::wstring wide = widePath(name);
        HANDLE handle = CreateFileW(wide.c_str(), GENERIC_WRITE, 0, nullptr, CREATE_NEW,
                                    FILE_ATTRIBUTE_NORMAL, nullptr);
        if (handle == INVALID_HANDLE_VALUE) {
            const DWORD error = GetLastError();
            // A name that is there, or one of a file that is being deleted.
            if (error == ERROR_FILE_EXISTS || error == ERROR_ALREADY_EXISTS ||
                error == ERROR_ACCESS_DENIED) {
                continue;
            }
            return nullptr;
        }
        std::FILE* file = streamOfNewFile(handle, wide, "wb");
        if (file != nullptr) temporary = name;
        return file;
    }
    return nullptr;
}

bool finishReplacement(std::FILE* file, const FileStatus&) {
    // The new file takes the permissions of its folder, as any file made there does; a
    // write-protected file never gets this far.
    return std::fflush(file) == 0 && std::ferror(file) == 0 && _commit(_fileno(file)) == 0;
}

namespace {

// Errors of a file that another program holds open: a virus scanner or an indexer reads a new or
// changed file for a moment.
bool heldOpen(DWORD error) {
    return error == ERROR_ACCESS_DENIED || error == ERROR_SHARING_VIOLATION ||
           error == ERROR_LOCK_VIOLATION;
}

// Writes the complete file `from` over the file `to`, then removes `from`. The room for the
// new content is taken first, so a full disk fails before a byte of the old file has changed.
bool writeInPlace(const std::wstring& from, const std::wstring& to) {
    const DWORD shareAll = FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE;
    HANDLE source = CreateFileW(from.c_str(), GENERIC_READ, shareAll, nullptr, OPEN_EXISTING,
                                FILE_FLAG_SEQUENTIAL_SCAN, nullptr);
    if (source == INVALID_HANDLE_VALUE) return false;
    HANDLE target = CreateFileW(to.c_str(), GENERIC_WRITE, shareAll, nullptr, OPEN_EXISTING,
                                FILE_ATTRIBUTE_NORMAL, nullptr);
    if (target == INVALID_HANDLE_VALUE) {
        CloseHandle(source);
        return false;
    }
    LARGE_INTEGER size{}, oldSize{};
    const LARGE_INTEGER start{};
    bool ok = GetFileSizeEx(source, &size) && GetFileSizeEx(target, &oldSize);
    if (ok && size.QuadPart > oldSize.QuadPart) {
        ok = SetFilePointerEx(target, size, nullptr, FILE_BEGIN) && SetEndOfFile(target);
    }
    ok = ok && SetFilePointerEx(target, start, nullptr, FILE_BEGIN);
    char buffer[65536];
    while (ok) {
        DWORD got = 0, put = 0;
        ok = ReadFile(source, buffer, sizeof buffer, &got, nullptr) != 0;
        if (!ok || got == 0) break;
        ok = WriteFile(target, buffer, got, &put, nullptr) && put == got;
    }
    ok = ok && SetFilePointerEx(target, size, nullptr, FILE_BEGIN) && SetEndOfFile(target) &&
         FlushFileBuffers(target);
    CloseHandle(target);
    CloseHandle(source);
    if (ok) DeleteFileW(from.c_str());
    return ok;
}

}  // namespace

bool renameOver(const std::string& from, const std::string& to) {
    const std::wstring source = widePath(from), target = widePath(to);
    // A file held open refuses to be replaced, even when its holder shares deleting: tried
    // again for about half a second.
    for (int attempt = 0;; ++attempt) {
        if (MoveFileExW(source.c_str(), target.c_str(),
                        MOVEFILE_REPLACE_EXISTING | MOVEFILE_WRITE_THROUGH)) {
            return true;
        }
        if (!heldOpen(GetLastError()) || attempt == 10) break;
        Sleep(50);
    }
    // Still held: the file is written in place, as its holder allows when it shares writing.
    // Not ReplaceFileW: where it fails halfway without a backup, the old file is gone and the new
    // one still has the temporary name.
    return GetFileAttributesW(target.c_str()) != INVALID_FILE_ATTRIBUTES &&
           writeInPlace(source, target);
}

void catchFileSizeLimitSignal() {}
