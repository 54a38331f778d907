// One draw_surface frame of the largest model the tables allow (9999 model points, 4999 legs),
// drawn offscreen by Mesa's software renderer. Target: under 16 ms per frame.
#include <benchmark/benchmark.h>

#include <GL/osmesa.h>
#include <GL/gl.h>

#include <cmath>
#include <vector>

#include "survey3d/models.h"
#include "survey3d/reduction.h"
#include "survey3d/render.h"
#include "survey3d/view.h"

namespace {

constexpr int kWidth = 1280, kHeight = 1000;
constexpr double kPi = 3.141592653589793;

// A winding passage: 4999 legs along a helix, the profile as rings of 8 points around it joined
// by strips, and the rest of the points as a tube along the same path.
void fillLargestScene() {
    lines = kMaxRows - 1;
    auto path = [](double t, double* p) {
        p[0] = 0.8 * std::cos(t * 6 * kPi);
        p[1] = 1.6 * t - 0.8;
        p[2] = 0.8 * std::sin(t * 6 * kPi);
    };
    for (int i = 0; i < lines; ++i) {
        path(double(i) / lines, von[i]);
        path(double(i + 1) / lines, nach[i]);
    }
    const int ring = 8, rings = 1000;  // 8000 profile points
    for (int r = 0; r < rings; ++r) {
        double c[3];
        path(double(r) / rings, c);
        for (int j = 0; j < ring; ++j) {
            const double a = 2 * kPi * j / ring;
            tri[r * ring + j][0] = c[0] + 0.05 * std::cos(a);
            tri[r * ring + j][1] = c[1] + 0.05 * std::sin(a);
            tri[r * ring + j][2] = c[2];
        }
    }
    tripoints = ring * rings;
    int k = 0;
    for (int r = 0; r + 1 < rings && k + 2 * (ring + 1) + 1 < 8200; ++r) {
        trip[k++] = 2 * (ring + 1);
        for (int j = 0; j <= ring; ++j) {
            trip[k++] = r * ring + j % ring;
            trip[k++] = (r + 1) * ring + j % ring;
        }
    }
    trip[k++] = 0;
    tubelinepointsstart = k;
    const int tubeCount = kMaxModelPoints - tripoints;  // 1999
    for (int i = 0; i < tubeCount; ++i) {
        path(double(i) / tubeCount, tri[tripoints + i]);
        tri[tripoints + i][0] *= 0.5;
        durchmesser[i] = 0.03f;
    }
    tubepoints = kMaxModelPoints;
    trip[k++] = tubeCount;
    for (int i = 0; i < tubeCount && k < kModelSlots - 1; ++i) trip[k++] = i;
    trip[tubelinepointsstart] = k - tubelinepointsstart - 1;
    trip[k] = 0;
}

void BM_DrawSurfaceLargestModel(benchmark::State& state) {
    OSMesaContext context = OSMesaCreateContextExt(OSMESA_RGBA, 16, 0, 0, nullptr);
    std::vector<unsigned char> buffer(size_t(kWidth) * kHeight * 4);
    if (context == nullptr || !OSMesaMakeCurrent(context, buffer.data(), GL_UNSIGNED_BYTE, kWidth, kHeight)) {
        state.SkipWithError("no OSMesa context");
        return;
    }
    fillLargestScene();
    resetView();
    kasten = messzug = huelle = tubes = true;
    fsbreite = kWidth;
    fshoehe = kHeight;
    setViewport(kWidth, kHeight);
    init_gl();
    for (auto _ : state) {
        yrot += 1;
        draw_surface();
        glFinish();  // the frame is complete, as SwapBuffers would need it
    }
    state.counters["legs"] = lines;
    state.counters["points"] = tubepoints;
    OSMesaDestroyContext(context);
}
BENCHMARK(BM_DrawSurfaceLargestModel)->Unit(benchmark::kMillisecond)->MinTime(2.0);

}  // namespace

BENCHMARK_MAIN();
