// Files and directories on Linux and Mac OS X: the POSIX calls take the bytes as they are.
#include "app/file_system.h"

#include <cerrno>
#include <csignal>
#include <cstdlib>
#include <cstring>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

std::FILE* openFile(const std::string& path, const char* mode) {
    return std::fopen(path.c_str(), mode);
}

namespace {

// The stream of a file just made new at `name`; without one the file is removed again.
std::FILE* streamOfNewFile(int fd, const std::string& name, const char* mode) {
    if (fd < 0) return nullptr;
    std::FILE* file = ::fdopen(fd, mode);
    if (file == nullptr) {
        ::close(fd);
        ::unlink(name.c_str());
    }
    return file;
}

}  // namespace

std::FILE* createNewFile(const std::string& path) {
    // O_EXCL with O_CREAT fails on every name that is there, a dangling link included.
    return streamOfNewFile(::open(path.c_str(), O_RDWR | O_CREAT | O_EXCL | O_CLOEXEC, 0666), path,
                           "w+b");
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

std::FILE* createTemporaryBeside(const std::string& path, std::string& temporary) {
    // mkostemp makes the file with O_CREAT | O_EXCL and tries other endings while a name is
    // taken: a link at the name is never followed.
    std::string name = path + ".speoline-XXXXXX";
    std::FILE* file = streamOfNewFile(::mkostemp(name.data(), O_CLOEXEC), name, "wb");
    if (file != nullptr) temporary = name;
    return file;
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

namespace {

// The write that crossed the limit returns EFBIG and takes the failure path of its writer.
void onFileSizeLimit(int) {}

}  // namespace

void catchFileSizeLimitSignal() {
    // A handler, not SIG_IGN: an ignored signal stays ignored in the programs started later (the
    // drawing program, the new instance after a language switch); a caught one does not.
    struct sigaction action {};
    action.sa_handler = onFileSizeLimit;
    sigemptyset(&action.sa_mask);
    action.sa_flags = SA_RESTART;
    ::sigaction(SIGXFSZ, &action, nullptr);
}
