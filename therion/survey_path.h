// Where a line of a flattened Therion text stands: the surveys open there, inside a centreline
// or a comment block or not, and the full names of stations as Therion forms them.
#pragma once

#include <cstdio>
#include <set>
#include <string>
#include <vector>

// A station's full name is Therion's: "3" in survey part1 inside survey cave is "3@part1.cave",
// and a name that carries its own survey ("3@a" inside survey top) gets the enclosing path
// behind it ("3@a.top"). A survey declared with "-namespace off" adds no name part to the
// stations that stand in it: they belong to the survey around it ("4@b.a" is "4@a" when b has
// no namespace); the surveys inside it keep its name in their paths.
class SurveyPath {
public:
    // `namespaceOff`: the full paths ("b.a", innermost first) of the surveys without a
    // namespace, as namespaceOffSurveys finds them, so that a name can also refer to one that
    // the text declares further on.
    explicit SurveyPath(std::set<std::string> namespaceOff = {});

    enum class Event {
        None, SurveyOpened, SurveyRefused, SurveyClosed, CentrelineStarted, CentrelineEnded, Comment
    };

    // Follows one line, given as its words: "survey <name>" opens a survey, "endsurvey" closes
    // the innermost one; "centreline" (or "centerline") to "endcentreline" is a centreline,
    // whose lines open no survey; "comment" to "endcomment" outside a centreline is a comment
    // block, whose lines are no data (Comment for each of them). Keywords as Therion takes
    // them: lower-case whole words. A survey that Therion refuses (its name given twice in one
    // survey, or one with characters it doesn't take) opens with SurveyRefused.
    Event follow(const std::vector<std::string>& words);
    // The same for a line that is not yet split into words.
    Event follow(const char* line);

    std::string complete(const std::string& name) const;

    bool inCentreline() const { return centreline_; }
    // Inside a survey that Therion refuses, or one within it.
    bool refused() const { return refusedDepth_ != 0; }
    // The innermost open survey's full path ("inner.outer"), "" outside every survey.
    const std::string& path() const { return path_; }
    // Every survey without namespace seen so far, or handed in.
    const std::set<std::string>& namespaceOff() const { return off_; }

private:
    void rebuild();

    std::vector<std::string> open_;  // outermost first
    std::string path_;               // innermost first, joined by "."
    std::set<std::string> off_;
    std::set<std::string> declared_;  // full paths of the surveys opened so far
    size_t refusedDepth_ = 0;         // the number of open surveys when a refused one opened
    bool centreline_ = false;
    bool comment_ = false;
};

// Reads the flattened text from its start and gives the full path of every survey declared with
// "-namespace off"; the stream is rewound afterwards.
std::set<std::string> namespaceOffSurveys(FILE* work);
