// The records of the plan file "gp" as the Therion import writes them: the prologue with the
// stations, and the drawing records (lines, areas, labels), each starting with a line feed.
#pragma once

#include <cstdio>
#include <string>

#include "survey3d/station_list.h"

// The characters that the drawing program's script would evaluate in a name, and the backslash.
inline constexpr char kPlanEscaped[] = "\\[]$\"{}";

// The drawing program runs the plan file as a script: a name with "[", "$" or a quote would be
// evaluated there. Every such character (and the backslash) gets a backslash before it, which
// the script reads back as the character itself; ordinary names pass unchanged.
std::string planWord(const std::string& name);

// Records 1 to 4: the drawer, the reference station (names[0]), one station record per entry
// with columns 0 to 3, and the end of the prologue.
void writePlanPrologue(FILE* file, const StationRow* stationen, const std::string* names, int n);

// Opens a line or area record: a line feed, the type ("ml 2", "mfill f_block", ...), the level.
void writeRecordHeader(FILE* file, const char* type, int etage);

// One point of the open record, in whole centimetres.
void writePoint(FILE* file, double x, double y);

// A station label at (x, y) in whole centimetres.
void writeLabel(FILE* file, int etage, double x, double y, const std::string& text);
