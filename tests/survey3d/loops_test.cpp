// Loops, repeated shots and extra fixes of a network: which shot closes a loop, how large each
// gap is, and how they are told.
#include "survey3d/loops.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "app/language.h"

namespace {

// A shot of `length` m on a compass bearing, level.
NetworkShot level(int from, int to, double length, double bearing) {
    const double r = bearing * 3.141592653589793 / 180;
    return {from, to, std::sin(r) * length, std::cos(r) * length, 0};
}

struct Gaps {
    std::vector<NetworkGap> loops, repeats, fixes;
    double total = -1;  // all gaps added up; -1: not looked at
};

void expectGaps(const std::vector<NetworkGap>& want, const std::vector<NetworkGap>& got,
                const char* what) {
    ASSERT_EQ(got.size(), want.size()) << what;
    for (std::size_t i = 0; i < want.size(); ++i) {
        EXPECT_EQ(got[i].index, want[i].index) << what << " " << i;
        EXPECT_NEAR(got[i].metres, want[i].metres, 1e-9) << what << " " << i;
    }
}

TEST(NetworkGaps, EachLoopRepeatAndFixIsMeasuredAgainstTheFirstShots) {
    struct Case {
        const char* name;
        int stations;
        std::vector<NetworkShot> shots;
        std::vector<NetworkFix> fixes;
        Gaps want;
    };
    const Case cases[] = {
        {"a traverse", 3, {level(0, 1, 10, 90), level(1, 2, 10, 0)}, {}, {}},
        // 80 m square, its last side measured 17.9 m: the shot back to the start closes it.
        {"square loop", 4,
         {level(0, 1, 20, 90), level(1, 2, 20, 0), level(2, 3, 20, 270), level(3, 0, 17.9, 180)},
         {}, {{{3, 2.1}}, {}, {}}},
        // The loop is closed the other way round by its first station's later shot.
        {"loop closed by a reversed shot", 3,
         {level(0, 1, 10, 90), level(1, 2, 10, 0), level(0, 2, 10, 45)},
         {}, {{{2, std::hypot(10 - 10 * std::sqrt(0.5), 10 - 10 * std::sqrt(0.5))}}, {}, {}}},
        {"a loop that closes to the millimetre", 3,
         {level(0, 1, 3, 90), level(1, 2, 4, 0), {2, 0, -3.004, -4, 0}}, {}, {{}, {}, {}, 0.004}},
        // A shot measured again, also from its other end.
        {"repeated shots", 3,
         {level(0, 1, 20, 0), level(1, 2, 5, 90), level(1, 0, 20.18, 180), level(0, 1, 19.9, 0)},
         {}, {{}, {{2, 0.18}, {3, 0.1}}, {}, 0.28}},
        // Two loops, told largest first; the repeat of a closing shot is measured against the
        // first shots too.
        {"largest first", 5,
         {level(0, 1, 10, 0), level(1, 2, 10, 90), level(2, 0, 14, 225), level(2, 3, 5, 0),
          level(3, 4, 5, 90), level(4, 2, 7.5, 225), level(2, 0, 14.2, 225)},
         {},
         {{{5, 7.5 - 7.0710678118654755}, {2, 14.142135623730951 - 14}},
          {{6, 14.2 - 14.142135623730951}},
          {}}},
        // A 45 m traverse between two fixes that lie 4.1 m further apart than the survey.
        {"two fixes", 4,
         {level(0, 1, 15, 90), level(1, 2, 15, 90), level(2, 3, 15, 90)},
         {{0, 1000, 2000, 500}, {3, 1049.1, 2000, 500}, {2, 1030, 2000, 500.004}},
         {{}, {}, {{1, 4.1}}}},
        // Each part of the network has its own first fix; a station fixed twice differs from
        // itself by the distance of its fixes.
        {"fixes of two parts", 4,
         {level(0, 1, 10, 0), level(2, 3, 10, 0)},
         {{1, 0, 10, 0}, {2, 500, 500, 0}, {1, 0, 10, 3}},
         {{}, {}, {{2, 3}}}},
        {"stations that no shot names", 2, {{0, 7, 1, 1, 1}, {-1, 1, 1, 1, 1}}, {{9, 0, 0, 0}}, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const NetworkGaps got = networkGaps(c.stations, c.shots, c.fixes);
        expectGaps(c.want.loops, got.loops, "loops");
        expectGaps(c.want.repeats, got.repeats, "repeats");
        expectGaps(c.want.fixes, got.fixes, "fixes");
        if (c.want.total >= 0) EXPECT_NEAR(got.total, c.want.total, 1e-9);
    }
}

TEST(NetworkGaps, AreToldLargestFirstWithTheirShotOrStation) {
    const int saved = sprache;
    sprache = 1;
    NetworkGaps gaps;
    gaps.loops = {{1, 2.1}, {0, 0.4}};
    gaps.repeats = {{2, 0.18}};
    gaps.fixes = {{1, 4.104}};
    gaps.total = 6.784;
    ExchangeReport report;
    reportNetworkGaps(gaps, {"1 2", "4 1", "2 3"}, {"1@a", "7@a"}, "the plan", "der Plan", report);
    EXPECT_EQ(report.text("Intro:"),
              "Intro:"
              "\n- loops that do not close, which Therion closes and the plan leaves open (the "
              "shot that closes each: misclosure): 2 (4 1: 2.10 m, 1 2: 0.40 m)"
              "\n- shots measured again, which Therion averages and the plan does not (the "
              "repeated shot: difference): 1 (2 3: 0.18 m)"
              "\n- stations fixed beyond the first of a cave, which Therion ties the survey to "
              "and the plan does not (the station: distance from where the survey puts it): 1 "
              "(7@a: 4.10 m)"
              "\n- with these loops, repeated shots and fixes adjusted, Therion's stations may "
              "lie up to 6.78 m from where the plan has them (all their differences added up)");
    sprache = 0;
    ExchangeReport german;
    reportNetworkGaps(gaps, {"1 2", "4 1", "2 3"}, {"1@a", "7@a"}, "the plan", "der Plan", german);
    EXPECT_EQ(german.text("Intro:"),
              "Intro:"
              "\n- Schleifen, die sich nicht schliessen, die Therion ausgleicht und der Plan offen "
              "laesst (die schliessende Messstrecke: Schlussfehler): 2 (4 1: 2.10 m, 1 2: 0.40 m)"
              "\n- wiederholt gemessene Messstrecken, die Therion mittelt und der Plan nicht (die "
              "Wiederholung: Unterschied): 1 (2 3: 0.18 m)"
              "\n- weitere Festpunkte einer Hoehle, an die Therion die Vermessung bindet und der "
              "Plan nicht (die Station: Abstand von der Lage, die die Vermessung ergibt): 1 (7@a: "
              "4.10 m)"
              "\n- mit diesen Schleifen, wiederholten Messstrecken und Festpunkten ausgeglichen, "
              "koennen Therions Punkte bis zu 6.78 m von der Lage abweichen, die der Plan ihnen "
              "gibt (alle ihre Unterschiede zusammengezaehlt)");
    // One gap, or others below a centimetre: no station moves farther than the gap says.
    sprache = 1;
    NetworkGaps one;
    one.loops = {{0, 2.1}};
    one.total = 2.104;
    ExchangeReport alone;
    reportNetworkGaps(one, {"4 1"}, {}, "the plan", "der Plan", alone);
    EXPECT_EQ(alone.text("Intro:"),
              "Intro:\n- loops that do not close, which Therion closes and the plan leaves open "
              "(the shot that closes each: misclosure): 1 (4 1: 2.10 m)");
    sprache = saved;
}

}  // namespace
