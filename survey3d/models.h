// The profile and tube models of a cave ("profile.vtk", "tube.vtk", VTK legacy text in cm), read
// into one set of tables and brought into the scaled frame of the survey table.
#pragma once

#include <functional>
#include <string>

inline constexpr int kModelSlots = 10000;  // size of tri, trip and durchmesser
inline constexpr int kMaxModelPoints = 9999;  // the 10000th point of both models together fails

// Axes as in the survey table in 3D mode: 0 east, 1 up, 2 north negated. Profile points stand at
// 0 .. tripoints-1, the tube points follow up to tubepoints-1.
extern double tri[kModelSlots][3];
// Cell lists: the profile's strips from index 0, the tube's polylines from tubelinepointsstart.
// Each record is a count n and n point indices; a count of 0 ends a list.
extern int trip[kModelSlots];
extern int tripoints;             // profile points; 0 when no profile is loaded
extern int tubepoints;            // one past the last tube point; tripoints when no tube is loaded
extern int tubelinepointsstart;   // where the tube list starts in trip (one past the profile's 0)
// Tube diameters in scaled units, indexed by the point's position in the tube file.
extern float durchmesser[kModelSlots];

// Both readers take a model that is no regular file, or too large, as missing after a message.
// The box comes from the model when the survey has none (no sheet, or a sheet without shots).

// Reads dir/profile.vtk, or else dir/<last name>-profile.vtk. 1 when read; -1 when neither opens
// or the file holds too many points (with a message).
int readTriangles(const std::string& dir);
// Reads dir/tube.vtk after the profile. 1 when read; -1 when it doesn't open or holds too many
// points (with a message); the profile stays.
int readTubes(const std::string& dir);
// The survey box (max, min, absmax) from the raw points tri[first .. end-1] (cm); nothing when
// first >= end. Points that all coincide give absmax 1.
void max_und_min_ermitteln(int first, int end);

// The second name of the profile: dir/<last name of dir>-profile.vtk.
std::string secondProfileName(const std::string& dir);

// Walks the cell list that starts at trip[start] and calls `cell` with each record's indices and
// count. Counts and indices are taken as they stand but never trusted: a negative count, like 0,
// ends the list, so does a record that runs past the table, and a record with an index outside
// 0 .. points-1 is left out whole.
void forEachCell(int start, int points, const std::function<void(const int* indices, int count)>& cell);
