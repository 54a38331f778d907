// The Therion centreline text of a survey sheet: one shot line per data line, survey blocks for
// the survey parts of the station names (after the last at sign), equates where two parts meet.
#pragma once

#include <cstdio>
#include <string>

#include "survey3d/sheet_format.h"

// Splits `name` at its last at sign: `station` before it, `survey` after it. Without an at sign
// the whole name is the station and the survey is empty. Returns the survey part's length.
int endung(std::string name, std::string& station, std::string& survey);

// Writes the text of the data lines of one read, in file order, into a stream whose survey
// "speoline2therion" and its centreline block the caller has opened already.
class CentrelineWriter {
public:
    // One data line, its inclination and bearing already adjusted for method and direction. A
    // line with a number that is not finite writes nothing.
    void write(FILE* out, const Shot& shot);
    // Closes the block that is open at the end of the sheet.
    void finish(FILE* out);

private:
    std::string aktsurvey_ = "speoline2therion";  // survey block open in the text; empty: the equates' block
    bool declared_ = false;  // the equates' block has its units and data order
};
