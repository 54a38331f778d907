// The survey reader: reads the sheet into the survey table, anchors the first station, places
// every other station from its first placed neighbour and scales the survey for the 3D view.
#include "survey3d/reduction.h"

#include <cmath>
#include <cstring>
#include <functional>
#include <queue>
#include <unordered_map>

#include "app/dialoge.h"
#include "app/file_system.h"
#include "app/language.h"
#include "survey3d/ascii_fold.h"
#include "survey3d/cave_file.h"
#include "survey3d/centreline.h"
#include "survey3d/degrees.h"
#include "survey3d/line_reader.h"
#include "survey3d/sheet_format.h"

double von[kMaxRows][3];
double nach[kMaxRows][3];
std::string vonNR[kMaxRows];
std::string nachNR[kMaxRows];
int lines = 0;
double ganglaenge = 0;
double max[3];
double min[3];
double absmax = -1.0;
double gaussmp[3];

namespace {

constexpr double kBoxStart = 9999999;

// The header's easting, northing or altitude brought into the last 100 km, sign kept.
double anchorValue(double v) { return std::fmod(v, 100000.0); }

void copyPoint(const double* from, double* to) { std::memcpy(to, from, 3 * sizeof(double)); }

// Case a to d: which name of row t meets which name of row i.
enum class Link { VonVon, NachVon, VonNach, NachNach };

void resolveFrom(int i, int t, Link link) {
    switch (link) {
    case Link::VonVon:
        copyPoint(von[t], von[i]);
        berechnenach(i);
        break;
    case Link::NachVon:
        copyPoint(nach[t], von[i]);
        berechnenach(i);
        break;
    case Link::VonNach:
        copyPoint(nach[i], von[i]);
        copyPoint(von[t], nach[i]);
        berechnevon(i);
        break;
    case Link::NachNach:
        copyPoint(nach[i], von[i]);
        copyPoint(nach[t], nach[i]);
        berechnevon(i);
        break;
    }
}

void showMissingMethod() {
    dialoge().meldung(kMessageCaption,
                      sprachtext("There is no information about the method of measurement in "
                                 "daten.txt!\n\nCommando: equipment normal\nor\nCommand: "
                                 "equipment sunto\n\nWe use SUNTO",
                                 "Angabe zur Messmethode fehlt in daten.txt!\n\nKommando: messung "
                                 "haengezeug\noder\nKommando: messung sunto\n\nWir nehmen SUNTO"));
}

void showUndefinedPoint(int row) {
    // Built as a string: station names may be of any length.
    std::string text = sprachtext("Undefined survey point in data line ",
                                  "Undefinierter Messpunkt in Datenzeile ");
    text += std::to_string(row + 1);
    text += sprachtext(" from:", " von:");
    text += vonNR[row];
    text += sprachtext(" to:", " nach:");
    text += nachNR[row];
    dialoge().meldung(kMessageCaption, text);
}

// The location point's offset from the first station. A read that finds no placed row at the
// location point sets it to 0, so an earlier cave's offset never shifts this one's models.
void setLocationPoint(int einmessvon, int einmessnach, const std::vector<char>& resolved) {
    const double* point = nullptr;
    if (einmessvon > 0 && resolved[einmessvon]) {
        point = von[einmessvon];
    } else if (einmessnach > 0 && resolved[einmessnach]) {
        point = nach[einmessnach];
    }
    for (int k = 0; k < 3; ++k) gaussmp[k] = point ? point[k] - von[0][k] : 0.0;
}

// 3D mode: the box, the divisor and the scaled cube. Returns false after the message on the
// first row left unplaced, with the box of the rows before it.
bool scaleSurvey(int rows, const std::vector<char>& resolved) {
    for (int k = 0; k < 3; ++k) {
        max[k] = -kBoxStart;
        min[k] = kBoxStart;
    }
    for (int i = 0; i < rows; ++i) {
        if (!resolved[i]) {
            showUndefinedPoint(i);
            return false;
        }
        for (const double* p : {von[i], nach[i]}) {
            for (int k = 0; k < 3; ++k) {
                if (p[k] > max[k]) max[k] = p[k];
                if (p[k] < min[k]) min[k] = p[k];
            }
        }
    }
    absmax = halfLargestExtent();
    for (int i = 0; i < rows; ++i) {
        for (double* p : {von[i], nach[i]}) {
            for (int k = 0; k < 3; ++k) p[k] = (p[k] - (max[k] + min[k]) / 2) / absmax;
            p[2] = -p[2];
        }
    }
    return true;
}

}  // namespace

