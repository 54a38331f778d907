// The fast propagation against the plain pass-by-pass search, on many generated surveys: every
// coordinate and the total length must come out bit for bit the same.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <random>
#include <string>
#include <vector>

#include "survey3d/reduction.h"
#include "tests/survey3d/literal_propagation.h"

namespace {

struct Row {
    std::string von, nach;
};

struct Table {
    std::vector<double> von, nach;
    double ganglaenge;
    std::vector<char> resolved;
};

// Loads the rows with random measurements, places row 0 as the reader does, runs `propagate`
// and returns what the table holds afterwards.
template <typename Propagate>
Table run(const std::vector<Row>& rows, unsigned seed, Propagate propagate) {
    std::mt19937 rng(seed);
    std::uniform_real_distribution<double> length(0, 30), inclination(-90, 90), bearing(0, 360);
    const int n = static_cast<int>(rows.size());
    for (int i = 0; i < n; ++i) {
        vonNR[i] = rows[i].von;
        nachNR[i] = rows[i].nach;
        nach[i][0] = length(rng);
        nach[i][1] = inclination(rng);
        nach[i][2] = bearing(rng);
        von[i][0] = von[i][1] = von[i][2] = 0;
    }
    von[0][0] = 1234.5;
    von[0][1] = 2000;
    von[0][2] = -77.25;
    ganglaenge = 0;
    berechnenach(0);
    Table t;
    t.resolved.assign(n, 0);
    t.resolved[0] = 1;
    propagate(n, t.resolved);
    t.von.assign(&von[0][0], &von[0][0] + 3 * n);
    t.nach.assign(&nach[0][0], &nach[0][0] + 3 * n);
    t.ganglaenge = ganglaenge;
    return t;
}

void expectSame(const std::vector<Row>& rows, unsigned seed, const std::string& what) {
    const Table fast = run(rows, seed, propagateSurvey);
    const Table plain = run(rows, seed, literalPropagateSurvey);
    ASSERT_EQ(fast.resolved, plain.resolved) << what;
    ASSERT_EQ(0, std::memcmp(fast.von.data(), plain.von.data(), fast.von.size() * sizeof(double)))
        << what;
    ASSERT_EQ(0, std::memcmp(fast.nach.data(), plain.nach.data(), fast.nach.size() * sizeof(double)))
        << what;
    ASSERT_EQ(0, std::memcmp(&fast.ganglaenge, &plain.ganglaenge, sizeof(double))) << what;
}

std::string station(int k) { return "s" + std::to_string(k); }

// A tree over `stations` stations, each shot taken either way round, rows shuffled but for row 0.
std::vector<Row> randomTree(std::mt19937& rng, int stations) {
    std::vector<Row> rows;
    for (int k = 1; k < stations; ++k) {
        const std::string parent = station(std::uniform_int_distribution<int>(0, k - 1)(rng));
        if (rng() % 2) rows.push_back({parent, station(k)});
        else rows.push_back({station(k), parent});
    }
    std::shuffle(rows.begin() + 1, rows.end(), rng);
    return rows;
}

std::vector<Row> reversedChain(int shots) {
    std::vector<Row> rows{{station(0), station(1)}};
    for (int k = shots - 1; k >= 1; --k) rows.push_back({station(k), station(k + 1)});
    return rows;
}

// Rows drawn from a small pool of names: loops, repeated shots, rows with two equal names, names
// that differ only in case and stations that no placed row reaches all turn up.
std::vector<Row> randomPool(std::mt19937& rng, int rowsCount, int pool) {
    std::uniform_int_distribution<int> pick(0, pool - 1);
    auto name = [&] {
        const int k = pick(rng);
        return (rng() % 5 == 0 ? "S" : "s") + std::to_string(k);
    };
    std::vector<Row> rows;
    for (int i = 0; i < rowsCount; ++i) {
        std::string a = name();
        rows.push_back({a, rng() % 8 == 0 ? a : name()});
    }
    return rows;
}

TEST(Propagation, MatchesThePlainSearchOnTrees) {
    std::mt19937 rng(1);
    for (int round = 0; round < 150; ++round) {
        const int stations = 2 + static_cast<int>(rng() % 120);
        expectSame(randomTree(rng, stations), round, "tree " + std::to_string(round));
    }
}

// Splays ("-" at either end) anywhere among the rows, also before their station is placed and
// from stations nothing else reaches.
TEST(Propagation, MatchesThePlainSearchOnTreesWithSplays) {
    std::mt19937 rng(4);
    for (int round = 0; round < 100; ++round) {
        const int stations = 2 + static_cast<int>(rng() % 60);
        std::vector<Row> rows = randomTree(rng, stations);
        for (int k = static_cast<int>(rng() % 40); k > 0; --k) {
            const std::string at = station(static_cast<int>(rng() % (stations + 3)));
            const Row splay = rng() % 4 == 0 ? Row{"-", at} : Row{at, "-"};
            rows.insert(rows.begin() + 1 + static_cast<long>(rng() % rows.size()), splay);
        }
        expectSame(rows, round, "splays " + std::to_string(round));
    }
}

TEST(Propagation, MatchesThePlainSearchOnPoolsWithLoopsAndCase) {
    std::mt19937 rng(2);
    for (int round = 0; round < 300; ++round) {
        const int rowsCount = 1 + static_cast<int>(rng() % 150);
        const int pool = 1 + static_cast<int>(rng() % 60);
        expectSame(randomPool(rng, rowsCount, pool), round, "pool " + std::to_string(round));
    }
}

TEST(Propagation, MatchesThePlainSearchOnChainsAndNetworks) {
    std::mt19937 rng(3);
    expectSame(reversedChain(400), 7, "reversed chain");
    for (int round = 0; round < 50; ++round) {
        // Two networks: the second shares no station with the first and is never placed.
        std::vector<Row> rows = randomTree(rng, 2 + static_cast<int>(rng() % 40));
        std::vector<Row> other = randomTree(rng, 2 + static_cast<int>(rng() % 40));
        for (Row& r : other) {
            r.von = "x" + r.von;
            r.nach = "x" + r.nach;
        }
        std::vector<Row> all = rows;
        for (const Row& r : other) {
            all.insert(all.begin() + 1 + static_cast<long>(rng() % all.size()), r);
        }
        // A loop back into the first network and a reversed tail.
        all.push_back({rows.back().nach, rows.front().von});
        const std::vector<Row> tail = reversedChain(20);
        for (size_t k = 1; k < tail.size(); ++k) {
            all.push_back({"t" + tail[k].von, "t" + tail[k].nach});
        }
        all.push_back({rows.front().nach, "ts1"});
        expectSame(all, round, "networks " + std::to_string(round));
    }
}

TEST(Propagation, ReversedChainPlacesEveryRowFromItsSuccessor) {
    const std::vector<Row> rows = reversedChain(5);
    const Table t = run(rows, 4, propagateSurvey);
    for (char r : t.resolved) EXPECT_TRUE(r);
    // Row 4 is (s1, s2): placed from row 0's to-point.
    EXPECT_EQ(0, std::memcmp(&t.von[3 * 4], &t.nach[0], 3 * sizeof(double)));
    // Row 1 is (s4, s5), placed last from row 2's to-point s4.
    EXPECT_EQ(0, std::memcmp(&t.von[3 * 1], &t.nach[3 * 2], 3 * sizeof(double)));
}

}  // namespace
