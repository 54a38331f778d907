// Fuzzes the survey reader with arbitrary sheet bytes in raw, 3D and Therion-stream mode, and the
// station list built after the raw read.
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <memory>
#include <string>

#include <unistd.h>

#include "app/dialoge.h"
#include "survey3d/reduction.h"
#include "survey3d/station_list.h"
#include "tests/support/temp_files.h"

namespace {

class Quiet : public Dialoge {
public:
    void meldung(const std::string&, const std::string&) override {}
    Antwort frage(const std::string&, const std::string&) override { return Antwort::Abbrechen; }
};

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    static Quiet quiet;
    static TempDir cave;
    static std::unique_ptr<StationRow[]> rows(new StationRow[kMaxStations]);
    static std::unique_ptr<std::string[]> names(new std::string[kMaxStations]);
    setDialoge(quiet);
    writeFile(cave / "daten.txt", std::string(reinterpret_cast<const char*>(data), size));

    const int raw = readGauss(cave.path(), nullptr, 0);
    if (raw < -1 || raw >= kMaxRows) std::abort();
    const int stations = getGauss(cave.path(), rows.get(), names.get());
    if (stations < 1 || stations > kMaxStations) std::abort();
    FILE* legs = std::fopen("/dev/null", "w");
    if (legs) {
        writevonnach(legs);
        std::fclose(legs);
    }

    const int scaled = readGauss(cave.path(), nullptr, 1);
    bool modest = scaled > 0;  // a box whose centre cannot overflow
    for (int k = 0; k < 3; ++k) {
        if (!(std::fabs(max[k]) < 1e150 && std::fabs(min[k]) < 1e150)) modest = false;
    }
    for (int i = 0; modest && i < scaled; ++i) {
        for (int k = 0; k < 3; ++k) {
            // Every point of a read survey lies in the cube (a little slack for rounding).
            for (double x : {von[i][k], nach[i][k]}) {
                if (x == x && std::fabs(x) > 1.000001) std::abort();
            }
        }
    }

    FILE* text = std::fopen("/dev/null", "w");
    if (text) {
        const int r = readGauss(cave.path(), text, 0);
        if (r != 1 && r != -1) std::abort();
        std::fclose(text);
    }
    return 0;
}
