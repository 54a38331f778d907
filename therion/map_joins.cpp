// Joins of a Therion map against the plan: what each join ties together, where the plan draws it.
#include "therion/map_joins.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <tuple>

#include "app/language.h"
#include "survey3d/station_list.h"
#include "therion/reading_units.h"

namespace {

using Point = std::pair<double, double>;

double distance(const Point& a, const Point& b) {
    return pytagoras(a.first - b.first, a.second - b.second);
}

// Takes the smallest distance over every pair of a point of `a` and a point of `b`. When either
// list is empty it returns INFINITY, which tell() reports as a join without a gap.
double closest(const std::vector<Point>& a, const std::vector<Point>& b) {
    double best = INFINITY;
    for (const Point& p : a) {
        for (const Point& q : b) best = std::min(best, distance(p, q));
    }
    return best;
}

// Therion joins two scraps at their closest ends, one passage (two wall ends on each side) for
// each of `count`: the pairs of ends taken closest first, each end once. The gap is the widest
// of them; negative when the scraps have no ends to pair.
double scrapGap(const std::vector<Point>& a, const std::vector<Point>& b, size_t count) {
    // Every pair of ends with its distance, sorted by distance, with ties broken by the lower
    // index in `a`, then in `b`. For example, with a = (0,0),(100,0), b = (0,10),(100,300) and
    // count 1, the pairs taken are a0-b0 at 10 and then a1-b1 at 300, because a1-b0 at 100.5
    // reuses b0; the gap is 300.
    std::vector<std::tuple<double, size_t, size_t>> pairs;
    for (size_t i = 0; i < a.size(); ++i) {
        for (size_t k = 0; k < b.size(); ++k) pairs.emplace_back(distance(a[i], b[k]), i, k);
    }
    std::sort(pairs.begin(), pairs.end());
    std::vector<bool> usedA(a.size()), usedB(b.size());
    double gap = -1;
    size_t taken = 0;
    for (const auto& [d, i, k] : pairs) {
        // At most two pairs per passage; with fewer ends, every end that can be paired is taken,
        // and without any pair the gap stays -1.
        if (taken == 2 * count) break;
        if (usedA[i] || usedB[k]) continue;
        usedA[i] = usedB[k] = true;
        gap = std::max(gap, d);
        ++taken;
    }
    return gap;
}

bool allDigits(const std::string& s) {
    return !s.empty() && std::all_of(s.begin(), s.end(), [](char c) { return c >= '0' && c <= '9'; });
}

}  // namespace

// Takes the words of one drawing line of a scrap; flipX and flipY mirror the coordinates. A line's
// rows and options arrive on later calls until one of the commands below closes it.
void MapJoins::read(const std::vector<std::string>& words, bool flipX, bool flipY) {
    if (words.empty()) return;
    const std::string& command = words[0];
    auto lineOption = [this](const std::string& name, const std::string& value) {
        if (name == "id") line_.id = value;
        if (name == "close") line_.closed = value == "on";
        if (name == "outline") line_.outline = value == "out";
        // A mark names the index of the last point read so far; a mark before any point is
        // dropped.
        if (name == "mark" && !line_.points.empty()) line_.marks[value] = line_.points.size() - 1;
    };
    // These commands end any open line first, so its points are kept before a new object starts.
    if (command == "line" || command == "endline" || command == "point" || command == "area") {
        endLine();
    }
    if (command == "line") {
        inLine_ = true;
        line_ = Line{};
        // walls are the scrap's outer border unless they say otherwise
        line_.outline = words.size() > 1 && words[1].substr(0, words[1].find(':')) == "wall";
        // Options follow the type as "-name value" pairs; each index is tried, not every second
        // one.
        for (size_t i = 2; i + 1 < words.size(); ++i) {
            if (words[i].size() > 1 && words[i][0] == '-') lineOption(words[i].substr(1), words[i + 1]);
        }
    } else if (command == "point") {
        double x, y;
        // A point needs x, y and its type; one whose coordinates don't read is passed over, and
        // its options are looked for from the fifth word on.
        if (words.size() < 4 || !readingNumber(words[1], x) || !readingNumber(words[2], y)) return;
        for (size_t i = 4; i + 1 < words.size(); ++i) {
            // Only points with an id are kept, under that id; a repeated id in one scrap keeps the
            // last.
            if (words[i] == "-id") points_[words[i + 1]] = {flipX ? -x : x, flipY ? -y : y};
        }
    } else if (inLine_) {
        // a row: a point, or the control points and end point of a curve; or an option
        const size_t n = words.size();
        double v[6];
        // Two numbers are a plain point, six a curve's control points and end point. Only the last
        // two numbers, the end point, are stored.
        bool numbers = n == 2 || n == 6;
        for (size_t i = 0; numbers && i < n; ++i) numbers = readingNumber(words[i], v[i]);
        if (numbers) {
            line_.points.emplace_back(flipX ? -v[n - 2] : v[n - 2], flipY ? -v[n - 1] : v[n - 1]);
        } else if (n > 1) {
            lineOption(command, words[1]);
        }
    }
}

