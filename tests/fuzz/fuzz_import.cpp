// Fuzzes the Therion import's passes: the include flattening over a small tree of real include
// files, the survey pass, the scrap fit and the drawing pass over the flattened text.
//
// An input is a project: its parts, split at zero bytes, become the chosen file and the files of
// a small tree beside it (kTree), written anew for every input, so that include lines of any
// part are resolved for real, beside the including file or in the cave directory.
#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include <unistd.h>

#include "therion/import.h"

namespace {

namespace fs = std::filesystem;

class SilentDialoge : public Dialoge {
public:
    void meldung(const std::string&, const std::string&) override {}
    Antwort frage(const std::string&, const std::string&) override { return Antwort::Abbrechen; }
};

// Where each part of an input goes; the first is the chosen file.
const char* const kTree[] = {"cave.th",     "sub/a.th",         "sub/b.th2",
                             "sub/deep/c.th", "d.th",           "sub/deep/e"};

// Small bounds keep an input that includes itself many times over fast.
const FlattenLimits kLimits{64, 1 << 20};

// The cave directory of this fuzzer process, with a file that includes itself and a link to
// the work file beside the tree. Removed when the fuzzer exits.
struct CaveDir {
    CaveDir()
        : path(fs::temp_directory_path() / ("fuzz_import_" + std::to_string(getpid()))) {
        fs::create_directories(path / "sub/deep");
        put("loop.th", "x\ninput loop.th\ninput loop\n");
        std::error_code ec;
        fs::create_symlink("therion2speoline.tmp", path / "work.th", ec);
    }
    ~CaveDir() {
        std::error_code ec;
        fs::remove_all(path, ec);
    }
    // A fresh file each time: ext4 flushes a file that was emptied and written again on its
    // close, which would slow the fuzzer down tenfold.
    void put(const std::string& name, const std::string& bytes) const {
        std::remove((path / name).c_str());
        FILE* f = std::fopen((path / name).c_str(), "wb");
        if (f == nullptr) std::abort();
        std::fwrite(bytes.data(), 1, bytes.size(), f);
        std::fclose(f);
    }
    fs::path path;
};

const CaveDir& caveDir() {
    static const CaveDir dir;
    return dir;
}

void check(bool ok) {
    if (!ok) std::abort();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const CaveDir& dir = caveDir();
    const std::string input(reinterpret_cast<const char*>(data), size);
    size_t start = 0;
    for (const char* name : kTree) {
        const size_t end = std::min(input.find('\0', start), input.size());
        dir.put(name, start < input.size() ? input.substr(start, end - start) : "");
        start = end + 1;
    }
    const std::string caveDirPath = dir.path.string();
    FILE* chosen = std::fopen((dir.path / kTree[0]).c_str(), "rb");
    std::remove((dir.path / "therion2speoline.tmp").c_str());
    FILE* work = std::fopen((dir.path / "therion2speoline.tmp").c_str(), "wb+");
    check(chosen != nullptr && work != nullptr);
    SilentDialoge ui;
    ExchangeReport report;
    flattenIncludes(chosen, work, caveDirPath, ui, report, kLimits);
    std::fclose(chosen);

    FILE* sheet = std::tmpfile();
    surveyPass(work, sheet, report);
    std::fclose(sheet);

    const std::string names[] = {"1", "2@a", "1@a.cave", "2@a.cave", "x@c.a", ""};
    const int n = 6;
    StationRow stationen[n] = {{0, 0, 0, 0}, {0, 500, -20, 500}, {100, 0, 3, 10},
                               {100, 900, 7, 900}, {100, 900, 8, 901}, {-5, -5, -5, 5}};
    std::vector<ScrapFit> fits;
    const int rows = getStationNames(stationen, names, n, fits, work);
    check(rows == static_cast<int>(fits.size()));
    for (int i = 0; i < rows; ++i) {
        const int e = fits[i].etage;
        check(e == -1 || e == 0 || e == 100);
    }
    for (const StationRow& s : stationen) check(s[6] == 0 || s[6] == 1);

    FILE* plan = std::tmpfile();
    drawingPass(work, plan, fits.data(), rows);
    std::fclose(plan);
    std::fclose(work);
    return 0;
}
