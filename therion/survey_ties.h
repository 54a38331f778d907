// The imported survey sheet against what Therion makes of the project: the sheet's location
// from the project's fix, and the loops and further fixes that Therion adjusts the survey to
// while the plan, reduced from the sheet, places every station from one shot.
#pragma once

#include <cstdio>
#include <string>
#include <vector>

#include "survey3d/station_list.h"
#include "therion/centreline_reader.h"
#include "therion/exchange_report.h"

// Easting, northing and altitude of the sheet's first station (m).
struct SheetLocation {
    double east = 0;
    double north = 0;
    double up = 0;
};

// The imported sheet's header by the language flag, with the coordinates of `location`, or the
// fixed placeholder ones when it is null.
std::string importedSheetHeader(const SheetLocation* location);

// Reads the shots of `sheet` from its start and measures them against the station list of the
// plan (`n` stations, centimetres from the first one): the loops that do not close and the shots
// measured again, and every fix of a plan station beyond the first one, go into `report`. True,
// with `location`, when the first fix of a plan station places the plan's first station.
bool tieToFixes(FILE* sheet, const std::vector<FixedStation>& fixes, const StationRow* stationen,
                const std::string* names, int n, ExchangeReport& report, SheetLocation& location);
