// The survey table and the survey reader: a cave's survey sheet read into one row per data line
// and reduced to station coordinates (or, with an open stream, written as Therion centreline).
#pragma once

#include <cstdio>
#include <string>
#include <vector>

inline constexpr int kMaxRows = 5000;  // rows of the survey table; the 5000th data line fails

// Axes of every coordinate triple: 0 east, 1 up, 2 north. Metres, or the cube -1..1 in 3D mode.
extern double von[kMaxRows][3];    // from-point of each row (a backward resolve passes the measurement through here)
extern double nach[kMaxRows][3];   // measurement (length, inclination, bearing), then the to-point
extern std::string vonNR[kMaxRows];   // from-station name of each row as read
extern std::string nachNR[kMaxRows];  // to-station name of each row as read
extern int lines;                  // rows of the last read that reached the end of the sheet
extern double ganglaenge;          // total length of the shots whose coordinates were computed (m)
extern double max[3];              // 3D mode: upper corner of the survey's box (m, before scaling)
extern double min[3];              // 3D mode: lower corner of the survey's box (m)
extern double absmax;              // half the largest extent (m); -1.0: no survey sheet could be read
extern double gaussmp[3];          // offset of the location point from the first station (m)

// No point has widened the box since it was set to its start values (max below min): so it is
// after a 3D read of a sheet without a shot.
bool boxIsEmpty();
// Half the largest extent of the box, the divisor that scales it into the cube. A box that is a
// single point has no extent to scale by: 1 then, which leaves every point at the centre.
double halfLargestExtent();

// Reads dir + "/daten.txt". Without a stream: raw mode (normieren 0) or 3D mode (otherwise);
// returns the number of rows, or -1. A sheet that is no regular file, or too large, is refused
// with a message and taken as missing. With a stream: writes the Therion centreline text into it
// and returns 1, or -1. Messages go through dialoge().
int readGauss(const std::string& dir, FILE* file, int normieren);
// readGauss on a sheet that is open already, read from where it stands to its end and left
// open: so a sheet can be reduced before it takes the place of the cave's own.
int readGaussFrom(FILE* sheet, FILE* file, int normieren);

// To-point of row i from its from-point and the measurement in nach[i]; adds the length.
void berechnenach(int i);
// From-point of row i from its to-point in nach[i] and the measurement moved into von[i].
void berechnevon(int i);

// Places the rows 0 .. rows-1 of the table from their neighbours, row 0 being placed already.
// `resolved` (rows entries, resolved[0] true) comes back true for every row placed. Each row is
// placed from exactly the neighbour, case and moment that the pass-by-pass search would use
// (lowest resolved row t first; from-from, to-from, from-to, to-to; rows placed earlier in a pass
// count at once), so coordinates and ganglaenge come out bit for bit the same, only without its
// quadratic cost per pass.
void propagateSurvey(int rows, std::vector<char>& resolved);
