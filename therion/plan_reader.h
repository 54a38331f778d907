// The reader side of the plan file "gp": its word rules, the extent of all coordinates and the
// record scan of one drawing level (stations, lines and rock areas), over an open stream.
#pragma once

#include <cstdio>
#include <string>
#include <vector>

// A word is read with at most this many bytes; a longer run of non-blanks comes as several words.
inline constexpr std::size_t kMaxPlanWord = 100;

// The drawing levels that are exported, in the order of the map file: plan 0-3, then the
// extended section 100-103.
inline constexpr int kPlanLevels[8] = {0, 1, 2, 3, 100, 101, 102, 103};

inline bool isExtendedLevel(int level) { return level >= 100; }

struct PlanPoint {
    double x;
    double y;
};

// What a line or area record is drawn as, by the first byte of its type (or its area kind).
enum class PlanClass { Contour, Wall, Pit, Chimney, Rock };

// Class of a line record's type word: '1' contour, '2' wall, '3' '4' '6' pit, '5' chimney.
// False for any other first byte (the record is read over).
bool lineClassOf(const std::string& type, PlanClass& out);
// True when an area record's kind is a rock area: "f_block..." in any case, or exactly "5".
bool isRockKind(const std::string& kind);

// The name that a word of the plan file stands for: the backslash that the import writes before
// each script character (planWord) is dropped. A backslash before any other byte stays.
std::string planWordName(const std::string& word);

// Next word: blanks, tabs and line ends skipped, then at most kMaxPlanWord non-blanks. False at
// the end of the stream (word unchanged).
bool readPlanWord(FILE* gp, std::string& word);

// The points of one record, read directly after its level: each a blank, "{" or a double quote,
// two numbers, "}" or a double quote. The first byte that does not fit ends the list and is
// consumed with it.
std::vector<PlanPoint> readPointList(FILE* gp);

// Smallest and largest x and y over every "{" followed by two numbers, in plan units / 5.
struct PlanExtent {
    double minX = 999999;
    double maxX = -999999;
    double minY = 999999;
    double maxY = -999999;
};

// Reads the whole stream from its start.
PlanExtent scanPlanExtent(FILE* gp);

// Receives the records of one level as the scan finds them.
class PlanLevelSink {
public:
    virtual ~PlanLevelSink() = default;
    // A station record, placed for the level: east/north on a plan level, developed distance and
    // height on a level of the extended section. The name is unescaped (planWordName).
    virtual void station(const std::string& name, double x, double y) = 0;
    // A line or rock area record of the level; `gp` stands at its point list, which the sink
    // reads (readPointList), or the scan goes on over the points word by word.
    virtual void shape(PlanClass kind, FILE* gp) = 0;
};

// Scans the whole stream from its start for the records of `level`.
void scanPlanLevel(FILE* gp, int level, PlanLevelSink& sink);

// The names (unescaped) of every complete station record of the stream, read from its start
// without the scan's line and area rules: so also the stations that a level's scan passes over,
// having taken their record for part of a line or area after a word beginning with "ml" or
// "mfill".
std::vector<std::string> planStationNames(FILE* gp);
