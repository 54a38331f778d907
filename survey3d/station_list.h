// The station list of a survey (every station once, with its offset from the first station and
// its developed distance, in centimetres) and the leg records of the plan file.
#pragma once

#include <cstdio>
#include <string>

inline constexpr int kMaxStations = 5000;  // room the callers provide

// Columns: 0 east, 1 north, 2 up offset from the first station, 3 developed distance (all cm);
// 4 to 7 are the caller's.
using StationRow = double[8];

// Reads dir's survey sheet in raw mode and lists its stations into the caller's arrays of
// kMaxStations entries. Returns the number of stations listed, at least 1.
int getGauss(const std::string& dir, StationRow* stationen, std::string* stationsnamen);
// getGauss on a sheet that is open already (readGaussFrom), so a sheet can be listed before it
// takes the place of the cave's own.
int getGaussFrom(FILE* sheet, StationRow* stationen, std::string* stationsnamen);

// Writes "mp 0 100 <from> <to>\n" for every row of the survey table with two non-empty names.
void writevonnach(FILE* file);

// The hypotenuse of a and b.
double pytagoras(double a, double b);
