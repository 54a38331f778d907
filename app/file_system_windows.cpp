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

std::string resolveLinks(const std::string& path) { return path; }

bool finishReplacement(std::FILE* file, const FileStatus&) {
    // The new file takes the permissions of its folder, as any file made there does; a
    // write-protected file never gets this far.
    return std::fflush(file) == 0 && std::ferror(file) == 0 && _commit(_fileno(file)) == 0;
}

bool renameOver(const std::string& from, const std::string& to) {
    return MoveFileExW(widePath(from).c_str(), widePath(to).c_str(),
                       MOVEFILE_REPLACE_EXISTING | MOVEFILE_WRITE_THROUGH) != 0;
}
