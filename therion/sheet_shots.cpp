// Counting the data lines of a survey sheet.
#include "therion/sheet_shots.h"

#include "survey3d/line_reader.h"
#include "survey3d/sheet_format.h"

int countSheetShots(std::FILE* sheet) {
    SheetState state;
    Shot shot;
    char line[kLineBuffer];
    int shots = 0;
    while (readlinefromfile(sheet, line) != -1) {
        if (interpretSheetLine(line, state, shot) == SheetLine::Shot) ++shots;
    }
    return shots;
}
