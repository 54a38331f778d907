// The Therion centreline text of a survey sheet: one shot line per data line, survey blocks for
// the survey parts of the station names (after the last at sign), equates where two parts meet.
#pragma once

#include <cstdio>
#include <string>
#include <vector>

#include "survey3d/sheet_format.h"

// Splits `name` at its last at sign: `station` before it, `survey` after it. Without an at sign
// the whole name is the station and the survey is empty. Returns the survey part's length.
int endung(std::string name, std::string& station, std::string& survey);

// Gathers the text of the data lines of one read and writes it into a stream whose survey
// "speoline2therion" and its centreline block the caller has opened already. Therion takes each
// survey once only and reads a dotted survey part ("part1.cave") as survey part1 inside survey
// cave, so the shots of one survey part go into one block, nested as the part says, whatever
// their order in the sheet. A station without survey part is one of "speoline2therion".
class CentrelineWriter {
public:
    CentrelineWriter() = default;
    CentrelineWriter(const CentrelineWriter&) = delete;
    CentrelineWriter& operator=(const CentrelineWriter&) = delete;
    // A writer dropped without finish() (the reader stopped at a full survey table) still puts
    // what it gathered into the stream of its last write, without the closing lines.
    ~CentrelineWriter();

    // One data line, its inclination and bearing already adjusted for method and direction. A
    // line with a number that is not finite writes nothing.
    void write(FILE* out, const Shot& shot);
    // Writes the whole text, with the lines that close what the caller opened.
    void finish(FILE* out);

private:
    struct Survey {
        std::string name;
        std::string shots;       // its shot lines
        std::vector<int> inner;  // surveys nested in it, in the order they were first named
    };
    // The text at the top level of the file, in the order the sheet first reaches it: a survey
    // block (the first one the caller's "speoline2therion") or a block of equates.
    struct Piece {
        int survey;            // index into surveys_, -1 for a block of equates
        std::string equates;   // its equate lines
    };

    int surveyOf(const std::string& part);
    std::string text(bool closed) const;
    void appendSurvey(std::string& text, int index, bool closed) const;

    std::vector<Survey> surveys_{{"speoline2therion", "", {}}};
    std::vector<Piece> pieces_{{0, ""}};
    std::vector<std::string> equated_;  // survey parts that equates name, which must exist
    FILE* out_ = nullptr;               // the stream of the last write
    bool finished_ = false;
};
