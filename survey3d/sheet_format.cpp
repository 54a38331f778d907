// The survey sheet format: line kinds, the measurement state and the header values.
#include "survey3d/sheet_format.h"

#include <cstdio>
#include <cstring>
#include <vector>

#include "survey3d/ascii_fold.h"

namespace {

// The characters that isspace accepts in the C locale (blank, and tab up to carriage return), so
// the split below matches what "%s" skips.
bool isScanSpace(char c) { return c == ' ' || (c >= '\t' && c <= '\r'); }

// The words of a cleaned line, split where "%s" would split them.
std::vector<std::string> words(const char* line) {
    // Skips a run of spacing, stops at the terminating zero, then takes the run up to the next
    // spacing as one word; an empty or all-blank line gives an empty list.
    std::vector<std::string> out;
    const char* p = line;
    for (;;) {
        while (isScanSpace(*p)) ++p;
        if (*p == '\0') return out;
        const char* start = p;
        while (!isScanSpace(*p) && *p != '\0') ++p;
        out.emplace_back(start, p);
    }
}

bool isAny(const std::string& word, const char* a, const char* b) {
    return equalsNoCase(word.c_str(), a) || equalsNoCase(word.c_str(), b);
}

// A direction word sets the direction; returns false for any other word.
bool applyDirection(const std::string& word, SheetState& state) {
    if (isAny(word, "vormessung", "forewards")) {
        state.messrichtung = Messrichtung::Vorwaerts;
        return true;
    }
    if (isAny(word, "rueckmessung", "backwards")) {
        state.messrichtung = Messrichtung::Rueckwaerts;
        return true;
    }
    return false;
}

// The first word is the "kommando:" or "command:" key itself, so the command is the second:
// "command: equipment sunto" sets Sunto, "command: messung rueckmessung" sets the direction
// through the third word, and "command: backwards" sets it directly.
void applyCommand(const char* line, SheetState& state) {
    const std::vector<std::string> w = words(line);
    if (w.size() < 2) return;
    if (isAny(w[1], "messung", "equipment")) {
        if (w.size() < 3) return;
        if (equalsNoCase(w[2].c_str(), "sunto")) {
            state.messmethode = Messmethode::Sunto;
        } else if (isAny(w[2], "normal", "haengezeug")) {
            state.messmethode = Messmethode::Normal;
        } else {
            // An unknown third word changes nothing; the result of applyDirection is not needed
            // here.
            applyDirection(w[2], state);
        }
        return;
    }
    applyDirection(w[1], state);
}

struct MethodLine {
    const char* begin;
    Messmethode method;
};

// Any two prefixes differ within their shared length, so a line starts with at most one of them.
const MethodLine kMethodLines[] = {
    {"do sunto (\"false\")", Messmethode::Normal}, {"do sunto (\"true\")", Messmethode::Sunto},
    {"do sunto (false)", Messmethode::Normal},     {"do sunto (true)", Messmethode::Sunto},
    {"do sunto false", Messmethode::Normal},       {"do sunto true", Messmethode::Sunto},
};

// "%[^:]:%lf": the number after the first colon. A value that does not scan changes nothing.
void scanNumberAfterColon(const char* line, double& value) {
    const char* colon = std::strchr(line, ':');
    // A line that begins with the colon has an empty key, which "%[^:]" can't match, so nothing is
    // read.
    if (colon == nullptr || colon == line) return;
    double v;
    // "%lf" skips blanks after the colon: "Hoehe:  512.5 m" gives 512.5, while "Hoehe: abc" leaves
    // the altitude as it was.
    if (std::sscanf(colon + 1, "%lf", &v) == 1) value = v;
}

// "%[^:]:%s": the first word after the first colon.
void scanWordAfterColon(const char* line, std::string& value) {
    const char* colon = std::strchr(line, ':');
    if (colon == nullptr || colon == line) return;
    std::vector<char> word(std::strlen(colon) + 1);
    if (std::sscanf(colon + 1, "%s", word.data()) == 1) value = word.data();
}

// Each group holds every spelling of one key, matched only at the start of the line; "Easting:
// 3512345.6" sets rechtswert and nothing else.
void applyHeaderKeys(const char* line, SheetState& state) {
    for (const char* key : {"GaussR:", "Rechtswert:", "Easting:"}) {
        if (startsWithNoCase(line, key)) scanNumberAfterColon(line, state.rechtswert);
    }
    for (const char* key : {"GaussH:", "Hochwert:", "Northing:"}) {
        if (startsWithNoCase(line, key)) scanNumberAfterColon(line, state.hochwert);
    }
    for (const char* key : {"Hoehe:", "Altitude:"}) {
        if (startsWithNoCase(line, key)) scanNumberAfterColon(line, state.hoehe);
    }
    for (const char* key : {"Gaussmesspunkt:", "Einmesspunkt:", "Locationpoint:"}) {
        if (startsWithNoCase(line, key)) scanWordAfterColon(line, state.einmesspunkt);
    }
}

}  // namespace

bool scanDataLine(const char* line, Shot& shot) {
    // A %s item can never be longer than the line, so buffers of its length are always enough.
    const size_t room = std::strlen(line) + 1;
    std::vector<char> von(room), nach(room);
    // All five items go into locals first, so a line that fails leaves shot unchanged: "A1 A2 12.5
    // -30 270" gives A1 to A2, 12.5, -30 and 270, while "A1 A2 1 2" scans four and returns false.
    double l, n, r;
    if (std::sscanf(line, "%s%s%lf%lf%lf", von.data(), nach.data(), &l, &n, &r) != 5) return false;
    shot.von = von.data();
    shot.nach = nach.data();
    shot.laenge = l;
    shot.neigung = n;
    shot.richtung = r;
    return true;
}

bool isCommandLine(const char* line) {
    return startsWithNoCase(line, "kommando:") || startsWithNoCase(line, "command:");
}

SheetLine interpretSheetLine(const char* line, SheetState& state, Shot& shot) {
    // The shot test comes first: "GaussR: 10 20 30 40" is a shot from "GaussR:" to "10" and leaves
    // the easting as it was. Every other line runs through all three tests below, in this order.
    if (scanDataLine(line, shot)) return SheetLine::Shot;
    if (isCommandLine(line)) applyCommand(line, state);
    for (const MethodLine& m : kMethodLines) {
        if (startsWithNoCase(line, m.begin)) state.messmethode = m.method;
    }
    applyHeaderKeys(line, state);
    return SheetLine::Other;
}

void adjustForMethod(const SheetState& state, Shot& shot) {
    // Normal and backward, reading 100 and bearing 45: 100 - 90 = 10, negated to -10, bearing 225.
    // Sunto and NichtAngegeben leave the inclination as read.
    if (state.messmethode == Messmethode::Normal) shot.neigung -= 90.0;
    if (state.messrichtung == Messrichtung::Rueckwaerts) {
        shot.neigung = -shot.neigung;
        shot.richtung += 180.0;
    }
}
