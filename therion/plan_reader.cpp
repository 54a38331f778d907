// The plan file reader: words, numbers and point lists read byte by byte with one byte of
// look-ahead, so that no word, number or level can run past anything, whatever the file holds.
#include "therion/plan_reader.h"

#include <cmath>
#include <cstdlib>
#include <cstring>

#include "survey3d/ascii_fold.h"
#include "therion/plan_writer.h"

namespace {

// White space as the C locale has it; bytes from 0x80 up are never white space.
bool isBlank(int c) { return c == ' ' || c == '\t' || c == '\n' || c == '\v' || c == '\f' || c == '\r'; }
bool isDigit(int c) { return c >= '0' && c <= '9'; }

void skipBlanks(FILE* gp) {
    int c;
    while ((c = std::getc(gp)) != EOF && isBlank(c)) {
    }
    if (c != EOF) std::ungetc(c, gp);
}

// Appends an optional sign and then the run of digits from `c` on; `c` is left at the first byte
// after them. True when at least one digit came.
bool takeDigits(FILE* gp, int& c, std::string& text, bool sign) {
    if (sign && (c == '+' || c == '-')) {
        text += static_cast<char>(c);
        c = std::getc(gp);
    }
    bool any = false;
    for (; isDigit(c); c = std::getc(gp)) {
        text += static_cast<char>(c);
        any = true;
    }
    return any;
}

// A decimal number after optional white space: sign, digits with an optional point, optional
// exponent. The byte after it stays unread. An exponent without digits fails the number with
// its bytes consumed, as a C scanf does with "100ergs". Infinity, NaN and numbers too large for
// a double are not numbers of a plan, so they fail too.
bool readNumber(FILE* gp, double& out) {
    skipBlanks(gp);
    std::string text;
    int c = std::getc(gp);
    bool digits = takeDigits(gp, c, text, true);
    if (c == '.') {
        text += '.';
        c = std::getc(gp);
        digits = takeDigits(gp, c, text, false) || digits;
    }
    bool valid = digits;
    if (digits && (c == 'e' || c == 'E')) {
        text += 'e';
        c = std::getc(gp);
        valid = takeDigits(gp, c, text, true);
    }
    if (!valid) {
        if (c != EOF) std::ungetc(c, gp);
        return false;
    }
    if (c != EOF) std::ungetc(c, gp);
    const double value = std::strtod(text.c_str(), nullptr);
    if (!std::isfinite(value)) return false;
    out = value;
    return true;
}

// A level as a decimal integer after optional white space. Values beyond the range of an int
// stay out of it (strtoll saturates) so that they match no level.
bool readLevel(FILE* gp, long long& out) {
    skipBlanks(gp);
    std::string text;
    int c = std::getc(gp);
    const bool digits = takeDigits(gp, c, text, true);
    if (c != EOF) std::ungetc(c, gp);
    if (!digits) return false;
    out = std::strtoll(text.c_str(), nullptr, 10);
    return true;
}

bool isLevel(bool known, long long level, int wanted) { return known && level == wanted; }

// The rest of a station record after its "mp_set": the name word (into `word`), "{" and four
// numbers, the closing brace passed over. False at the end of the stream; `complete` tells
// whether the name and all four numbers were read.
bool readStationRecord(FILE* gp, std::string& word, double (&n)[4], bool& complete) {
    complete = false;
    if (!readPlanWord(gp, word)) return false;
    skipBlanks(gp);
    const int c = std::getc(gp);
    if (c == '{') {
        if (readNumber(gp, n[0]) && readNumber(gp, n[1]) && readNumber(gp, n[2]) &&
            readNumber(gp, n[3])) {
            const int close = std::getc(gp);
            if (close != '}' && close != EOF) std::ungetc(close, gp);
            complete = true;
        }
    } else if (c != EOF) {
        std::ungetc(c, gp);
    }
    return true;
}

bool isStationKeyword(const std::string& word) { return startsWithNoCase(word.c_str(), "mp_set"); }

}  // namespace

