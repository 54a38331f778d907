// The Therion import: a Therion file with its includes into the survey sheet and plan file of
// the directory that holds it.
#pragma once

#include <cstdio>
#include <string>
#include <vector>

#include "app/dialoge.h"
#include "therion/centreline_reader.h"
#include "therion/exchange_report.h"
#include "survey3d/station_list.h"

// Everything after the file chooser: chosenFile is the chosen Therion file, caveDir its folder
// (no trailing separator). True when the plan file "gp" was written; the caller then points its
// cave directory and Therion choosers at caveDir.
bool therionImport(const std::string& chosenFile, const std::string& caveDir, Dialoge& ui);

// The steps of the import, each on open streams, so that tests and fuzzers can run them alone.

inline constexpr int kMaxIncludeLevels = 10;  // open files of the include stack, chosen one too

// Bounds of what the includes may bring in, so that a runaway fan-out of includes (each file
// including the next ones many times over) ends with a message instead of filling the disk.
// No real cave comes near them.
struct FlattenLimits {
    int files = 10000;              // includes opened, every level together
    long long bytes = 256LL << 20;  // their sizes added up
};

// Copies the cleaned lines of `chosen` (opened from `chosenFile`) into `work`, each ended by
// "\r\n", with every include line replaced by the lines of the files it names: as Therion reads
// them, "input" in every file and "source" in a configuration (the chosen file, unless it is
// named ".th" or ".th2", and what it inputs). As Therion does, a name is looked for beside the
// file that holds the include line, with ".th" appended second; then, as a fall-back, in caveDir.
// Only regular files are opened. False after "too many SubFiles!!!", a limit, or a write to
// `work` that failed (a full disk): every include is closed then, `chosen` and `work` are left
// to the caller. What it can't carry over as Therion reads it goes into `report`.
bool flattenIncludes(FILE* chosen, const std::string& chosenFile, FILE* work,
                     const std::string& caveDir, Dialoge& ui, ExchangeReport& report,
                     const FlattenLimits& limits = FlattenLimits{});

// Reads the flattened text from its start and writes the survey sheet's shot and command lines
// (everything after the header) into `sheet`; what it can't read as Therion does goes into
// `report`. The stations that the text fixes go into `fixes`, under their sheet names.
void surveyPass(FILE* work, FILE* sheet, ExchangeReport& report,
                std::vector<FixedStation>* fixes = nullptr);

// The fit of one scrap: survey positions of stations A and B (east/north for a plan scrap,
// developed distance/height for an extended one, cm), their positions in the scrap, the level.
struct ScrapFit {
    double sa[2];
    double sb[2];
    double pa[2];
    double pb[2];
    int etage;  // 0 plan, 100 extended section, -1 not fitted
};

// Matches the scrap stations of the flattened text with the station list (columns 4 to 6 are
// used as scratch) and stores one row per closed scrap into `fits`, which it empties first.
// Returns the rows. A station point whose coordinates overflow when squared is passed over.
// Scraps that it can't place as Therion does (an elevation or no projection, no station to fit
// them onto) go into `report`.
int getStationNames(StationRow* stationen, const std::string* stationsnamen, int n,
                    std::vector<ScrapFit>& fits, FILE* work, ExchangeReport& report);

// Writes the line, area and label records of the flattened text, fitted by `fits`. A point or
// label that the transform carries beyond a double is passed over.
void drawingPass(FILE* work, FILE* plan, const ScrapFit* fits, int rows);
