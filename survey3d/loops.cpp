// Loops, repeated shots and extra fixes of a survey network, measured against the placement
// along the first shots that reach each station.
#include "survey3d/loops.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <deque>
#include <set>
#include <utility>

#include "app/language.h"

namespace {

struct Point {
    double east = 0, north = 0, up = 0;
};

double distance(double east, double north, double up) {
    return std::sqrt(east * east + north * north + up * up);
}

// Finds the root of a station's part, halving the path as it climbs: each visited entry is pointed
// at its grandparent, so later lookups along the same chain are shorter. Which root comes back
// depends only on which parts were joined.
int root(std::vector<int>& parent, int i) {
    while (parent[i] != i) i = parent[i] = parent[parent[i]];
    return i;
}

void keepShown(std::vector<NetworkGap>& gaps) {
    // A gap beyond a double (shots of absurd length) is shown as infinite, never dropped, and
    // sorts as the largest.
    for (NetworkGap& g : gaps) {
        // A NaN, as from an infinite minus an infinite coordinate, also fails this test and
        // becomes infinite.
        if (!(g.metres >= 0)) g.metres = HUGE_VAL;
    }
    gaps.erase(std::remove_if(gaps.begin(), gaps.end(),
                              [](const NetworkGap& g) { return g.metres < kGapShown; }),
               gaps.end());
    // Largest first, and stable, so equal gaps keep shot or fix order; reportNetworkGaps takes
    // each list's front as its largest.
    std::stable_sort(gaps.begin(), gaps.end(),
                     [](const NetworkGap& a, const NetworkGap& b) { return a.metres > b.metres; });
}

std::string metresText(double metres) {
    char text[400];  // the largest double has 309 digits before the point
    // An infinite gap prints as "inf m".
    std::snprintf(text, sizeof text, "%0.2lf m", metres);
    return text;
}

void report(const std::vector<NetworkGap>& gaps, const std::vector<std::string>& names,
            const std::string& kind, ExchangeReport& out) {
    for (const NetworkGap& g : gaps) {
        // A gap whose index lies beyond the names is still told, with an empty name, e.g. ": 0.30
        // m".
        const std::string name = g.index < static_cast<int>(names.size()) ? names[g.index] : "";
        out.add(kind, name + ": " + metresText(g.metres));
    }
}

}  // namespace

NetworkGaps networkGaps(int stations, const std::vector<NetworkShot>& shots,
                        const std::vector<NetworkFix>& fixes) {
    NetworkGaps out;
    // A negative station count is taken as none, so every shot and fix fails `valid` and the
    // result is empty with a total of 0.
    const std::size_t n = stations > 0 ? static_cast<std::size_t>(stations) : 0;
    std::vector<int> parent(n);
    for (std::size_t i = 0; i < n; ++i) parent[i] = static_cast<int>(i);
    const auto valid = [n](int s) { return s >= 0 && static_cast<std::size_t>(s) < n; };

    // The shots that join two parts first place the stations (a tree); every later shot
    // between stations already joined closes a loop, or repeats a shot between the same two.
    std::vector<std::vector<std::pair<int, int>>> tree(n);  // station -> (shot, other station)
    // Closing shot indices in increasing order, walked later with a single cursor.
    std::vector<int> closing;
    for (std::size_t k = 0; k < shots.size(); ++k) {
        const NetworkShot& s = shots[k];
        if (!valid(s.from) || !valid(s.to)) continue;
        const int a = root(parent, s.from), b = root(parent, s.to);
        if (a == b) {
            closing.push_back(static_cast<int>(k));
            continue;
        }
        // Joining the two roots, not the stations, keeps one tree per part; the shot is recorded
        // at both ends so the placement can walk it either way.
        parent[a] = b;
        tree[s.from].push_back({static_cast<int>(k), s.to});
        tree[s.to].push_back({static_cast<int>(k), s.from});
    }

    std::vector<Point> at(n);
    std::vector<char> placed(n, 0);
    // Each part is placed from its lowest-numbered station at the origin, breadth first along tree
    // shots only; a station no valid shot reaches stays alone at the origin.
    for (std::size_t start = 0; start < n; ++start) {
        if (placed[start]) continue;
        placed[start] = 1;
        std::deque<int> queue{static_cast<int>(start)};
        while (!queue.empty()) {
            const int here = queue.front();
            queue.pop_front();
            for (const auto& [k, there] : tree[here]) {
                if (placed[there]) continue;
                const NetworkShot& s = shots[k];
                // Walking a shot against its direction subtracts its vector: a shot 3->7 of 10 m
                // east, reached from 7, puts 3 at 10 m west of 7.
                const double sign = s.from == here ? 1 : -1;
                at[there] = {at[here].east + sign * s.east, at[here].north + sign * s.north,
                             at[here].up + sign * s.up};
                placed[there] = 1;
                queue.push_back(there);
            }
        }
    }

    std::set<std::pair<int, int>> joined;  // pairs of stations an earlier shot joins directly
    std::size_t next = 0;
    for (std::size_t k = 0; k < shots.size(); ++k) {
        const NetworkShot& s = shots[k];
        if (!valid(s.from) || !valid(s.to)) continue;
        const std::pair<int, int> pair = std::minmax(s.from, s.to);
        // Tree shots are inserted too, so a closing shot is a repeat whenever any earlier valid
        // shot joined the same two stations in either direction, and a loop otherwise.
        const bool repeat = !joined.insert(pair).second;
        // Only closing shots are measured; `next` advances through `closing` in step with k, which
        // works because both run in shot order.
        if (next >= closing.size() || closing[next] != static_cast<int>(k)) continue;
        ++next;
        // The gap is how far this shot's vector misses the tree's placement. Example: the tree
        // puts b 10 m east of a, a repeat a->b reads 10.3 m east, so the gap is 0.3 m.
        const NetworkGap gap{static_cast<int>(k),
                             distance(at[s.to].east - at[s.from].east - s.east,
                                      at[s.to].north - at[s.from].north - s.north,
                                      at[s.to].up - at[s.from].up - s.up)};
        (repeat ? out.repeats : out.loops).push_back(gap);
    }

    // The first fix of each part is the reference for its later fixes; indexing by root holds
    // because no union happens after the first pass.
    std::vector<int> firstFix(n, -1);  // by the root of a part
    for (std::size_t f = 0; f < fixes.size(); ++f) {
        const NetworkFix& x = fixes[f];
        if (!valid(x.station)) continue;
        int& first = firstFix[root(parent, x.station)];
        if (first < 0) {
            first = static_cast<int>(f);
            continue;
        }
        const NetworkFix& ref = fixes[first];
        const Point& p = at[x.station];
        const Point& q = at[ref.station];
        // Example: the reference fix says east 100 for a station placed at 0, this fix says east
        // 110 for a station placed at 9: gap 1 m.
        out.fixes.push_back({static_cast<int>(f),
                             distance(x.east - ref.east - (p.east - q.east),
                                      x.north - ref.north - (p.north - q.north),
                                      x.up - ref.up - (p.up - q.up))});
    }

    // The total is taken before keepShown, so gaps below kGapShown count too; a non-finite gap
    // adds HUGE_VAL and the total becomes infinite.
    for (const auto* list : {&out.loops, &out.repeats, &out.fixes}) {
        for (const NetworkGap& g : *list) out.total += std::isfinite(g.metres) ? g.metres : HUGE_VAL;
    }
    keepShown(out.loops);
    keepShown(out.repeats);
    keepShown(out.fixes);
    return out;
}