bool boxIsEmpty() { return max[0] < min[0] || max[1] < min[1] || max[2] < min[2]; }

double halfLargestExtent() {
    double extent = max[0] - min[0];
    if (max[1] - min[1] > extent) extent = max[1] - min[1];
    if (max[2] - min[2] > extent) extent = max[2] - min[2];
    const double half = std::fabs(extent / 2);
    return half == 0 ? 1.0 : half;
}

// The angles stay in degrees: sinDegrees and cosDegrees are exact at multiples of 90 and give
// the same bits on every build, where sin and cos of the radians differ by runtime.
void berechnenach(int i) {
    const double l = nach[i][0];
    const double inc = nach[i][1];
    const double bea = nach[i][2];
    ganglaenge += l;
    nach[i][0] = von[i][0] + cosDegrees(inc) * sinDegrees(bea) * l;
    nach[i][2] = von[i][2] + cosDegrees(inc) * cosDegrees(bea) * l;
    nach[i][1] = von[i][1] + sinDegrees(inc) * l;
}

void berechnevon(int i) {
    const double l = von[i][0];
    const double a = -von[i][1];
    const double b = von[i][2] + 180;
    ganglaenge += l;
    von[i][0] = nach[i][0] + cosDegrees(a) * sinDegrees(b) * l;
    von[i][2] = nach[i][2] + cosDegrees(a) * cosDegrees(b) * l;
    von[i][1] = nach[i][1] + sinDegrees(a) * l;
}

// The pass-by-pass search visits row i in pass p at the moment (p, i). A row is placed at the
// first visit after one of its stations got a placed row, from the lowest placed row at that
// station. So this walks the moments in order (a heap of (pass, row) keys): placing row j at
// (p, j) schedules every row k of its stations for (p, k) when k > j, else (p + 1, k). Only the
// first placed row of a station schedules its rows: any later one gives no earlier moment.
void propagateSurvey(int rows, std::vector<char>& resolved) {
    std::unordered_map<std::string, int> ids;
    ids.reserve(2 * static_cast<size_t>(rows));
    int names = 0;
    // Every splay end is a point of its own, so that no row is placed from another's splay.
    auto idOf = [&](const std::string& name) {
        if (isSplayEnd(name)) return names++;
        const auto found = ids.emplace(name, names);
        if (found.second) ++names;
        return found.first->second;
    };
    std::vector<int> vonId(rows), nachId(rows);
    for (int i = 0; i < rows; ++i) {
        vonId[i] = idOf(vonNR[i]);
        nachId[i] = idOf(nachNR[i]);
    }

    // Rows of each station, as one list sliced by `first`.
    std::vector<int> first(names + 1, 0);
    for (int i = 0; i < rows; ++i) {
        ++first[vonId[i] + 1];
        if (nachId[i] != vonId[i]) ++first[nachId[i] + 1];
    }
    for (int n = 0; n < names; ++n) first[n + 1] += first[n];
    std::vector<int> members(first[names]);
    std::vector<int> fill(first.begin(), first.end() - 1);
    for (int i = 0; i < rows; ++i) {
        members[fill[vonId[i]]++] = i;
        if (nachId[i] != vonId[i]) members[fill[nachId[i]]++] = i;
    }

    constexpr int kNone = kMaxRows + 1;
    std::vector<int> lowestPlaced(names, kNone);
    std::vector<char> scheduled(names, 0);
    const long long stride = rows + 1;
    std::vector<long long> due(rows, -1);
    std::priority_queue<long long, std::vector<long long>, std::greater<long long>> moments;

    auto place = [&](int row, long long pass, int at) {
        for (int name : {vonId[row], nachId[row]}) {
            if (row < lowestPlaced[name]) lowestPlaced[name] = row;
            if (scheduled[name]) continue;
            scheduled[name] = 1;
            for (int m = first[name]; m < first[name + 1]; ++m) {
                const int k = members[m];
                if (resolved[k]) continue;
                const long long moment = (k > at ? pass : pass + 1) * stride + k;
                if (due[k] < 0 || moment < due[k]) {
                    due[k] = moment;
                    moments.push(moment);
                }
            }
        }
    };

    // Row 0 is placed before the first pass starts.
    place(0, 0, rows);
    while (!moments.empty()) {
        const long long moment = moments.top();
        moments.pop();
        const int i = static_cast<int>(moment % stride);
        if (resolved[i] || moment != due[i]) continue;
        const int t = std::min(lowestPlaced[vonId[i]], lowestPlaced[nachId[i]]);
        Link link = Link::NachNach;
        if (vonId[t] == vonId[i]) {
            link = Link::VonVon;
        } else if (nachId[t] == vonId[i]) {
            link = Link::NachVon;
        } else if (vonId[t] == nachId[i]) {
            link = Link::VonNach;
        }
        resolveFrom(i, t, link);
        resolved[i] = 1;
        place(i, moment / stride, i);
    }
}

