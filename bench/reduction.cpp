// The propagation of the survey reader, fast against the plain pass-by-pass search, on a chain
// written in reverse order and on a random tree; and the whole read of the reversed chain.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <cstring>
#include <random>
#include <string>
#include <vector>

#include "app/dialoge.h"
#include "survey3d/reduction.h"
#include "tests/support/temp_files.h"
#include "tests/survey3d/literal_propagation.h"

namespace {

// One shot's two station names, copied into vonNR and nachNR.
struct Row {
    std::string von, nach;
};

std::string station(int k) { return "p" + std::to_string(k); }

// Row 0 first, then the other shots of the chain from its far end back: one pass per shot.
std::vector<Row> reversedChain(int shots) {
    // Example with shots = 4: p0-p1, p3-p4, p2-p3, p1-p2; after row 0 only the last row touches a
    // known station.
    std::vector<Row> rows{{station(0), station(1)}};
    for (int k = shots - 1; k >= 1; --k) rows.push_back({station(k), station(k + 1)});
    return rows;
}

// The fixed seed gives the same tree on every run. Each station k joins a random earlier station,
// and the direction is flipped at random.
std::vector<Row> randomTree(int shots) {
    std::mt19937 rng(5);
    std::vector<Row> rows;
    for (int k = 1; k <= shots; ++k) {
        const std::string parent = station(std::uniform_int_distribution<int>(0, k - 1)(rng));
        if (rng() % 2) rows.push_back({parent, station(k)});
        else rows.push_back({station(k), parent});
    }
    // Row 0 is left out of the shuffle: it was made for k = 1, whose only possible parent is p0,
    // so it stays first and touches p0.
    std::shuffle(rows.begin() + 1, rows.end(), rng);
    return rows;
}

template <typename Propagate>
void propagate(benchmark::State& state, const std::vector<Row>& rows, Propagate run) {
    // The names are set once outside the timing loop; only the numbers are reset in each
    // iteration.
    const int n = static_cast<int>(rows.size());
    for (int i = 0; i < n; ++i) {
        vonNR[i] = rows[i].von;
        nachNR[i] = rows[i].nach;
    }
    std::vector<char> resolved;
    for (auto _ : state) {
        state.PauseTiming();
        // With timing paused, every row gets the same numbers each iteration (1 to 7, -5 to 5, 0
        // to 359), so only run is measured.
        for (int i = 0; i < n; ++i) {
            nach[i][0] = 1 + i % 7;
            nach[i][1] = i % 11 - 5;
            nach[i][2] = (i * 37) % 360;
        }
        // Row 0 starts from zeros and is the only row marked resolved before run.
        von[0][0] = von[0][1] = von[0][2] = 0;
        berechnenach(0);
        resolved.assign(n, 0);
        resolved[0] = 1;
        state.ResumeTiming();
        run(n, resolved);
        // Keeps the compiler from dropping the work whose result is ganglaenge.
        benchmark::DoNotOptimize(ganglaenge);
    }
}

void FastReversedChain(benchmark::State& s) {
    propagate(s, reversedChain(static_cast<int>(s.range(0))), propagateSurvey);
}
void LiteralReversedChain(benchmark::State& s) {
    propagate(s, reversedChain(static_cast<int>(s.range(0))), literalPropagateSurvey);
}
void FastRandomTree(benchmark::State& s) {
    propagate(s, randomTree(static_cast<int>(s.range(0))), propagateSurvey);
}
void LiteralRandomTree(benchmark::State& s) {
    propagate(s, randomTree(static_cast<int>(s.range(0))), literalPropagateSurvey);
}

// Every message is dropped and every question is answered with Abbrechen, so the read never waits
// for a window.
class Quiet : public Dialoge {
public:
    void meldung(const std::string&, const std::string&) override {}
    Antwort frage(const std::string&, const std::string&) override { return Antwort::Abbrechen; }
};

// The whole 3D read of the reversed 4999-shot chain: file, parsing, propagation and scaling.
void ReadGaussReversedChain(benchmark::State& s) {
    TempDir cave;
    std::string sheet = "Kommando: messung sunto\nRechtswert: 4500000\nHoehe: 2000\n";
    // Each row is written as its two names followed by three numbers.
    for (const Row& r : reversedChain(4999)) sheet += r.von + " " + r.nach + " 3.25 -12.5 147.0\n";
    writeFile(cave / "daten.txt", sheet);
    Quiet quiet;
    setDialoge(quiet);
    for (auto _ : s) {
        // Any result other than 4999 marks the benchmark as failed.
        if (readGauss(cave.path(), nullptr, 1) != 4999) s.SkipWithError("read failed");
    }
}

}  // namespace

BENCHMARK(FastReversedChain)->Arg(4999)->Unit(benchmark::kMillisecond);
// Iterations fixes the count instead of letting the library choose it.
BENCHMARK(LiteralReversedChain)->Arg(4999)->Iterations(1)->Unit(benchmark::kMillisecond);
BENCHMARK(FastRandomTree)->Arg(4999)->Unit(benchmark::kMillisecond);
BENCHMARK(LiteralRandomTree)->Arg(4999)->Iterations(3)->Unit(benchmark::kMillisecond);
BENCHMARK(ReadGaussReversedChain)->Unit(benchmark::kMillisecond);

BENCHMARK_MAIN();
