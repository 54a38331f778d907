// The Therion centreline text written while the survey reader reads a sheet.
#include "survey3d/centreline.h"

#include <cmath>

namespace {

const char* const kUnitsAndOrder =
    "\tunits compass clino degrees\n\tdata normal from to compass clino tape\n";

// The survey that the export opens; a station without survey part belongs to it, as the map
// names such a station "<name>@speoline2therion".
const char* const kExportSurvey = "speoline2therion";

// The surveys of a dotted survey part, outermost first: "part1.cave" gives cave, part1.
std::vector<std::string> surveyPath(const std::string& part) {
    std::vector<std::string> path;
    std::string::size_type start = 0;
    for (;;) {
        const std::string::size_type dot = part.find('.', start);
        path.insert(path.begin(), part.substr(start, dot == std::string::npos ? dot : dot - start));
        if (dot == std::string::npos) return path;
        start = dot + 1;
    }
}

// The name under which an equate at the top level of the file reaches the station.
std::string equateName(const std::string& name, const std::string& station, const std::string& survey) {
    return survey.empty() ? station + "@" + kExportSurvey : name;
}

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

CentrelineWriter::~CentrelineWriter() {
    if (finished_ || out_ == nullptr) return;
    const std::string gathered = text(false);
    std::fwrite(gathered.data(), 1, gathered.size(), out_);
}

void CentrelineWriter::write(FILE* out, const Shot& shot) {
    out_ = out;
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
        if (pieces_.back().survey >= 0) pieces_.push_back({-1, ""});
        pieces_.back().equates += "equate\t" + equateName(shot.von, vonStation, vonSurvey) + "\t" +
                                  equateName(shot.nach, nachStation, nachSurvey) + "\n";
        equated_.push_back(vonSurvey);
        equated_.push_back(nachSurvey);
        return;
    }
    // Room for three finite doubles in full, the largest has 309 digits before the point.
    char numbers[1024];
    std::snprintf(numbers, sizeof numbers, "\t%0.1lf\t%0.1lf\t%0.2lf\n", shot.richtung, shot.neigung,
                  shot.laenge);
    surveys_[surveyOf(vonSurvey)].shots += "\t" + vonStation + "\t" + nachStation + numbers;
}

void CentrelineWriter::finish(FILE* out) {
    // A survey that only equates name must exist all the same, or Therion rejects the equate.
    for (const std::string& part : equated_) surveyOf(part);
    const std::string all = text(true);
    std::fwrite(all.data(), 1, all.size(), out);
    finished_ = true;
}

// The block of a survey part, made (with the blocks around it) where the sheet first names it.
int CentrelineWriter::surveyOf(const std::string& part) {
    if (part.empty()) return 0;
    const std::vector<std::string> path = surveyPath(part);
    int current = -1;
    for (const Piece& p : pieces_) {
        if (p.survey >= 0 && surveys_[p.survey].name == path[0]) {
            current = p.survey;
            break;
        }
    }
    if (current < 0) {
        surveys_.push_back({path[0], "", {}});
        current = static_cast<int>(surveys_.size()) - 1;
        pieces_.push_back({current, ""});
    }
    for (std::size_t k = 1; k < path.size(); ++k) {
        int found = -1;
        for (const int i : surveys_[current].inner) {
            if (surveys_[i].name == path[k]) {
                found = i;
                break;
            }
        }
        if (found < 0) {
            surveys_.push_back({path[k], "", {}});
            found = static_cast<int>(surveys_.size()) - 1;
            surveys_[current].inner.push_back(found);
        }
        current = found;
    }
    return current;
}

// `closed` false leaves the lines that would close the last piece unwritten.
std::string CentrelineWriter::text(bool closed) const {
    std::string all;
    for (std::size_t i = 0; i < pieces_.size(); ++i) {
        const bool close = closed || i + 1 < pieces_.size();
        const Piece& p = pieces_[i];
        if (p.survey >= 0) {
            appendSurvey(all, p.survey, close);
        } else {
            all += "  centreline\n" + p.equates;
            if (close) all += "  endcentreline\n";
        }
    }
    return all;
}

void CentrelineWriter::appendSurvey(std::string& all, int index, bool closed) const {
    const Survey& s = surveys_[index];
    // The caller has opened the first survey and its centreline; another survey has a
    // centreline only when it holds shots of its own.
    const bool centreline = index == 0 || !s.shots.empty();
    if (index != 0) {
        all += "survey " + s.name + "\n";
        if (centreline) all += std::string("centreline\n") + kUnitsAndOrder;
    }
    all += s.shots;
    if (!closed && s.inner.empty()) return;
    if (centreline) all += "  endcentreline\n";
    for (const int i : s.inner) appendSurvey(all, i, true);
    if (closed) all += "endsurvey\n";
}
