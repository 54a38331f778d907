// Column rewrite and station fill, one line at a time.
#include "sheet/columns.h"

#include <cstdio>
#include <cstring>
#include <functional>
#include <vector>

#include "app/utf8_text.h"
#include "survey3d/sheet_format.h"

int row[5] = {0, 1, 2, 3, 4};

namespace {

bool isScanSpace(char c) { return c == ' ' || (c >= '\t' && c <= '\r'); }

// The line as far as a C string reaches.
std::string lineCopy(const std::string& line) { return line.substr(0, line.find('\0')); }

// Commas count as blanks, and the comment is no part of the fields.
std::string workCopy(const std::string& copy) {
    std::string work = copy.substr(0, copy.find_first_of("#;"));
    for (char& c : work) {
        if (c == ',') c = ' ';
    }
    return work;
}

// Where the fields that `format` (all conversions suppressed, ending in %n) reads from the work
// copy end: behind the word in which the scan stopped, so that a word with a number in front
// ("5abc") counts as a field, while two numbers written together ("10-5") count as two.
size_t scanEnd(const std::string& work, const char* format) {
    int n = 0;
    std::sscanf(work.c_str(), format, &n);
    size_t end = static_cast<size_t>(n);
    while (end < work.size() && !isScanSpace(work[end])) ++end;
    return end;
}

// The words of the work copy before `end`, split where "%s" splits.
std::vector<std::string> fieldsBefore(const std::string& work, size_t end) {
    std::vector<std::string> out;
    size_t p = 0;
    for (;;) {
        while (p < end && isScanSpace(work[p])) ++p;
        if (p >= end) return out;
        const size_t start = p;
        while (p < end && !isScanSpace(work[p])) ++p;
        out.push_back(work.substr(start, p - start));
    }
}

// What stands behind the fields in the line copy, with exactly one character (the separator, or
// a comment sign) skipped. The work copy has the same positions as the line copy.
std::string restBehind(const std::string& copy, size_t end) {
    if (end < copy.size()) ++end;
    return end < copy.size() ? copy.substr(end) : std::string();
}

std::string cutAtLineEnd(std::string out) {
    const size_t at = out.find_first_of("\r\n");
    if (at != std::string::npos) out.erase(at);
    return out;
}

std::string number(double v) {
    char buf[64];
    std::snprintf(buf, sizeof buf, "%0g", v);
    return buf;
}

// "%s%lf%lf%lf": a from-station and three numbers.
bool scanFromAndThree(const std::string& work) {
    std::vector<char> name(work.size() + 1);
    double a, b, c;
    return std::sscanf(work.c_str(), "%s%lf%lf%lf", name.data(), &a, &b, &c) == 4;
}

std::string rewriteLines(const std::string& text,
                         const std::function<std::string(const std::string&)>& perLine) {
    std::string out;
    out.reserve(text.size() + text.size() / 4);
    size_t start = 0;
    while (start < text.size()) {
        size_t end = text.find('\n', start);
        if (end == std::string::npos) end = text.size();
        out += perLine(text.substr(start, end - start));
        out += '\n';
        start = end + 1;
    }
    return out;
}

}  // namespace

std::string switchLine(const std::string& line) {
    const std::string copy = lineCopy(line);
    const std::string work = workCopy(copy);
    Shot shot;
    if (!scanDataLine(work.c_str(), shot)) return line;
    const double read[3] = {shot.laenge, shot.neigung, shot.richtung};
    double measured[3] = {0, 0, 0};  // length, inclination, bearing
    for (int k = 0; k < 3; ++k) {
        if (row[k] >= 0 && row[k] < 3) measured[row[k]] = read[k];
    }
    const size_t end = scanEnd(work, "%*s%*s%*lf%*lf%*lf%n");
    return cutAtLineEnd(shot.von + "\t" + shot.nach + "\t" + number(measured[0]) + "\t" +
                        number(measured[1]) + "\t" + number(measured[2]) + "\t" +
                        restBehind(copy, end));
}

std::string fillLine(const std::string& line, const std::string& prefix, int& counter) {
    const std::string copy = lineCopy(line);
    const std::string work = workCopy(copy);
    Shot shot;
    if (scanDataLine(work.c_str(), shot) || !scanFromAndThree(work)) return line;
    const size_t end = scanEnd(work, "%*s%*lf%*lf%*lf%n");
    std::vector<std::string> words = fieldsBefore(work, end);
    const std::string rest = restBehind(copy, end);
    words.resize(4);  // two numbers written together ("10-5") leave the last fields empty
    ++counter;
    return cutAtLineEnd(words[0] + "\t" + firstCharacters(prefix, kMaxPrefix) +
                        std::to_string(counter) + "\t" + words[1] + "\t" + words[2] + "\t" +
                        words[3] + "\t" + rest);
}

std::string switchText(const std::string& text) { return rewriteLines(text, switchLine); }

std::string fillText(const std::string& text, const std::string& prefix) {
    int counter = 0;
    return rewriteLines(text,
                        [&](const std::string& line) { return fillLine(line, prefix, counter); });
}