void reportNetworkGaps(const NetworkGaps& gaps, const std::vector<std::string>& shotNames,
                       const std::vector<std::string>& fixNames, const char* oursEnglish,
                       const char* oursGerman, ExchangeReport& out) {
    const std::string ours = sprachtext(oursEnglish, oursGerman);
    report(gaps.loops, shotNames,
           sprachtext("loops that do not close, which Therion closes and ",
                      "Schleifen, die sich nicht schliessen, die Therion ausgleicht und ") +
               ours +
               sprachtext(" leaves open (the shot that closes each: misclosure)",
                          " offen laesst (die schliessende Messstrecke: Schlussfehler)"),
           out);
    report(gaps.repeats, shotNames,
           sprachtext("shots measured again, which Therion averages and ",
                      "wiederholt gemessene Messstrecken, die Therion mittelt und ") +
               ours +
               sprachtext(" does not (the repeated shot: difference)",
                          " nicht (die Wiederholung: Unterschied)"),
           out);
    report(gaps.fixes, fixNames,
           sprachtext("stations fixed beyond the first of a cave, which Therion ties the survey "
                      "to and ",
                      "weitere Festpunkte einer Hoehle, an die Therion die Vermessung bindet und ") +
               ours +
               sprachtext(" does not (the station: distance from where the survey puts it)",
                          " nicht (die Station: Abstand von der Lage, die die Vermessung ergibt)"),
           out);
    // One gap moves no station farther than its size; several may add up at one station.
    double largest = 0;
    for (const auto* list : {&gaps.loops, &gaps.repeats, &gaps.fixes}) {
        // keepShown left each list sorted largest first, so the front is its largest; with nothing
        // shown anywhere `largest` stays 0.
        if (!list->empty()) largest = std::max(largest, list->front().metres);
    }
    // The note is added only when the gaps beyond the largest sum to at least kGapShown; an
    // infinite total with an infinite largest gives NaN and no note.
    if (largest == 0 || !(gaps.total - largest >= kGapShown)) return;
    out.note(sprachtext("with these loops, repeated shots and fixes adjusted, Therion's stations "
                        "may lie up to ",
                        "mit diesen Schleifen, wiederholten Messstrecken und Festpunkten "
                        "ausgeglichen, koennen Therions Punkte bis zu ") +
             metresText(gaps.total) + sprachtext(" from where ", " von der Lage abweichen, die ") +
             ours +
             sprachtext(" has them (all their differences added up)",
                        " ihnen gibt (alle ihre Unterschiede zusammengezaehlt)"));
}
