// Field readers and two-point fit of the Therion exchange.
#include "therion/fields.h"

#include <cmath>
#include <cstdlib>
#include <cstring>

#include "survey3d/station_list.h"

namespace {

constexpr double kPi = 3.141592653589793;

bool isDigit(char c) { return c >= '0' && c <= '9'; }

}  // namespace

int findinlineresult(const char* line, const char* key, std::string words[kFieldWords]) {
    const char* hit = std::strstr(line, key);
    if (hit == nullptr) return -1;
    const char* p = hit + std::strlen(key);
    if (*p != '\0') ++p;  // normally the separating blank; never looked at
    int count = 0;
    // Each slot takes the text up to the next blank, so an empty word costs a slot. For example,
    // with key "NAME" and line "NAME a  b", the blank after the key is skipped, the slots become
    // "a", "" and "b", and the count is 3.
    for (int slot = 0; slot < kFieldWords; ++slot) {
        words[slot].clear();
        const char* start = p;
        while (*p != '\0' && *p != ' ') ++p;
        words[slot].assign(start, p);
        ++count;
        if (*p == '\0') break;
        ++p;
    }
    return count;
}

int findinlineandreadstr(const char* line, const char* key, std::string& word) {
    const char* hit = std::strstr(line, key);
    if (hit == nullptr) return -1;
    const char* p = hit + std::strlen(key);
    // scanWord skips leading whitespace itself, so unlike findinlineresult no character after the
    // key is dropped unseen.
    return scanWord(p, word) ? 1 : 0;
}

bool scanWord(const char*& p, std::string& word) {
    while (isScanSpace(*p)) ++p;
    if (*p == '\0') return false;
    const char* start = p;
    while (*p != '\0' && !isScanSpace(*p)) ++p;
    word.assign(start, p);
    return true;
}

bool scanNumber(const char*& p, double& value) {
    const char* q = p;
    while (isScanSpace(*q)) ++q;
    const char* start = q;
    if (*q == '+' || *q == '-') ++q;
    int digits = 0;
    while (isDigit(*q)) ++q, ++digits;
    if (*q == '.') {
        ++q;
        while (isDigit(*q)) ++q, ++digits;
    }
    // Digits on either side of the point count, so "5." and ".5" are read, while a lone sign or
    // point is refused.
    if (digits == 0) return false;
    // The exponent is taken only when a digit follows, so "2e" reads 2 and leaves p on the 'e'.
    if (*q == 'e' || *q == 'E') {
        const char* e = q + 1;
        if (*e == '+' || *e == '-') ++e;
        if (isDigit(*e)) {
            while (isDigit(*e)) ++e;
            q = e;
        }
    }
    // strtod on a copy: it must not read further than the notation checked above.
    const std::string text(start, q);
    const double v = std::strtod(text.c_str(), nullptr);
    // A value such as "1e400" overflows to infinity and is refused, leaving p where it was.
    if (!std::isfinite(v)) return false;
    value = v;
    p = q;
    return true;
}

int findinlineandreadnum(const char* line, const char* key, double& first, double& second) {
    const char* hit = std::strstr(line, key);
    if (hit == nullptr) return -1;
    const char* p = hit + std::strlen(key);
    if (!scanNumber(p, first)) return 0;
    return scanNumber(p, second) ? 1 : 0;
}

int strcatuniversal(char* path, const char* text) {
    const size_t have = std::strlen(path);
    const size_t add = std::strlen(text);
    const size_t limit = 999;
    if (have + add <= limit) {
        std::memcpy(path + have, text, add + 1);
        return 1;
    }
    // With 995 characters held and 10 to add, only 4 are copied before the cut; a path already at
    // 999 or more gets nothing added but is still terminated at 999.
    if (have < limit) std::memcpy(path + have, text, limit - have);
    path[limit] = '\0';
    return -1;
}

double winkelausrechnen(double x1, double y1, double x2, double y2) {
    const double d = pytagoras(x1 - x2, y1 - y2);
    double a = std::asin((x2 - x1) / d);
    // asin alone gives only -pi/2..pi/2, so a point below the start is mirrored: straight down
    // gives pi, and (-1,-1) gives 5pi/4.
    if (y2 - y1 < 0) a = kPi - a;
    return a;
}

void adjustxy(double& x, double& y, double scale, double angle, double shiftX, double shiftY) {
    x *= scale;
    y *= scale;
    const double r = std::sqrt(x * x + y * y);
    double theta = 0;
    // The origin has no bearing (winkelausrechnen would give not-a-number), so it keeps theta 0
    // and ends at the shift alone.
    if (x != 0 || y != 0) theta = winkelausrechnen(0, 0, x, y) + angle;
    x = r * std::sin(theta) + shiftX;
    y = r * std::cos(theta) + shiftY;
}

double winkeldifferenz(double x1, double y1, double x2, double y2, double x3, double y3,
                       double x4, double y4) {
    return winkelausrechnen(x2, y2, x1, y1) - winkelausrechnen(x4, y4, x3, y3);
}
