// Therion's text as its own reader sees it: logical lines (a line ending in a backslash goes on
// in the next one, a comment ends the line unless it stands in quotes) and the words of a line.
#pragma once

#include <cstdio>
#include <string>
#include <vector>

// The logical lines of a Therion file, each cleaned as the shared line reader cleans a line
// (carriage returns dropped; blank, comma and tab runs into one blank, leading ones dropped; "#"
// and ";" end the line; at most kMaxLine characters), with two differences that Therion makes:
// inside double quotes nothing is a comment or a separator, and a line whose last character
// besides blanks and tabs is a backslash goes on in the next one, with neither the backslash
// nor the line break left, so that even a comment goes on there.
class TherionLineReader {
public:
    explicit TherionLineReader(FILE* file) : file_(file) {}

    // The next logical line; false when the file ended before any byte of a new line.
    bool next(std::string& line);
    // The last line was longer than kMaxLine characters: what follows them was dropped.
    bool cut() const { return cut_; }
    // Number of the physical line (from 1) that the last logical line began on.
    long firstLine() const { return first_; }

private:
    FILE* file_;
    long physical_ = 0;
    long first_ = 0;
    bool cut_ = false;
};

// One line of the flattened work file: up to its line feed, carriage returns dropped, at most
// kMaxLine characters (the rest is dropped). False at the end of the file with nothing read.
bool readWorkLine(FILE* file, std::string& line);

// The words of a line as Therion splits it: at blanks and tabs; "..." is one word without its
// quotes (a doubled "" in it stands for one quote), [...] one word without its brackets; "#"
// outside quotes ends the line.
std::vector<std::string> therionWords(const std::string& line);
