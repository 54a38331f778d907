// The safe replacement of a file: temporary file beside it, then a rename over it.
#include "app/file_replace.h"

#include <cstdlib>

#include <sys/stat.h>
#include <unistd.h>

namespace {

// Copies what was written into the anonymous stream over `path`: the last resort for a writable
// file in a directory that takes no new file. Everything is written already, so only a failing
// disk can cut the copy short.
bool copyInPlace(std::FILE* from, const std::string& path) {
    if (std::fflush(from) != 0 || std::fseek(from, 0, SEEK_SET) != 0) return false;
    std::FILE* to = std::fopen(path.c_str(), "wb");
    if (to == nullptr) return false;
    char buf[65536];
    bool ok = true;
    size_t n;
    while ((n = std::fread(buf, 1, sizeof buf, from)) > 0) {
        ok = ok && std::fwrite(buf, 1, n, to) == n;
    }
    ok = std::ferror(from) == 0 && ok;
    return std::fclose(to) == 0 && ok;
}

}  // namespace

FileReplacement::FileReplacement(const std::string& path) : target_(path) {
    if (path.empty()) return;
    struct stat st {};
    existed_ = ::stat(path.c_str(), &st) == 0;
    if (existed_) {
        if (!S_ISREG(st.st_mode)) return;
        if (char* real = ::realpath(path.c_str(), nullptr)) {
            target_ = real;
            std::free(real);
        }
        // The same test as an editor's opening: a rename would replace a write-protected file.
        std::FILE* probe = std::fopen(target_.c_str(), "rb+");
        if (probe == nullptr) return;
        std::fclose(probe);
        mode_ = st.st_mode & 07777;
        uid_ = st.st_uid;
        gid_ = st.st_gid;
    }
    // A fixed name beside the file: one left behind by a crash is simply written anew.
    temp_ = target_ + ".speoline-new";
    stream_ = std::fopen(temp_.c_str(), "wb");
    if (stream_ == nullptr) {
        temp_.clear();
        if (existed_) stream_ = std::tmpfile();
    }
}

FileReplacement::~FileReplacement() {
    if (stream_ == nullptr) return;
    std::fclose(stream_);
    if (!temp_.empty()) ::unlink(temp_.c_str());
}

bool FileReplacement::commit() {
    if (stream_ == nullptr) return false;
    std::FILE* f = stream_;
    stream_ = nullptr;
    if (temp_.empty()) {
        const bool ok = std::ferror(f) == 0 && copyInPlace(f, target_);
        std::fclose(f);
        return ok;
    }
    bool ok = std::fflush(f) == 0 && std::ferror(f) == 0 && ::fsync(fileno(f)) == 0;
    if (existed_) {
        ok = ok && ::fchmod(fileno(f), mode_) == 0;
        if (::fchown(fileno(f), static_cast<uid_t>(uid_), static_cast<gid_t>(gid_)) != 0) {
            // Only the owner may keep another owner's file; the content is what matters.
        }
    } else {
        const mode_t mask = ::umask(0);
        ::umask(mask);
        ok = ok && ::fchmod(fileno(f), 0666 & ~mask) == 0;
    }
    ok = std::fclose(f) == 0 && ok;
    ok = ok && ::rename(temp_.c_str(), target_.c_str()) == 0;
    if (!ok) ::unlink(temp_.c_str());
    temp_.clear();
    return ok;
}

bool replaceFile(const std::string& path, const std::string& bytes) {
    FileReplacement file(path);
    if (file.stream() == nullptr) return false;
    if (std::fwrite(bytes.data(), 1, bytes.size(), file.stream()) != bytes.size()) return false;
    return file.commit();
}
