// The Therion centreline text written while the survey reader reads a sheet.
#include "survey3d/centreline.h"

#include <cmath>

namespace {
const char* const kUnitsAndOrder =
    "\tunits compass clino degrees\n\tdata normal from to compass clino tape\n";
}  // namespace

int endung(std::string name, std::string& station, std::string& survey) {
    const std::string::size_type at = name.rfind('@');
    if (at == std::string::npos) {
        station = name;
        survey.clear();
        return 0;
    }
    station = name.substr(0, at);
    survey = name.substr(at + 1);
    return static_cast<int>(survey.size());
}

void CentrelineWriter::write(FILE* out, const Shot& shot) {
    // A number beyond a double scans as infinity; Therion reads neither that nor "nan". Such a
    // line is passed over like one whose numbers do not scan.
    if (!std::isfinite(shot.laenge) || !std::isfinite(shot.neigung) ||
        !std::isfinite(shot.richtung)) {
        return;
    }
    std::string vonStation, vonSurvey, nachStation, nachSurvey;
    endung(shot.von, vonStation, vonSurvey);
    endung(shot.nach, nachStation, nachSurvey);
    if (vonSurvey != nachSurvey) {
        // A shot between two survey parts becomes an equate; its measurement is not written.
        if (!aktsurvey_.empty()) {
            std::fputs("  endcentreline\nendsurvey\n  centreline\n", out);
            aktsurvey_.clear();
            declared_ = false;
        }
        std::fprintf(out, "equate\t%s\t%s\n", shot.von.c_str(), shot.nach.c_str());
        return;
    }
    if (!vonSurvey.empty() && vonSurvey != aktsurvey_) {
        std::fputs(aktsurvey_.empty() ? "  endcentreline\n" : "  endcentreline\nendsurvey\n", out);
        aktsurvey_ = vonSurvey;
        std::fprintf(out, "survey %s\ncentreline\n%s", aktsurvey_.c_str(), kUnitsAndOrder);
    } else if (aktsurvey_.empty() && !declared_) {
        // A shot into the equates' block: without these lines Therion would read its numbers in
        // its default order, tape first.
        std::fputs(kUnitsAndOrder, out);
        declared_ = true;
    }
    std::fprintf(out, "\t%s\t%s\t%0.1lf\t%0.1lf\t%0.2lf\n", vonStation.c_str(), nachStation.c_str(),
                 shot.richtung, shot.neigung, shot.laenge);
}

void CentrelineWriter::finish(FILE* out) {
    std::fputs(aktsurvey_.empty() ? "  endcentreline\n" : "  endcentreline\nendsurvey\n", out);
}
