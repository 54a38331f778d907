// The Therion centreline text written while the survey reader reads a sheet.
#include "survey3d/centreline.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <deque>
#include <sstream>
#include <unordered_set>

#include "app/language.h"
#include "app/number_text.h"
#include "app/utf8_text.h"
#include "survey3d/loops.h"

namespace {

constexpr double kPi = 3.141592653589793;  // as the reduction has it

const char* const kUnitsAndOrder =
    "\tunits compass clino degrees\n\tdata normal from to compass clino tape\n";

// The survey that the export opens; a station without survey part belongs to it, as the map
// names such a station "<name>@speoline2therion".
const char* const kExportSurvey = "speoline2therion";

// Therion's names, as therion 6.1 takes them: a survey name is a keyword (letters A-Z and a-z,
// digits and "_-/", not beginning with "-"); a station name is an extended keyword (these and,
// after its first byte, also "+*.,'"), and "-" or "." alone is an anonymous station.
const char* const kKeywordMarks = "_-/";
const char* const kStationMarks = "+*.,'";

bool isKeywordByte(unsigned char c) {
    return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') ||
           (c != 0 && std::strchr(kKeywordMarks, c) != nullptr);
}

// The ASCII forms of the letters U+00C0 to U+017F (Latin-1 and Latin Extended-A), in order, as a
// surveyor would spell them without the accent: "ä" ae, "ß" ss, "é" e, "ł" l; "_" for the two
// signs among them.
const char* const kLatinLetters =
    "A A A A Ae A AE C E E E E I I I I D N O O O O Oe _ O U U U Ue Y Th ss a a a a ae a ae c "
    "e e e e i i i i d n o o o o oe _ o u u u ue y th y A a A a A a C c C c C c C c D d D d "
    "E e E e E e E e E e G g G g G g G g H h H h I i I i I i I i I i IJ ij J j K k k L l L l "
    "L l L l L l N n N n N n n N n O o O o O o OE oe R r R r R r S s S s S s S s T t T t T t "
    "U u U u U u U u U u U u W w Y y Y Z z Z z Z z s";

const std::vector<std::string>& latinLetters() {
    static const std::vector<std::string> table = [] {
        std::vector<std::string> out;
        std::istringstream words(kLatinLetters);
        for (std::string w; words >> w;) out.push_back(w);
        return out;
    }();
    return table;
}

// `text` with every character that a Therion name can't hold replaced: a letter with an accent
// by its plain form, anything else by "_". A byte outside a valid UTF-8 sequence is read as its
// Latin-1 character, as the message shows it. `more`: the marks the name may hold besides those
// of a keyword.
std::string asciiForm(const std::string& text, const char* more) {
    std::string out;
    const auto* p = reinterpret_cast<const unsigned char*>(text.data());
    for (std::size_t i = 0; i < text.size();) {
        std::size_t length = utf8SequenceLength(p + i, text.size() - i);
        const unsigned long c = length == 0 ? p[i] : utf8CodePoint(p + i, length);
        i += length == 0 ? 1 : length;
        if (c < 0x80 && (isKeywordByte(static_cast<unsigned char>(c)) ||
                         (c != 0 && std::strchr(more, static_cast<int>(c)) != nullptr))) {
            out += static_cast<char>(c);
        } else if (c >= 0xC0 && c < 0x180) {
            out += latinLetters()[c - 0xC0];
        } else {
            out += '_';
        }
    }
    return out;
}

// The words that therion 6.1 reads as a command of the centreline when one stands first on a
// shot line ("fix 2 0 0 5" fixes station 2), so no from-station may be named so.
const char* const kCentrelineCommands[] = {
    "author",     "break",      "calibrate",   "copyright",  "cs",           "data",
    "date",       "declination", "encoding",   "endcenterline", "endcentreline", "endgroup",
    "equate",     "explo-date", "explo-team",  "extend",     "fix",          "flags",
    "grade",      "grid-angle", "group",       "id",         "infer",        "input",
    "instrument", "mark",       "sd",          "station",    "station-names", "team",
    "title",      "units",      "vthreshold",  "walls"};

// Therion's "-" is its anonymous station, a new one for every shot, as the sheet's splay end is.
const char* const kSplayEnd = "-";

// The station part as Therion takes it; the same string when it takes it as it is.
std::string stationForm(const std::string& station) {
    std::string out = asciiForm(station, kStationMarks);
    if (out.empty() || out == "-") return "_";
    if (std::strchr(kStationMarks, out[0]) != nullptr) out[0] = '_';
    for (const char* command : kCentrelineCommands) {
        if (out == command) return out + "_";
    }
    return out;
}

// The surveys of a survey part as Therion takes them, outermost first: "part1.cave" gives cave,
// part1. An empty piece ("a.", ".b", "a..c") names no survey and is left out; a part without any
// piece is the export's survey.
std::vector<std::string> surveyPath(const std::string& part) {
    std::vector<std::string> path;
    std::string::size_type start = 0;
    for (;;) {
        const std::string::size_type dot = part.find('.', start);
        const std::string piece = part.substr(start, dot == std::string::npos ? dot : dot - start);
        if (!piece.empty()) {
            std::string form = asciiForm(piece, "");
            if (form[0] == '-') form[0] = '_';
            path.insert(path.begin(), form);
        }
        if (dot == std::string::npos) break;
        start = dot + 1;
    }
    if (path.empty()) path.push_back(kExportSurvey);
    return path;
}

// The survey part by which Therion refers to the surveys of `path`: "part1.cave".
std::string pathName(const std::vector<std::string>& path) {
    std::string out;
    for (auto p = path.rbegin(); p != path.rend(); ++p) out += (out.empty() ? "" : ".") + *p;
    return out;
}

// The same shot with readings that Therion takes: therion refuses a negative length, a clino
// beyond -90..90 and a bearing outside -360..720 (as written, with one decimal). Readings in
// those ranges stay exactly as they are.
void inTherionRange(double& length, double& clino, double& bearing) {
    if (length < 0) {
        length = -length;
        clino = -clino;
        bearing += 180;
    }
    if (clino < -90 || clino > 90) {
        clino = std::remainder(clino, 360.0);
        if (clino > 90 || clino < -90) {
            clino = (clino > 0 ? 180 : -180) - clino;
            bearing += 180;
        }
    }
    if (bearing < -360 || bearing >= 719.95) {
        bearing = std::fmod(bearing, 360.0);
        if (bearing < 0) bearing += 360;
    }
}

std::string readings(const Shot& shot) {
    double length = shot.laenge, clino = shot.neigung, bearing = shot.richtung;
    inTherionRange(length, clino, bearing);
    // Room for three finite doubles in full, the largest has 309 digits before the point.
    char numbers[1024];
    std::snprintf(numbers, sizeof numbers, "\t%0.1lf\t%0.1lf\t%0.2lf\n", bearing, clino, length);
    return numbers;
}

// Disjoint sets of stations, joined by the shots between them.
class Parts {
public:
    explicit Parts(std::size_t n) : parent_(n) {
        for (std::size_t i = 0; i < n; ++i) parent_[i] = static_cast<int>(i);
    }
    int find(int i) {
        while (parent_[i] != i) i = parent_[i] = parent_[parent_[i]];
        return i;
    }
    void join(int a, int b) { parent_[find(a)] = find(b); }

private:
    std::vector<int> parent_;
};

// The text of the surveys and top-level blocks, gathered shot by shot.
class Text {
public:
    // The block of a survey, made (with the blocks around it) where the sheet first reaches it.
    int surveyOf(const std::vector<std::string>& path) {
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
            pieces_.push_back({current, "", false});
        }
        for (std::size_t k = 1; k < path.size(); ++k) {
            int found = -1;
            for (const int i : surveys_[current].inner) {
                if (surveys_[i].name == path[k]) found = i;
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

    void addShot(const std::vector<std::string>& path, const std::string& line) {
        surveys_[surveyOf(path)].shots += line;
    }

    // A line before the shots of a survey that the text holds already.
    void addFirst(const std::vector<std::string>& path, const std::string& line) {
        std::string& shots = surveys_[surveyOf(path)].shots;
        shots.insert(0, line);
    }

    // A line of the centreline at the top level of the file, which Therion reads with the full
    // names of the stations; `shot` false for an equate.
    void addTopLevel(const std::string& line, bool shot) {
        if (pieces_.back().survey >= 0) pieces_.push_back({-1, "", false});
        pieces_.back().lines += line;
        pieces_.back().shots = pieces_.back().shots || shot;
    }

    // `closed` false leaves the lines that would close the last piece unwritten.
    std::string text(bool closed) const {
        std::string all;
        for (std::size_t i = 0; i < pieces_.size(); ++i) {
            const bool close = closed || i + 1 < pieces_.size();
            const Piece& p = pieces_[i];
            if (p.survey >= 0) {
                appendSurvey(all, p.survey, close);
                continue;
            }
            // A block of equates alone declares nothing, as it always has.
            all += "  centreline\n" + std::string(p.shots ? kUnitsAndOrder : "") + p.lines;
            if (close) all += "  endcentreline\n";
        }
        return all;
    }

private:
    struct Survey {
        std::string name;
        std::string shots;       // its shot lines
        std::vector<int> inner;  // surveys nested in it, in the order they were first named
    };
    // The text at the top level of the file, in the order the sheet first reaches it: a survey
    // block (the first one the caller's "speoline2therion") or a centreline block.
    struct Piece {
        int survey;         // index into surveys_, -1 for a centreline block
        std::string lines;  // its equate and shot lines
        bool shots;         // it holds a shot
    };

    void appendSurvey(std::string& all, int index, bool closed) const {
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

    std::vector<Survey> surveys_{{kExportSurvey, "", {}}};
    std::vector<Piece> pieces_{{0, "", false}};
};

// How a station name of the sheet is written.
struct Naming {
    std::vector<std::string> path;  // its surveys, outermost first
    std::string station;            // its station part as written
};

// Gives every station of `names` (sheet order) a Therion name that no other one has. A name
// that Therion takes as it stands keeps it; the others get their nearest form, with "_2", "_3"
// ... where that form is taken. Renamed surveys and stations go into `report`.
std::vector<Naming> nameStations(const std::vector<std::string>& names, ExchangeReport& report) {
    std::vector<Naming> out(names.size());
    std::vector<std::string> station(names.size()), part(names.size());
    std::vector<char> kept(names.size(), 0);
    std::unordered_set<std::string> taken;
    std::vector<std::string> renamedSurveys;
    for (std::size_t i = 0; i < names.size(); ++i) {
        endung(names[i], station[i], part[i]);
        out[i].path = surveyPath(part[i]);
        out[i].station = stationForm(station[i]);
        const std::string survey = pathName(out[i].path);
        // "1@" and "1" are both stations of the export's survey, as Therion has them.
        const bool surveyKept = survey == (part[i].empty() ? kExportSurvey : part[i]);
        if (!surveyKept &&
            std::find(renamedSurveys.begin(), renamedSurveys.end(), part[i]) == renamedSurveys.end()) {
            renamedSurveys.push_back(part[i]);
            report.add(sprachtext("survey names that Therion does not take, written as",
                                  "Survey-Namen, die Therion nicht nimmt, geschrieben als"),
                       "@" + part[i] + " -> @" + survey);
        }
        if (surveyKept && out[i].station == station[i]) {
            kept[i] = taken.insert(out[i].station + "@" + survey).second;
        }
    }
    for (std::size_t i = 0; i < names.size(); ++i) {
        if (kept[i]) continue;
        const std::string survey = "@" + pathName(out[i].path);
        const std::string form = out[i].station;
        for (int n = 2; !taken.insert(out[i].station + survey).second; ++n) {
            out[i].station = form + "_" + std::to_string(n);
        }
        if (out[i].station == station[i]) continue;
        const bool plain = names[i].find('@') == std::string::npos;
        report.add(sprachtext("station names that Therion does not take, written as",
                              "Stationsnamen, die Therion nicht nimmt, geschrieben als"),
                   names[i] + " -> " + out[i].station + (plain ? "" : survey));
    }
    return out;
}

// Places the stations along the legs from the first one, each from the first leg that reaches
// it (no loop is closed).
void place(CentrelineOutcome& outcome) {
    std::vector<std::vector<int>> legsAt(outcome.stations.size());
    for (std::size_t k = 0; k < outcome.legs.size(); ++k) {
        legsAt[outcome.legs[k].from].push_back(static_cast<int>(k));
        legsAt[outcome.legs[k].to].push_back(static_cast<int>(k));
    }
    std::vector<char> placed(outcome.stations.size(), 0);
    std::deque<int> queue{0};
    placed[0] = 1;
    while (!queue.empty()) {
        const int s = queue.front();
        queue.pop_front();
        for (const int k : legsAt[s]) {
            const CentrelineLeg& leg = outcome.legs[k];
            const int other = leg.from == s ? leg.to : leg.from;
            if (placed[other]) continue;
            const double sign = leg.from == s ? 1 : -1;
            const CentrelineStation& here = outcome.stations[s];
            CentrelineStation& there = outcome.stations[other];
            there.east = here.east + sign * leg.east;
            there.north = here.north + sign * leg.north;
            there.up = here.up + sign * leg.up;
            placed[other] = 1;
            queue.push_back(other);
        }
    }
}

// Therion closes the loops of the text and averages its repeated shots; the sheet's reduction
// places every station from one shot. Where the two part, the report says so and by how much.
void tellNetworkGaps(CentrelineOutcome& outcome) {
    std::vector<NetworkShot> shots;
    std::vector<std::string> names;
    for (const CentrelineLeg& leg : outcome.legs) {
        shots.push_back({leg.from, leg.to, leg.east, leg.north, leg.up});
        names.push_back(outcome.stations[leg.from].name + " " + outcome.stations[leg.to].name);
    }
    reportNetworkGaps(networkGaps(static_cast<int>(outcome.stations.size()), shots, {}), names, {},
                      "the survey sheet", "das Messblatt", outcome.report);
}

// The "fix" of the station at the header's easting, northing and altitude, in metres as the
// block declares its lengths; "" for a sheet whose header places nothing (all three 0), which
// Therion puts at 0 0 0 as it always has.
std::string fixLine(const std::string& station, const SheetState* header, ExchangeReport& report) {
    if (header == nullptr ||
        (header->rechtswert == 0 && header->hochwert == 0 && header->hoehe == 0)) {
        return "";
    }
    const double values[3] = {header->rechtswert, header->hochwert, header->hoehe};
    std::string line = "\tfix\t" + station;
    for (const double v : values) {
        // "inf" scans as a header value; Therion reads no such coordinate.
        if (!std::isfinite(v)) {
            report.add(sprachtext("header coordinates that are not finite, no station fixed",
                                  "Koordinaten im Kopf, die nicht endlich sind, kein Punkt fixiert"));
            return "";
        }
        line += "\t" + fixedText(v, 2);
    }
    return line + "\n";
}

// The text of the gathered data lines, and what it holds into `outcome`.
std::string centrelineText(const std::vector<Shot>& shots, bool closed, const SheetState* header,
                           CentrelineOutcome& outcome) {
    std::unordered_map<std::string, int> ids;
    std::vector<std::string> names;
    auto idOf = [&](const std::string& name) {
        const auto found = ids.emplace(name, static_cast<int>(names.size()));
        if (found.second) names.push_back(name);
        return found.first->second;
    };
    // A splay's end at "-" has no entry (-1); the station at its other end is its own.
    auto endOf = [&](const std::string& name) { return isSplayEnd(name) ? -1 : idOf(name); };
    struct Line {
        int from;
        int to;
        const Shot* shot;
        int station() const { return from >= 0 ? from : to; }
    };
    std::vector<Line> lines;
    for (const Shot& shot : shots) {
        // A number beyond a double scans as infinity; Therion reads neither that nor "nan".
        if (!std::isfinite(shot.laenge) || !std::isfinite(shot.neigung) ||
            !std::isfinite(shot.richtung)) {
            outcome.report.add(sprachtext("shots with a number that is not finite, left out",
                                          "Messstrecken mit einer nicht endlichen Zahl, weggelassen"),
                               shot.von + " " + shot.nach);
            continue;
        }
        // Therion refuses "shot between two equal stations"; such a shot places nothing.
        if (shot.von == shot.nach) {
            outcome.report.add(sprachtext("shots from a station to itself, left out",
                                          "Messstrecken von einer Station zu sich selbst, weggelassen"),
                               shot.von + " " + shot.nach);
            continue;
        }
        lines.push_back({endOf(shot.von), endOf(shot.nach), &shot});
    }

    // Therion stops on a station it "can not connect" to the network of the others: the text
    // holds the part that the reduction anchors (that of the sheet's first station, or else of
    // the first shot written), and names each other part by its first station.
    Parts parts(names.size());
    for (const Line& l : lines) {
        if (l.from >= 0 && l.to >= 0) parts.join(l.from, l.to);
    }
    const auto anchor = shots.empty() ? ids.end() : ids.find(shots.front().von);
    const int main = anchor != ids.end() ? parts.find(anchor->second)
                     : lines.empty()     ? -1
                                         : parts.find(lines.front().station());
    std::vector<int> told;
    std::vector<std::string> written;
    std::vector<int> entry(names.size(), -1);
    for (const Line& l : lines) {
        const int part = parts.find(l.station());
        if (part != main) {
            if (std::find(told.begin(), told.end(), part) != told.end()) continue;
            told.push_back(part);
            outcome.report.add(
                sprachtext("survey parts that nothing joins to the rest, left out (named by their "
                           "first station)",
                           "Teile der Vermessung, die nichts mit dem Rest verbindet, weggelassen "
                           "(genannt nach ihrer ersten Station)"),
                names[l.station()]);
            continue;
        }
        for (const int s : {l.from, l.to}) {
            if (s < 0 || entry[s] >= 0) continue;
            entry[s] = static_cast<int>(written.size());
            written.push_back(names[s]);
        }
    }

    const std::vector<Naming> naming = nameStations(written, outcome.report);
    for (std::size_t i = 0; i < written.size(); ++i) {
        CentrelineStation s;
        s.name = written[i];
        s.therion = naming[i].station + "@" + pathName(naming[i].path);
        outcome.index.emplace(s.name, static_cast<int>(outcome.stations.size()));
        outcome.stations.push_back(s);
    }

    Text text;
    std::vector<std::vector<std::string>> named;  // surveys that top-level lines name
    for (const Line& l : lines) {
        if (parts.find(l.station()) != main) continue;
        const Shot& shot = *l.shot;
        if (l.from < 0 || l.to < 0) {
            const Naming& n = naming[entry[l.station()]];
            const std::string from = l.from < 0 ? kSplayEnd : n.station;
            const std::string to = l.to < 0 ? kSplayEnd : n.station;
            text.addShot(n.path, "\t" + from + "\t" + to + readings(shot));
            continue;
        }
        const int from = entry[l.from], to = entry[l.to];
        const Naming& a = naming[from];
        const Naming& b = naming[to];
        const double inclination = shot.neigung * kPi / 180, bearing = shot.richtung * kPi / 180;
        outcome.legs.push_back({from, to, std::cos(inclination) * std::sin(bearing) * shot.laenge,
                                std::cos(inclination) * std::cos(bearing) * shot.laenge,
                                std::sin(inclination) * shot.laenge});
        if (a.path == b.path) {
            text.addShot(a.path, "\t" + a.station + "\t" + b.station + readings(shot));
            continue;
        }
        // Between two surveys: a line of length 0 is an equate (the import writes one as such,
        // so a round trip keeps it); any other keeps its measurement as a shot.
        const std::string ends =
            "\t" + outcome.stations[from].therion + "\t" + outcome.stations[to].therion;
        if (shot.laenge == 0) text.addTopLevel("equate" + ends + "\n", false);
        else text.addTopLevel(ends + readings(shot), true);
        named.push_back(a.path);
        named.push_back(b.path);
    }
    if (anchor != ids.end() && entry[anchor->second] >= 0) {
        const Naming& a = naming[entry[anchor->second]];
        const std::string fix = fixLine(a.station, header, outcome.report);
        if (!fix.empty()) text.addFirst(a.path, fix);
    }
    if (!outcome.stations.empty()) place(outcome);
    tellNetworkGaps(outcome);
    if (!closed) return text.text(false);
    // A survey that only top-level lines name must exist all the same, or Therion rejects them.
    for (const std::vector<std::string>& path : named) text.surveyOf(path);
    return text.text(true);
}

}  // namespace

CentrelineOutcome& centrelineOutcome() {
    static CentrelineOutcome outcome;
    return outcome;
}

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
    if (!finished_ && out_ != nullptr) put(out_, false, nullptr);
}

void CentrelineWriter::write(FILE* out, const Shot& shot) {
    out_ = out;
    shots_.push_back(shot);
}

void CentrelineWriter::finish(FILE* out, const SheetState& header) {
    put(out, true, &header);
    finished_ = true;
}

void CentrelineWriter::put(FILE* out, bool closed, const SheetState* header) {
    CentrelineOutcome& outcome = centrelineOutcome();
    outcome = CentrelineOutcome{};
    const std::string all = centrelineText(shots_, closed, header, outcome);
    std::fwrite(all.data(), 1, all.size(), out);
}
