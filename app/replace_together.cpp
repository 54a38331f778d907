// Replacing two files together: the second's failure undoes the first.
#include "app/replace_together.h"

#include "app/file_system.h"

namespace {

bool readAll(const std::string& path, std::string& bytes) {
    std::FILE* in = openFile(path, "rb");
    if (in == nullptr) return false;
    char buffer[65536];
    size_t n;
    while ((n = std::fread(buffer, 1, sizeof buffer, in)) > 0) bytes.append(buffer, n);
    const bool ok = std::ferror(in) == 0;
    std::fclose(in);
    return ok;
}

}  // namespace

Together replaceTogether(FileReplacement& first, const std::string& firstPath,
                         FileReplacement& second) {
    if (first.stream() == nullptr) return Together::FirstFailed;
    if (second.stream() == nullptr) return Together::SecondFailed;
    // A replacement that opened has a regular file or none at its path, so this read can't block.
    const bool existed = fileStatus(firstPath).exists;
    std::string old;
    if (existed && !readAll(firstPath, old)) return Together::FirstFailed;
    if (!first.commit()) return Together::FirstFailed;
    if (second.commit()) return Together::Both;
    const bool undone = existed ? replaceFile(firstPath, old) : removeFile(firstPath);
    return undone ? Together::SecondFailed : Together::FirstOnly;
}