// Safe to call when no line is open: it stores nothing then.
void MapJoins::endLine() {
    if (inLine_) lines_.push_back(line_);
    inLine_ = false;
}

void MapJoins::endScrap(const std::string& id, const Carry* carry, const SurveyPath& survey) {
    endLine();
    const std::string scrap = survey.complete(id);
    // A scrap without a carry isn't drawn, so it and everything in it go to notDrawn_.
    if (carry == nullptr) notDrawn_.insert(scrap);
    std::vector<Point> ends;
    for (Line& l : lines_) {
        bool carried = carry != nullptr;
        // A line is placed only when carry accepts every point; after the first refusal no further
        // point is passed to it.
        for (Point& p : l.points) carried = carried && (*carry)(p.first, p.second);
        if (!carried) {
            if (!l.id.empty()) notDrawn_.insert(survey.complete(l.id));
            continue;
        }
        // Only open outline lines with at least two points give scrap ends: their first and last
        // points.
        if (l.outline && !l.closed && l.points.size() > 1) {
            ends.push_back(l.points.front());
            ends.push_back(l.points.back());
        }
        if (!l.id.empty()) placedLines_[survey.complete(l.id)] = l;
    }
    for (auto [name, p] : points_) {
        if (carry != nullptr && (*carry)(p.first, p.second)) {
            placedPoints_[survey.complete(name)] = p;
        } else {
            notDrawn_.insert(survey.complete(name));
        }
    }
    // Ends are kept only for carried scraps, even when there are none; candidates() then finds
    // nothing there.
    if (carry != nullptr) scrapEnds_[scrap] = ends;
    // Cleared so that the next scrap starts empty; the placed and notDrawn_ sets keep
    // survey-completed names across scraps.
    lines_.clear();
    points_.clear();
}

void MapJoins::join(const std::vector<std::string>& words, const SurveyPath& survey) {
    Join j;
    for (size_t i = 1; i < words.size(); ++i) {
        if (words[i].size() > 1 && words[i][0] == '-') {
            double count;
            // A count from 1 to below 1000 is accepted and truncated, so "-count 2.7" gives 2;
            // every option skips its value word.
            if (words[i] == "-count" && i + 1 < words.size() && readingNumber(words[i + 1], count) &&
                count >= 1 && count < 1000) {
                j.count = static_cast<size_t>(count);
            }
            ++i;  // an option and its value
            continue;
        }
        const size_t colon = words[i].find(':');
        Reference r{survey.complete(words[i].substr(0, colon)),
                    colon == std::string::npos ? "" : words[i].substr(colon + 1)};
        j.name += (j.name.empty() ? "" : " ") + r.id + (r.mark.empty() ? "" : ":" + r.mark);
        j.references.push_back(r);
    }
    joins_.push_back(j);
}

