// The Therion centreline text of a survey sheet: one shot line per data line, survey blocks for
// the survey parts of the station names (after the last at sign), equates where two parts meet.
#pragma once

#include <cstdio>
#include <string>
#include <unordered_map>
#include <vector>

#include "survey3d/sheet_format.h"
#include "therion/exchange_report.h"

// Splits `name` at its last at sign: `station` before it, `survey` after it. Without an at sign
// the whole name is the station and the survey is empty. Returns the survey part's length.
int endung(std::string name, std::string& station, std::string& survey);

// A station of the text, under the name that Therion gives it.
struct CentrelineStation {
    std::string name;     // as the sheet has it
    std::string therion;  // "station@inner.outer", as the map must name it
    double east = 0;      // m from the first station, along the shots written (no loop closed)
    double north = 0;
    double up = 0;
};

// A shot or an equate of the text between two entries of the station list, with its vector (m).
struct CentrelineLeg {
    int from;
    int to;
    double east;
    double north;
    double up;
};

// What the last text written holds, for the map written after it and for the export's message:
// every station and leg written (the first station is the first one of the text's network) and
// what could not be written as the sheet has it.
struct CentrelineOutcome {
    std::vector<CentrelineStation> stations;
    std::vector<CentrelineLeg> legs;
    std::unordered_map<std::string, int> index;  // sheet name -> entry of `stations`
    ExchangeReport report;
};

// Set by every CentrelineWriter that writes its text; the caller of the survey reader clears it
// before the read.
CentrelineOutcome& centrelineOutcome();

// Gathers the data lines of one read and writes their text into a stream whose survey
// "speoline2therion" and its centreline block the caller has opened already. Therion takes each
// survey once only and reads a dotted survey part ("part1.cave") as survey part1 inside survey
// cave, so the shots of one survey part go into one block, nested as the part says, whatever
// their order in the sheet. A station without survey part is one of "speoline2therion".
//
// What Therion would refuse is written in a form it takes, or left out and told in the outcome's
// report: names beyond Therion's characters, or that it reads as a command, get a form of them
// that it takes (the same for the same name, never one that another station has); a shot between two survey parts goes into a
// centreline at the top level of the file with its full names (an equate when its length is 0);
// readings out of Therion's ranges are written as the same shot in range; shots with a number
// that is not finite, shots from a station to itself, and the parts of the survey that nothing
// joins to the part of its first shot are left out.
class CentrelineWriter {
public:
    CentrelineWriter() = default;
    CentrelineWriter(const CentrelineWriter&) = delete;
    CentrelineWriter& operator=(const CentrelineWriter&) = delete;
    // A writer dropped without finish() (the reader stopped at a full survey table) still puts
    // what it gathered into the stream of its last write, without the closing lines.
    ~CentrelineWriter();

    // One data line, its inclination and bearing already adjusted for method and direction.
    void write(FILE* out, const Shot& shot);
    // Writes the whole text, with the lines that close what the caller opened. A sheet whose
    // header places it (easting, northing or altitude) fixes the station that the reduction
    // anchors there, row 0's from-station, at the header's values as they stand.
    void finish(FILE* out, const SheetState& header);

private:
    void put(FILE* out, bool closed, const SheetState* header);

    std::vector<Shot> shots_;
    FILE* out_ = nullptr;  // the stream of the last write
    bool finished_ = false;
};
