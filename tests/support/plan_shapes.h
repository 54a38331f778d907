// The lines and rock areas of one drawing level of a plan file, as the export's reader takes
// them, for tests that compare drawings before and after a round trip.
#pragma once

#include <cstdio>
#include <string>
#include <vector>

#include "therion/plan_reader.h"

struct PlanShape {
    PlanClass kind;
    std::vector<PlanPoint> points;  // plan units (cm)
};

// The shapes of `level` in the plan file at `gp`, in file order; none when it can't be read.
inline std::vector<PlanShape> planShapes(const std::string& gp, int level) {
    class Sink : public PlanLevelSink {
    public:
        void station(const std::string&, double, double) override {}
        void shape(PlanClass kind, FILE* f) override { shapes.push_back({kind, readPointList(f)}); }
        std::vector<PlanShape> shapes;
    };
    Sink sink;
    if (FILE* f = std::fopen(gp.c_str(), "rb")) {
        scanPlanLevel(f, level, sink);
        std::fclose(f);
    }
    return sink.shapes;
}
