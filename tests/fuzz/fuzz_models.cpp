// Fuzzes the profile and tube readers and the walk over their cell lists. The first byte picks
// whether a survey box is set; the rest up to the first 0x01 byte is profile.vtk, after it tube.vtk.
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <system_error>

#include <unistd.h>

#include "app/dialoge.h"
#include "survey3d/models.h"
#include "survey3d/reduction.h"

namespace {

class Silent : public Dialoge {
public:
    void meldung(const std::string&, const std::string&) override {}
    Antwort frage(const std::string&, const std::string&) override { return Antwort::Abbrechen; }
};

// The cave directory of this fuzzer process, made new in the temporary folder and removed with
// what is in it when the fuzzer exits.
class CaveDir {
public:
    CaveDir() {
        std::string pattern =
            (std::filesystem::temp_directory_path() / "fuzz-models-XXXXXX").string();
        if (mkdtemp(pattern.data()) == nullptr) std::abort();
        path = pattern;
        static Silent silent;
        setDialoge(silent);
    }
    ~CaveDir() {
        std::error_code ec;
        std::filesystem::remove_all(path, ec);
    }
    std::string path;
};

const std::string& caveDir() {
    static const CaveDir dir;
    return dir.path;
}

void write(const std::string& path, const std::string& bytes) {
    FILE* f = std::fopen(path.c_str(), "wb");
    if (f == nullptr) std::abort();
    std::fwrite(bytes.data(), 1, bytes.size(), f);
    std::fclose(f);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const std::string& dir = caveDir();
    const std::string bytes(reinterpret_cast<const char*>(data), size);
    const bool survey = !bytes.empty() && (bytes[0] & 1);
    const std::string rest = bytes.empty() ? bytes : bytes.substr(1);
    const size_t split = rest.find('\x01');
    write(dir + "/profile.vtk", rest.substr(0, split));
    write(dir + "/tube.vtk", split == std::string::npos ? std::string() : rest.substr(split + 1));

    absmax = survey ? 50 : -1.0;
    for (int k = 0; k < 3; ++k) {
        max[k] = survey ? 100 : 0;
        min[k] = 0;
        gaussmp[k] = 0;
    }
    readTriangles(dir);
    readTubes(dir);
    if (tripoints < 0 || tubepoints < tripoints || tubepoints > kMaxModelPoints) std::abort();
    if (tubelinepointsstart < 0 || tubelinepointsstart > kModelSlots) std::abort();

    volatile double sum = 0;  // every visited index is read, so ASan sees any stray one
    forEachCell(0, tripoints, [&](const int* v, int n) {
        for (int i = 0; i < n; ++i) sum = sum + tri[v[i]][0];
    });
    forEachCell(tubelinepointsstart, tubepoints - tripoints, [&](const int* w, int n) {
        for (int i = 0; i < n; ++i) sum = sum + tri[tripoints + w[i]][1] + durchmesser[w[i]];
    });
    return 0;
}
