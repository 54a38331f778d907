// Regular files only, of a bounded size; see outside_file.h.
#include "app/outside_file.h"

#include <fcntl.h>
#include <sys/stat.h>

#ifdef _WIN32
#include <io.h>

#include "app/file_system.h"
#else
#include <unistd.h>
#endif

#include "app/language.h"

namespace {

OutsideFile classify(int fd, long long maxBytes) {
#ifdef _WIN32
    struct _stat64 st;
    if (_fstat64(fd, &st) != 0) return OutsideFile::Missing;
    if ((st.st_mode & _S_IFMT) != _S_IFREG) return OutsideFile::NotRegular;
#else
    struct stat st;
    if (fstat(fd, &st) != 0) return OutsideFile::Missing;
    if (!S_ISREG(st.st_mode)) return OutsideFile::NotRegular;
#endif
    if (static_cast<long long>(st.st_size) > maxBytes) return OutsideFile::TooLarge;
    return OutsideFile::Ok;
}

}  // namespace

std::FILE* openOutsideFile(const std::string& path, OutsideFile* why, long long maxBytes) {
    OutsideFile result = OutsideFile::Missing;
    std::FILE* file = nullptr;
#ifdef _WIN32
    // Windows has no FIFO that an open could wait on; a device name such as "NUL" opens as a
    // character device and is refused below. A directory does not open at all.
    file = openFile(path, "rb");
    if (file != nullptr) {
        result = classify(_fileno(file), maxBytes);
        if (result != OutsideFile::Ok) {
            std::fclose(file);
            file = nullptr;
        }
    } else if (isDirectory(path)) {
        result = OutsideFile::NotRegular;
    }
#else
    // O_NONBLOCK: opening a FIFO without a writer would otherwise wait for one.
    const int fd = open(path.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
    if (fd >= 0) {
        result = classify(fd, maxBytes);
        if (result == OutsideFile::Ok) {
            const int flags = fcntl(fd, F_GETFL);
            if (flags != -1) fcntl(fd, F_SETFL, flags & ~O_NONBLOCK);
            file = fdopen(fd, "rb");
            if (file == nullptr) result = OutsideFile::Missing;
        }
        if (file == nullptr) close(fd);
    }
#endif
    if (why != nullptr) *why = result;
    return file;
}

OutsideFile probeOutsideFile(const std::string& path, long long maxBytes) {
    OutsideFile why = OutsideFile::Missing;
    if (std::FILE* f = openOutsideFile(path, &why, maxBytes)) std::fclose(f);
    return why;
}

std::string refusedFileMessage(const std::string& path, OutsideFile why) {
    switch (why) {
        case OutsideFile::NotRegular:
            return sprachtext("Not read: ", "Nicht gelesen: ") + path +
                   sprachtext(" is a folder, a device or a pipe, not a file.",
                              " ist ein Ordner, ein Geraet oder eine Pipe, keine Datei.");
        case OutsideFile::TooLarge:
            return sprachtext("Not read: ", "Nicht gelesen: ") + path +
                   sprachtext(" is larger than ", " ist groesser als ") +
                   std::to_string(kMaxOutsideBytes >> 20) + " MB.";
        case OutsideFile::Ok:
        case OutsideFile::Missing: break;
    }
    return std::string();
}
