// Fuzzes the plan file reader with arbitrary bytes: words, the extent and every level's record
// scan, with the point lists copied into a map file as the export does.
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

#include "therion/export.h"
#include "therion/plan_reader.h"

namespace {

FILE* openInput(std::vector<char>& bytes) {
    return bytes.empty() ? std::tmpfile() : fmemopen(bytes.data(), bytes.size(), "rb");
}

class MapSink : public PlanLevelSink {
public:
    explicit MapSink(FILE* out) : out_(out) {}
    void station(const std::string& name, double x, double y) override {
        if (name.empty() || name.size() > kMaxPlanWord) std::abort();
        std::fprintf(out_, "point %lf %lf station -name %s\n", x, y, name.c_str());
    }
    void shape(PlanClass kind, FILE* gp) override {
        zahlennachtherion(gp, out_, kind == PlanClass::Rock ? 1 : 0);
    }

private:
    FILE* out_;
};

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    static FILE* sink = std::fopen("/dev/null", "w");
    std::vector<char> bytes(data, data + size);
    FILE* gp = openInput(bytes);
    if (gp == nullptr || sink == nullptr) return 0;

    std::string word;
    while (readPlanWord(gp, word)) {
        if (word.empty() || word.size() > kMaxPlanWord) std::abort();
    }
    const PlanExtent e = scanPlanExtent(gp);
    if (e.minX < 999999 && e.minX > e.maxX) std::abort();
    MapSink map(sink);
    for (const int level : kPlanLevels) scanPlanLevel(gp, level, map);
    std::fclose(gp);
    return 0;
}