int readGauss(const std::string& dir, FILE* file, int normieren) {
    const std::string path = dir + "/daten.txt";
    FILE* sheet = openCaveFile(path);
    if (sheet == nullptr) {
        absmax = -1.0;
        return -1;
    }
    const int result = readGaussFrom(sheet, file, normieren);
    std::fclose(sheet);
    return result;
}

int readGaussFrom(FILE* sheet, FILE* file, int normieren) {
    ganglaenge = 0;
    int i = 0;
    SheetState state;
    int einmessvon = 0;
    int einmessnach = 0;
    CentrelineWriter therion;
    char line[kLineBuffer];
    Shot shot;
    while (readlinefromfile(sheet, line) != -1) {
        if (interpretSheetLine(line, state, shot) != SheetLine::Shot) continue;
        if (equalsNoCase(shot.von, state.einmesspunkt)) einmessvon = i;
        if (equalsNoCase(shot.nach, state.einmesspunkt)) einmessnach = i;
        vonNR[i] = shot.von;
        nachNR[i] = shot.nach;
        if (state.messmethode == Messmethode::NichtAngegeben) {
            showMissingMethod();
            state.messmethode = Messmethode::Sunto;
        }
        adjustForMethod(state, shot);
        nach[i][0] = shot.laenge;
        nach[i][1] = shot.neigung;
        nach[i][2] = shot.richtung;
        if (file != nullptr) therion.write(file, shot);
        ++i;
        if (i > kMaxRows - 1) {
            dialoge().meldung(kMessageCaption,
                              sprachtext("Too many survey points!!!", "Zu viele Messpunkte!!!"));
            return -1;
        }
    }
    lines = i;
    if (file != nullptr) {
        therion.finish(file, state);
        return 1;
    }

    std::vector<char> resolved(lines, 0);
    if (lines > 0) {
        von[0][0] = anchorValue(state.rechtswert);
        von[0][1] = anchorValue(state.hoehe);
        von[0][2] = anchorValue(state.hochwert);
        berechnenach(0);
        resolved[0] = 1;
        propagateSurvey(lines, resolved);
    }
    setLocationPoint(einmessvon, einmessnach, resolved);

    if (normieren == 0) {
        for (int r = 0; r < lines; ++r) {
            if (resolved[r]) continue;
            vonNR[r].clear();
            nachNR[r].clear();
        }
        return lines;
    }
    if (!scaleSurvey(lines, resolved)) return -1;
    return lines;
}