bool lineClassOf(const std::string& type, PlanClass& out) {
    switch (type.empty() ? '\0' : type[0]) {
        case '1': out = PlanClass::Contour; return true;
        case '2': out = PlanClass::Wall; return true;
        case '3':
        case '4':
        case '6': out = PlanClass::Pit; return true;
        case '5': out = PlanClass::Chimney; return true;
        default: return false;
    }
}

bool isRockKind(const std::string& kind) {
    return startsWithNoCase(kind.c_str(), "f_block") || kind == "5";
}

std::string planWordName(const std::string& word) {
    std::string name;
    name.reserve(word.size());
    for (size_t i = 0; i < word.size(); ++i) {
        const char next = i + 1 < word.size() ? word[i + 1] : '\0';
        if (word[i] == '\\' && next != '\0' && std::strchr(kPlanEscaped, next) != nullptr) ++i;
        name += word[i];
    }
    return name;
}

bool readPlanWord(FILE* gp, std::string& word) {
    skipBlanks(gp);
    int c = std::getc(gp);
    if (c == EOF) return false;
    word.clear();
    while (c != EOF && !isBlank(c) && word.size() < kMaxPlanWord) {
        word += static_cast<char>(c);
        c = std::getc(gp);
    }
    if (c != EOF) std::ungetc(c, gp);
    return true;
}

std::vector<PlanPoint> readPointList(FILE* gp) {
    std::vector<PlanPoint> points;
    for (;;) {
        if (std::getc(gp) != ' ') break;
        const int open = std::getc(gp);
        if (open != '{' && open != '"') break;
        PlanPoint p;
        if (!readNumber(gp, p.x) || !readNumber(gp, p.y)) break;
        const int close = std::getc(gp);
        if (close != '}' && close != '"') break;
        points.push_back(p);
    }
    return points;
}

PlanExtent scanPlanExtent(FILE* gp) {
    std::rewind(gp);
    PlanExtent e;
    int c;
    while ((c = std::getc(gp)) != EOF) {
        if (c != '{') continue;
        double x;
        double y;
        if (!readNumber(gp, x) || !readNumber(gp, y)) continue;
        x /= 5;
        y /= 5;
        if (x < e.minX) e.minX = x;
        if (x > e.maxX) e.maxX = x;
        if (y < e.minY) e.minY = y;
        if (y > e.maxY) e.maxY = y;
    }
    return e;
}

void scanPlanLevel(FILE* gp, int level, PlanLevelSink& sink) {
    std::rewind(gp);
    // A record whose level is no whole number keeps the level read last in this scan.
    bool levelKnown = false;
    long long lastLevel = 0;
    std::string word;
    while (readPlanWord(gp, word)) {
        if (isStationKeyword(word)) {
            double n[4];
            bool complete;
            if (!readStationRecord(gp, word, n, complete)) break;
            if (complete) {
                const std::string name = planWordName(word);
                if (isExtendedLevel(level))
                    sink.station(name, n[3], n[2]);
                else
                    sink.station(name, n[0], n[1]);
            }
        }
        if (startsWithNoCase(word.c_str(), "ml")) {
            if (!readPlanWord(gp, word)) break;
            long long read;
            if (readLevel(gp, read)) {
                lastLevel = read;
                levelKnown = true;
            }
            PlanClass kind;
            if (isLevel(levelKnown, lastLevel, level) && lineClassOf(word, kind)) sink.shape(kind, gp);
        }
        if (startsWithNoCase(word.c_str(), "mfill")) {
            std::string kind;
            if (!readPlanWord(gp, kind)) break;
            long long read;
            if (readLevel(gp, read)) {
                lastLevel = read;
                levelKnown = true;
            }
            if (isLevel(levelKnown, lastLevel, level) && isRockKind(kind)) sink.shape(PlanClass::Rock, gp);
        }
    }
}

std::vector<std::string> planStationNames(FILE* gp) {
    std::rewind(gp);
    std::vector<std::string> names;
    std::string word;
    while (readPlanWord(gp, word)) {
        if (!isStationKeyword(word)) continue;
        double n[4];
        bool complete;
        if (!readStationRecord(gp, word, n, complete)) break;
        if (complete) names.push_back(planWordName(word));
    }
    return names;
}
