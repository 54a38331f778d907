// The safe replacement of a file: temporary file beside it, then a rename over it.
#include "app/file_replace.h"

#ifdef _WIN32
#include <fcntl.h>
#include <io.h>
#endif

#include "app/scratch_file.h"

namespace {

// Windows translates line feeds of a text-mode descriptor as they are written, so the bytes on
// the disk are the build's; nothing to do elsewhere, where text is bytes.
void setTextMode(std::FILE* f, bool text) {
#ifdef _WIN32
    std::fflush(f);
    _setmode(_fileno(f), text ? _O_TEXT : _O_BINARY);
#else
    (void)f;
    (void)text;
#endif
}

// Copies what was written into the anonymous stream over `path`: the last resort for a writable
// file in a directory that takes no new file. Everything is written already, so only a failing
// disk can cut the copy short.
bool copyInPlace(std::FILE* from, const std::string& path) {
    // Read back as the bytes that were written, CR LF included.
    setTextMode(from, false);
    if (std::fflush(from) != 0 || std::fseek(from, 0, SEEK_SET) != 0) return false;
    std::FILE* to = openFile(path, "wb");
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

FileReplacement::FileReplacement(const std::string& path, Mode mode) : target_(path) {
    if (path.empty()) return;
    if (fileStatus(path).exists) {
        // The file a link points at is replaced, so the link stays.
        target_ = resolveLinks(path);
        old_ = fileStatus(target_);
        if (!old_.exists || !old_.regular || old_.readOnly) return;
        // The same test as an editor's opening: a rename would replace a write-protected file.
        std::FILE* probe = openFile(target_, "rb+");
        if (probe == nullptr) return;
        std::fclose(probe);
    }
    stream_ = createTemporaryBeside(target_, temp_);
    if (stream_ == nullptr && old_.exists) stream_ = openScratchFile();
    if (stream_ != nullptr && mode == Mode::Text) setTextMode(stream_, true);
}

FileReplacement::~FileReplacement() {
    if (stream_ == nullptr) return;
    std::fclose(stream_);
    if (!temp_.empty()) removeFile(temp_);
}

bool FileReplacement::finish() {
    if (stream_ == nullptr) return false;
    if (!finished_) {
        finished_ = true;
        finishedOk_ = temp_.empty()
                          ? std::fflush(stream_) == 0 && std::ferror(stream_) == 0
                          : finishReplacement(stream_, old_);
    }
    return finishedOk_;
}

bool FileReplacement::commit() {
    if (stream_ == nullptr) return false;
    bool ok = finish();
    std::FILE* f = stream_;
    stream_ = nullptr;
    if (temp_.empty()) {
        ok = ok && copyInPlace(f, target_);
        std::fclose(f);
        return ok;
    }
    ok = std::fclose(f) == 0 && ok;
    ok = ok && renameOver(temp_, target_);
    if (!ok) removeFile(temp_);
    temp_.clear();
    return ok;
}

bool replaceFile(const std::string& path, const std::string& bytes) {
    FileReplacement file(path);
    if (file.stream() == nullptr) return false;
    if (std::fwrite(bytes.data(), 1, bytes.size(), file.stream()) != bytes.size()) return false;
    return file.commit();
}
