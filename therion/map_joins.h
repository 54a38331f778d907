// The joins of a Therion map ("join" of scraps, lines or points) and how far apart the plan draws
// what they join: Therion bends the drawings until they meet there, the plan draws each scrap as
// it is fitted.
#pragma once

#include <functional>
#include <map>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include "therion/exchange_report.h"
#include "therion/survey_path.h"

class MapJoins {
public:
    // Takes a scrap point (x, y) into the plan (cm); false when it can't.
    using Carry = std::function<bool(double& x, double& y)>;

    // One line of the scrap being read, as its words: its lines and points with an -id, and the
    // open ends of its outline, in the scrap's coordinates mirrored as its -flip says.
    void read(const std::vector<std::string>& words, bool flipX, bool flipY);
    // The scrap being read ends: its objects are carried into the plan, or known as not drawn
    // when `carry` is null. Its id and those of its objects are completed in `survey`.
    void endScrap(const std::string& id, const Carry* carry, const SurveyPath& survey);
    // A "join" line, its references completed in `survey` as Therion completes them.
    void join(const std::vector<std::string>& words, const SurveyPath& survey);

    // Names every join whose objects lie more than 0.5 m apart in the plan, with the gap, and
    // every one whose objects it can't find. A join with an object of a scrap that is not drawn
    // says nothing: that scrap is named already.
    void tell(ExchangeReport& report) const;

private:
    using Point = std::pair<double, double>;
    struct Line {
        std::string id;
        std::vector<Point> points;
        std::map<std::string, size_t> marks;  // mark -> index of the point it follows
        bool closed = false;
        bool outline = false;  // part of the scrap's outer border
    };
    struct Reference {
        std::string id;    // completed
        std::string mark;  // "" for the whole object, else a mark, "end" or an index
    };
    struct Join {
        std::string name;
        std::vector<Reference> references;
        size_t count = 1;  // passages in which two scraps meet
    };

    void endLine();
    bool candidates(const Reference& r, std::vector<Point>& out, bool& scrap) const;

    // the scrap being read, in its own coordinates
    bool inLine_ = false;
    Line line_;
    std::vector<Line> lines_;
    std::map<std::string, Point> points_;

    // the drawn scraps, in the plan's coordinates (cm), by completed id
    std::map<std::string, Line> placedLines_;
    std::map<std::string, Point> placedPoints_;
    std::map<std::string, std::vector<Point>> scrapEnds_;
    std::set<std::string> notDrawn_;  // scraps not drawn, and their objects

    std::vector<Join> joins_;
};
