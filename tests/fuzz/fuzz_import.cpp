// Fuzzes the Therion import's passes with arbitrary bytes as the chosen file: the include
// flattening (with a few real includes beside it), the survey pass, the scrap fit and the
// drawing pass over the flattened text.
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include <unistd.h>

#include "therion/import.h"

namespace {

class SilentDialoge : public Dialoge {
public:
    void meldung(const std::string&, const std::string&) override {}
    Antwort frage(const std::string&, const std::string&) override { return Antwort::Abbrechen; }
};

// A cave directory with includes that inputs can name: a survey, a map and a file that
// includes itself. Removed when the fuzzer exits.
struct CaveDir {
    CaveDir()
        : path(std::filesystem::temp_directory_path() /
               ("fuzz_import_" + std::to_string(getpid()))) {
        std::filesystem::create_directories(path);
        put("a.th", "survey a\ncentreline\n1 2 0 0 5\nendcentreline\nendsurvey\ninput m\n");
        put("m.th2", "scrap s\npoint 0 0 station -name 1@a\npoint 0 9 station -name 2@a\n"
                     "line wall\n0 0\n1 1 2 2 3 3\nendline\nendscrap\n");
        put("loop.th", "x\ninput loop.th\n");
    }
    ~CaveDir() {
        std::error_code ec;
        std::filesystem::remove_all(path, ec);
    }
    void put(const char* name, const char* text) const {
        FILE* f = std::fopen((path / name).c_str(), "wb");
        std::fputs(text, f);
        std::fclose(f);
    }
    std::filesystem::path path;
};

const std::string& caveDir() {
    static const CaveDir dir;
    static const std::string path = dir.path.string();
    return path;
}

void check(bool ok) {
    if (!ok) std::abort();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    std::vector<char> bytes(data, data + size);
    FILE* chosen = size ? fmemopen(bytes.data(), size, "rb") : std::tmpfile();
    if (chosen == nullptr) return 0;
    FILE* work = std::tmpfile();
    SilentDialoge ui;
    flattenIncludes(chosen, work, caveDir(), ui);
    std::fclose(chosen);

    FILE* sheet = std::tmpfile();
    surveyPass(work, sheet);
    std::fclose(sheet);

    const std::string names[] = {"1", "2", "1@a", "2@a", "x", ""};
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
