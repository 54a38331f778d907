// Files and directories on Windows: every path goes to the wide calls, its bytes read as UTF-8
// (bytes outside valid sequences as Latin-1, see wide_path.h).
#include "app/file_system.h"

#include <cerrno>
#include <cstdlib>

#include <direct.h>
#include <io.h>
#include <sys/stat.h>
#include <windows.h>

#include "app/wide_path.h"

std::FILE* openFile(const std::string& path, const char* mode) {
    return _wfopen(widePath(path).c_str(), widePath(mode).c_str());
}

std::filesystem::path filesystemPath(const std::string& path) { return widePath(path); }

bool removeFile(const std::string& path) { return DeleteFileW(widePath(path).c_str()) != 0; }

bool makeDirectory(const std::string& path) { return _wmkdir(widePath(path).c_str()) == 0; }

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

void catchFileSizeLimitSignal() {}
