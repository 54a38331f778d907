// Files and directories on Linux and Mac OS X: the POSIX calls take the bytes as they are.
#include "app/file_system.h"

#include <cerrno>
#include <cstdlib>
#include <cstring>

#include <sys/stat.h>
#include <unistd.h>

std::FILE* openFile(const std::string& path, const char* mode) {
    return std::fopen(path.c_str(), mode);
}

std::filesystem::path filesystemPath(const std::string& path) { return path; }

bool removeFile(const std::string& path) { return ::unlink(path.c_str()) == 0; }

bool makeDirectory(const std::string& path) { return ::mkdir(path.c_str(), 0777) == 0; }

std::string lastFailureText() { return std::strerror(errno); }

bool isDirectory(const std::string& path) {
    struct stat st;
    return ::stat(path.c_str(), &st) == 0 && S_ISDIR(st.st_mode);
}

std::string workingDirectory() {
    char buffer[4096];
    return getcwd(buffer, sizeof buffer) ? buffer : "";
}

FileStatus fileStatus(const std::string& path) {
    FileStatus status;
    struct stat st {};
    if (::stat(path.c_str(), &st) != 0) return status;
    status.exists = true;
    status.regular = S_ISREG(st.st_mode);
    status.mode = st.st_mode & 07777;
    status.uid = st.st_uid;
    status.gid = st.st_gid;
    return status;
}

std::string resolveLinks(const std::string& path) {
    std::string resolved = path;
    if (char* real = ::realpath(path.c_str(), nullptr)) {
        resolved = real;
        std::free(real);
    }
    return resolved;
}

bool finishReplacement(std::FILE* file, const FileStatus& old) {
    bool ok = std::fflush(file) == 0 && std::ferror(file) == 0 && ::fsync(fileno(file)) == 0;
    if (old.exists) {
        ok = ok && ::fchmod(fileno(file), old.mode) == 0;
        if (::fchown(fileno(file), static_cast<uid_t>(old.uid), static_cast<gid_t>(old.gid)) != 0) {
            // Only the owner may keep another owner's file; the content is what matters.
        }
    } else {
        const mode_t mask = ::umask(0);
        ::umask(mask);
        ok = ok && ::fchmod(fileno(file), 0666 & ~mask) == 0;
    }
    return ok;
}

bool renameOver(const std::string& from, const std::string& to) {
    return std::rename(from.c_str(), to.c_str()) == 0;
}