// Where in the plan a reference may be joined: a point; a line point by its mark, "end" or its
// index; both ends of a whole line; the outline ends of a scrap (`scrap` set). False when the
// plan has no such object.
bool MapJoins::candidates(const Reference& r, std::vector<Point>& out, bool& scrap) const {
    // With a mark only a line is looked up. Without one, a point comes first, then both ends of a
    // line, then a scrap's ends. The length check keeps stoul in range: "3" on a five-point line
    // gives its fourth point.
    scrap = false;
    const auto line = placedLines_.find(r.id);
    if (!r.mark.empty()) {
        if (line == placedLines_.end() || line->second.points.empty()) return false;
        const std::vector<Point>& points = line->second.points;
        const auto mark = line->second.marks.find(r.mark);
        if (r.mark == "end") {
            out = {points.back()};
        } else if (mark != line->second.marks.end()) {
            out = {points[mark->second]};
        } else if (allDigits(r.mark) && r.mark.size() < 9 && std::stoul(r.mark) < points.size()) {
            out = {points[std::stoul(r.mark)]};
        } else {
            return false;
        }
        return true;
    }
    if (const auto point = placedPoints_.find(r.id); point != placedPoints_.end()) {
        out = {point->second};
    } else if (line != placedLines_.end() && !line->second.points.empty()) {
        out = {line->second.points.front(), line->second.points.back()};
    } else if (const auto ends = scrapEnds_.find(r.id); ends != scrapEnds_.end()) {
        out = ends->second;
        scrap = true;
    } else {
        return false;
    }
    return !out.empty();
}

void MapJoins::tell(ExchangeReport& report) const {
    const std::string kind = sprachtext(
        "joins of scraps, lines or points that are more than 0.5 m apart in \"gp\" or that it "
        "can not find (Therion bends them together), with the gap",
        "Verbindungen (join) von Scraps, Linien oder Punkten, die in \"gp\" mehr als 0.5 m "
        "auseinander liegen oder die es nicht findet (Therion biegt sie zusammen), mit dem "
        "Abstand");
    for (const Join& j : joins_) {
        // A join is found only with at least two references, each resolving to a place.
        bool drawn = true, found = j.references.size() > 1, scraps = false;
        std::vector<std::vector<Point>> places;
        for (const Reference& r : j.references) {
            drawn = drawn && notDrawn_.count(r.id) == 0;
            std::vector<Point> c;
            bool scrap;
            found = found && candidates(r, c, scrap);
            scraps = scraps || scrap;
            places.push_back(c);
        }
        // A join that touches anything not drawn is left out of the report.
        if (!drawn) continue;
        double gap = -1;  // not known
        // The pairing of ends is used only for exactly two references that are both scraps; any
        // other mix with a scrap keeps -1 and is reported without a gap.
        if (found && scraps) {
            bool both = places.size() == 2;
            for (const Reference& r : j.references) both = both && scrapEnds_.count(r.id) != 0;
            if (both) gap = scrapGap(places[0], places[1], j.count);
        } else if (found) {
            // Otherwise the gap is the widest of the closest distances over every pair of
            // references. For points at 0, 30 and 100 cm on a line, these are 30, 100 and 70, so
            // the gap is 100, reported as ": 1.00 m".
            gap = 0;
            for (size_t a = 0; a < places.size(); ++a) {
                for (size_t b = a + 1; b < places.size(); ++b) {
                    gap = std::max(gap, closest(places[a], places[b]));
                }
            }
        }
        // For example, 50.4 rounds to 50 and passes; 50.6 rounds to 51 and is reported as ": 0.51
        // m".
        gap = std::round(gap);  // whole centimetres: a gap shown as 0.50 m is no gap
        if (std::isfinite(gap) && gap >= 0 && gap <= 50) continue;
        std::string name = j.name;
        // A gap of -1 or an infinite one is reported without a number.
        if (std::isfinite(gap) && gap > 0) {
            char metres[32];
            std::snprintf(metres, sizeof metres, ": %.2f m", gap / 100);
            name += metres;
        }
        report.add(kind, name);
    }
}
