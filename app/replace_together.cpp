// Replacing files together: the failure of one undoes those before it.
#include "app/replace_together.h"

#include <string>

#include "app/file_system.h"

namespace {

// Appends the whole file to `bytes`; false when it can't be opened or a read failed.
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

struct OldContent {
    bool existed = false;
    std::string bytes;
};

}  // namespace

// Three passes: finish every replacement and keep each target's old bytes, with nothing yet in
// place; then commit in order up to the first refusal; then put the committed ones back, last
// first. With three files whose second commit fails, failed is 1 and only the first is restored.
TogetherResult replaceTogether(const std::vector<FileReplacement*>& files) {
    TogetherResult result;
    std::vector<OldContent> old(files.size());
    for (result.failed = 0; result.failed < files.size(); ++result.failed) {
        FileReplacement& file = *files[result.failed];
        if (file.stream() == nullptr || !file.finish()) return result;
        // A replacement that opened has a regular file or none at its target, so this read
        // can't block.
        OldContent& before = old[result.failed];
        before.existed = fileStatus(file.target()).exists;
        if (before.existed && !readAll(file.target(), before.bytes)) return result;
    }
    for (result.failed = 0; result.failed < files.size(); ++result.failed) {
        if (!files[result.failed]->commit()) break;
    }
    // Skipped when all committed; one failed restore clears `undone`, but the remaining ones are
    // still tried.
    for (std::size_t i = result.failed; i-- > 0 && result.failed < files.size();) {
        const std::string& target = files[i]->target();
        const bool back = old[i].existed ? replaceFile(target, old[i].bytes) : removeFile(target);
        result.undone = result.undone && back;
    }
    return result;
}

// A failure of the second, in finishing or in committing, gives 1; only a failed restore of the
// first turns that into FirstOnly.
Together replaceTogether(FileReplacement& first, FileReplacement& second) {
    const TogetherResult result = replaceTogether(std::vector<FileReplacement*>{&first, &second});
    if (result.failed == 2) return Together::Both;
    if (result.failed == 0) return Together::FirstFailed;
    return result.undone ? Together::SecondFailed : Together::FirstOnly;
}
