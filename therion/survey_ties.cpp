// The imported sheet's location and the gaps between Therion's adjusted survey and the plan.
#include "therion/survey_ties.h"

#include <unordered_map>

#include "app/language.h"
#include "app/number_text.h"
#include "app/utf8_text.h"
#include "survey3d/degrees.h"
#include "survey3d/line_reader.h"
#include "survey3d/loops.h"
#include "survey3d/sheet_format.h"

// With no location the header carries fixed placeholder coordinates; otherwise each coordinate is
// written with two decimals by fixedText.
std::string importedSheetHeader(const SheetLocation* location) {
    // The placeholder coordinates stay as they always were, byte for byte.
    const std::string east = location ? fixedText(location->east, 2) : "4500000";
    const std::string north = location ? fixedText(location->north, 2) : "5200000";
    const std::string up = location ? fixedText(location->up, 2) : "2000";
    // A language flag of 1 gives the English labels; any other value gives the German ones.
    if (sprache == 1) {
        return "Name: imported from Therion\nLocation: Therionmountain\nK.Nr.: 1234/567\n\nGaussR: " +
               east + "\nGaussH: " + north + "\nAltitude: " + up +
               "\n\n#from\tto\tlength\tinclinat.\tbearing\tcomment\n";
    }
    return "Name: aus Therion importiert\nLage: Therionberg\nK.Nr.: 1234/567\n\nGaussR: " + east +
           "\nGaussH: " + north + "\nHoehe: " + up +
           "\n\n#von\tnach\tLaenge\tNeigung\tRichtung\tKommentar\n";
}

bool tieToFixes(FILE* sheet, const std::vector<FixedStation>& fixes, const StationRow* stationen,
                const std::string* names, int n, ExchangeReport& report, SheetLocation& location) {
    // Maps each plan station name to its index; emplace keeps the first index when a name appears
    // twice.
    std::unordered_map<std::string, int> listed;
    for (int i = 0; i < n; ++i) listed.emplace(names[i], i);

    // The shots between stations of the plan, as the sheet's reduction reads them.
    std::vector<NetworkShot> shots;
    std::vector<std::string> shotNames;
    SheetState state;
    Shot shot;
    char line[kLineBuffer];
    std::rewind(sheet);
    while (readlinefromfile(sheet, line) != -1) {
        if (interpretSheetLine(line, state, shot) != SheetLine::Shot) continue;
        const auto from = listed.find(shot.von), to = listed.find(shot.nach);
        if (from == listed.end() || to == listed.end()) continue;
        // A shot read before any method line is taken as Sunto, the method that the survey pass
        // writes at the start of each centreline.
        if (state.messmethode == Messmethode::NichtAngegeben) state.messmethode = Messmethode::Sunto;
        adjustForMethod(state, shot);
        const double l = shot.laenge, c = shot.neigung, b = shot.richtung;
        // The components are east cos(c)·sin(b)·l, north cos(c)·cos(b)·l and up sin(c)·l; for
        // example, l=10, c=0, b=90 gives east 10, north about 0 and up 0.
        shots.push_back({from->second, to->second, cosDegrees(c) * sinDegrees(b) * l,
                         cosDegrees(c) * cosDegrees(b) * l, sinDegrees(c) * l});
        shotNames.push_back(utf8OrLatin1(shot.von) + " " + utf8OrLatin1(shot.nach));
    }

    // The fixes of plan stations in local coordinates; those of a system that Therion converts
    // give no metres to compare with the survey's.
    std::vector<NetworkFix> local;
    std::vector<std::string> fixNames;
    // This is the first fix in the order of `fixes` that names a plan station, even one with a cs,
    // and it alone decides the location.
    const FixedStation* first = nullptr;
    for (const FixedStation& f : fixes) {
        const auto at = listed.find(f.station);
        if (at == listed.end()) continue;
        if (first == nullptr) first = &f;
        // A fix with a cs is left out of the gap check, but it can still be `first` and so refuse
        // the location below.
        if (!f.cs.empty()) continue;
        local.push_back({at->second, f.east, f.north, f.up});
        fixNames.push_back(utf8OrLatin1(f.station));
    }
    reportNetworkGaps(networkGaps(n, shots, local), shotNames, fixNames, "the plan", "der Plan",
                      report);

    // When no fix names a plan station, `location` is left as it was.
    if (first == nullptr) return false;
    if (!first->cs.empty()) {
        report.add(sprachtext("fixed stations in a coordinate system that Therion converts (cs), "
                              "not taken for the location of daten.txt",
                              "Festpunkte in einem Koordinatensystem, das Therion umrechnet (cs), "
                              "nicht fuer die Lage in daten.txt genommen"),
                   utf8OrLatin1(first->station) + " (" + first->cs + ")");
        return false;
    }
    // at() cannot throw here, because `first` was only set for a station that was found in
    // `listed`.
    const StationRow& at = stationen[listed.at(first->station)];
    // The station rows are in centimetres from the first station, so the fix minus the row divided
    // by 100 gives the first station's metres; for example, east 100.0 with at[0]=250 gives 97.5.
    location = {first->east - at[0] / 100, first->north - at[1] / 100, first->up - at[2] / 100};
    return true;
}
