// The Therion export: the fixed configuration, the survey with the centreline of "daten.txt",
// and the map with one scrap per drawing level of the plan file "gp".
#include "therion/export.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <functional>
#include <limits>
#include <queue>
#include <string>
#include <unordered_set>
#include <vector>

#include "app/file_replace.h"
#include "app/replace_together.h"
#include "app/language.h"
#include "app/outside_file.h"
#include "survey3d/centreline.h"
#include "survey3d/reduction.h"
#include "therion/plan_reader.h"
#include "therion/sheet_shots.h"

namespace {

const char* const kConfigEnglish =
    "encoding  iso8859-2\nsource speoline2therion.th\n#!PROCESS\n\nlayout speoline\n  scale 1 250\n"
    "endlayout\n\nexport map -o speoline2therion-projection.pdf -layout speoline\n\n"
    "export map -projection extended -output speoline2therion-longitudinal.pdf -layout speoline\n\n"
    "#!ENDCODE\n";
const char* const kConfigGerman =
    "encoding  iso8859-2\nsource speoline2therion.th\n#!PROCESS\n\nlayout speoline\n  scale 1 250\n"
    "endlayout\n\nexport map -o speoline2therion-grundriss.pdf -layout speoline\n\n"
    "export map -projection extended -output speoline2therion-abwicklung.pdf -layout speoline\n\n"
    "#!ENDCODE\n";

const char* const kSurveyOpening =
    "encoding  iso8859-2\nsurvey speoline2therion -title \"speoline2therion\"\n  centreline\n"
    "\tunits compass clino degrees\n\tdata normal from to compass clino tape\n";

// The map scale of the configuration as the Part has it; a cave too large for it gets another.
constexpr long long kScale = 250;

// Whether everything written to `f` so far reached its file: a full disk or a size limit shows
// here, and must not end in a success box.
bool writtenSoFar(FILE* f) { return std::fflush(f) == 0 && std::ferror(f) == 0; }

// Writes the configuration at the map scale 1 : scale.
void writeConfig(FILE* config, long long scale) {
    std::string text = sprachtext(kConfigEnglish, kConfigGerman);
    const std::string standard = "scale 1 " + std::to_string(kScale) + "\n";
    text.replace(text.find(standard), standard.size(), "scale 1 " + std::to_string(scale) + "\n");
    std::fputs(text.c_str(), config);
}

void writePoints(FILE* th2, const std::vector<PlanPoint>& points, int closeLine) {
    for (const PlanPoint& p : points) std::fprintf(th2, "  %0.2lf %0.2lf\n", p.x, p.y);
    if (closeLine == 1 && !points.empty())
        std::fprintf(th2, "  %0.2lf %0.2lf\n", points.front().x, points.front().y);
    std::fputs("endline\n", th2);
}

// The survey file's name of a plan station, so that Therion finds it there: -1 when the survey
// file holds no such station. Without any station in the survey file there is nothing to match,
// and the map names the plan's stations as they stand.
int surveyEntry(const CentrelineOutcome& survey, const std::string& name) {
    const auto found = survey.index.find(name);
    return found == survey.index.end() ? -1 : found->second;
}

bool onMap(const CentrelineOutcome& survey, const std::string& name) {
    return survey.stations.empty() || surveyEntry(survey, name) >= 0;
}

struct Box {
    double minX = std::numeric_limits<double>::infinity();
    double maxX = -std::numeric_limits<double>::infinity();
    double minY = std::numeric_limits<double>::infinity();
    double maxY = -std::numeric_limits<double>::infinity();
    void add(double x, double y) {
        minX = std::min(minX, x);
        maxX = std::max(maxX, x);
        minY = std::min(minY, y);
        maxY = std::max(maxY, y);
    }
    // The larger side; 0 for an empty box.
    double size() const { return minX > maxX ? 0 : std::max(maxX - minX, maxY - minY); }
};

// Writes one level's stations, lines and rock areas into the map file, and keeps how large
// each scrap is and which stations it holds.
class ScrapWriter : public PlanLevelSink {
public:
    ScrapWriter(FILE* th2, const CentrelineOutcome& survey, ExchangeReport& report)
        : th2_(th2), survey_(survey), report_(report), held_{std::vector<char>(survey.stations.size()),
                                                              std::vector<char>(survey.stations.size())} {}

    void startLevel(int level) {
        levels_.push_back(level);
        scraps_.push_back({});
    }

    void station(const std::string& name, double x, double y) override {
        read_.insert(name);
        std::string therion = name.find('@') == std::string::npos ? name + "@speoline2therion" : name;
        if (!survey_.stations.empty()) {
            const int entry = surveyEntry(survey_, name);
            if (entry < 0) {
                // Therion stops on a scrap station that the survey lacks ("station does not exist").
                if (std::find(leftOut_.begin(), leftOut_.end(), name) == leftOut_.end()) {
                    leftOut_.push_back(name);
                    report_.add(sprachtext("stations of gp that speoline2therion.th does not hold, "
                                           "left out of the map",
                                           "Stationen aus gp, die speoline2therion.th nicht "
                                           "enthaelt, im Plan weggelassen"),
                                name);
                }
                return;
            }
            therion = survey_.stations[entry].therion;
            held_[isExtendedLevel(levels_.back()) ? 1 : 0][entry] = 1;
        }
        std::fprintf(th2_, "point %lf %lf station -name %s\n\n", x, y, therion.c_str());
        scraps_.back().content.add(x, y);
        ++scraps_.back().stations;
    }

    void shape(PlanClass kind, FILE* gp) override {
        std::fputs(header(kind), th2_);
        const std::vector<PlanPoint> points = readPointList(gp);
        writePoints(th2_, points, kind == PlanClass::Rock ? 1 : 0);
        for (const PlanPoint& p : points) scraps_.back().content.add(p.x, p.y);
    }

    // The size (m) that Therion gives the largest scrap of one projection, from its drawing: the
    // plan's centimetres where two stations or more fit the scrap onto the survey, else the
    // scrap's own scale (200 units to 10 m).
    double drawingSize(bool extended) const {
        double size = 0;
        for (std::size_t i = 0; i < scraps_.size(); ++i) {
            if (isExtendedLevel(levels_[i]) != extended) continue;
            const double metresPerUnit = scraps_[i].stations >= 2 ? 0.01 : 0.05;
            size = std::max(size, scraps_[i].content.size() * metresPerUnit);
        }
        return size;
    }
    // Which entries of the survey's stations the scraps of a projection hold.
    const std::vector<char>& held(bool extended) const { return held_[extended ? 1 : 0]; }

    // Names the station records of gp that no scrap written got, because the plan reader took
    // them for part of a line or area after a word beginning with "ml" or "mfill".
    void reportPassedOver(FILE* gp) {
        if (scraps_.empty()) return;
        for (const std::string& name : planStationNames(gp)) {
            if (!read_.insert(name).second) continue;
            report_.add(sprachtext("stations of gp missing from every scrap (the plan reader takes "
                                   "them for part of a line or area after a name beginning with "
                                   "ml or mfill)",
                                   "Stationen aus gp, die in jedem Scrap fehlen (der Plan-Leser "
                                   "nimmt sie fuer Teil einer Linie oder Flaeche nach einem "
                                   "Namen, der mit ml oder mfill beginnt)"),
                        name);
        }
    }

private:
    struct Scrap {
        Box content;  // plan units
        int stations = 0;
    };
    static const char* header(PlanClass kind) {
        switch (kind) {
            case PlanClass::Contour: return "line contour\n";
            case PlanClass::Wall: return "line wall\n";
            case PlanClass::Pit: return "line pit\n";
            case PlanClass::Chimney: return "line chimney\n";
            case PlanClass::Rock: break;
        }
        return "line rock-border -close on\n";
    }

    FILE* th2_;
    const CentrelineOutcome& survey_;
    ExchangeReport& report_;
    std::vector<char> held_[2];  // plan, extended section
    std::vector<std::string> leftOut_;
    std::unordered_set<std::string> read_;  // the stations the scan gave any scrap
    std::vector<Scrap> scraps_;  // one per scrap written
    std::vector<int> levels_;    // the level of each
};

// Learns whether any scrap of one projection would draw something: a station point that the
// map keeps, or a line of at least two points (a rock border repeats its first one). Therion
// stops on a map of scraps that draw nothing ("\hsize=-inf"), but draws the centreline of a
// projection that has no scrap.
class DrawingProbe : public PlanLevelSink {
public:
    explicit DrawingProbe(const CentrelineOutcome& survey) : survey_(survey) {}
    void station(const std::string& name, double, double) override {
        if (onMap(survey_, name)) draws = true;
    }
    void shape(PlanClass kind, FILE* gp) override {
        const std::size_t points = readPointList(gp).size();
        if (points >= 2 || (kind == PlanClass::Rock && points == 1)) draws = true;
    }
    bool draws = false;

private:
    const CentrelineOutcome& survey_;
};

bool projectionDraws(FILE* gp, bool extended, const CentrelineOutcome& survey) {
    DrawingProbe probe(survey);
    for (const int level : kPlanLevels) {
        if (!probe.draws && isExtendedLevel(level) == extended) scanPlanLevel(gp, level, probe);
    }
    return probe.draws;
}

// Where Therion's extended section puts each station (m along it): therion 6.1 starts at the
// highest station that ends a passage (the first of them) and lays every shot out to the right
// of the one before, a side passage onwards from its junction. Loops are taken by their
// shortest way.
std::vector<double> extendedDistances(const CentrelineOutcome& survey) {
    const std::size_t n = survey.stations.size();
    std::vector<std::vector<std::pair<int, double>>> next(n);
    for (const CentrelineLeg& leg : survey.legs) {
        const double horizontal = std::hypot(leg.east, leg.north);
        next[leg.from].push_back({leg.to, horizontal});
        next[leg.to].push_back({leg.from, horizontal});
    }
    int start = 0;
    bool startEnds = false;
    for (std::size_t i = 0; i < n; ++i) {
        const bool ends = next[i].size() == 1;
        if ((ends && !startEnds) ||
            (ends == startEnds && survey.stations[i].up > survey.stations[start].up)) {
            start = static_cast<int>(i);
            startEnds = ends;
        }
    }
    std::vector<double> distance(n, std::numeric_limits<double>::infinity());
    using Reach = std::pair<double, int>;
    std::priority_queue<Reach, std::vector<Reach>, std::greater<Reach>> queue;
    distance[start] = 0;
    queue.push({0, start});
    while (!queue.empty()) {
        const Reach r = queue.top();
        queue.pop();
        if (r.first > distance[r.second]) continue;
        for (const auto& [to, length] : next[r.second]) {
            if (r.first + length < distance[to]) {
                distance[to] = r.first + length;
                queue.push({distance[to], to});
            }
        }
    }
    return distance;
}

// Therion hands each scrap to MetaPost, which holds no scrap larger than about 2.89 m of paper
// at the map's scale: therion 6.1 stops with "too large to process in metapost in this scale"
// (and a map of centreline alone, without scraps, a little later). The estimate of the size
// gets some room for Therion placing the stations otherwise.
constexpr double kMetaPostPaper = 2.85;  // m
constexpr double kRoom = 1.1;

// The smallest of the scales 1 : 250, 500, 1000, 2000, 5000, 10000, ... at which a scrap of
// `size` metres fits.
long long scaleFor(double size) {
    long long scale = kScale;
    for (long long next = 500; size * kRoom > scale * kMetaPostPaper && scale < 1000000000LL;) {
        scale = next;
        next = std::to_string(next)[0] == '2' ? next / 2 * 5 : next * 2;
    }
    return scale;
}

// The size (m) of the largest scrap of each projection as Therion will draw it: its drawing and
// the places Therion gives its stations; without a scrap, the whole centreline.
double projectionSize(const CentrelineOutcome& survey, const ScrapWriter& map, bool extended,
                      bool scraps, const std::vector<double>& developed) {
    Box stations;
    for (std::size_t i = 0; i < survey.stations.size(); ++i) {
        if (scraps && !map.held(extended)[i]) continue;
        const CentrelineStation& s = survey.stations[i];
        if (extended) stations.add(developed[i], s.up);
        else stations.add(s.east, s.north);
    }
    return std::max(stations.size(), scraps ? map.drawingSize(extended) : 0.0);
}

// The scale of both maps: 1 : 250, or the smallest at which Therion draws the larger of them,
// told in `report`.
long long mapScale(const CentrelineOutcome& survey, const ScrapWriter& map, const bool draws[2],
                   ExchangeReport& report) {
    const std::vector<double> developed = extendedDistances(survey);
    long long scale = kScale;
    std::vector<std::string> tooLarge;
    for (const bool extended : {false, true}) {
        const long long fits =
            scaleFor(projectionSize(survey, map, extended, draws[extended ? 1 : 0], developed));
        if (fits == kScale) continue;
        scale = std::max(scale, fits);
        tooLarge.push_back(extended ? sprachtext("extended elevation", "Abwicklung")
                                    : sprachtext("plan", "Grundriss"));
    }
    const std::string kind =
        sprachtext("maps too large for MetaPost at 1 : 250, both drawn at 1 : ",
                   "Plaene zu gross fuer MetaPost in 1 : 250, beide gezeichnet in 1 : ") +
        std::to_string(scale);
    for (const std::string& projection : tooLarge) report.add(kind, projection);
    return scale;
}

const char* const kConfigNotSaved[] = {"speoline2therion.thconfig can not be saved",
                                       "speoline2therion.thconfig kann nicht geschrieben werden"};
const char* const kSurveyNotSaved[] = {"speoline2therion.th can not be saved",
                                       "speoline2therion.th kann nicht geschrieben werden"};
const char* const kMapNotSaved[] = {"speoline2therion.th2 can not be saved",
                                    "speoline2therion.th2 kann nicht geschrieben werden"};

void saveFailed(Dialoge& ui, const char* english, const char* german) {
    ui.meldung(kMessageCaption, sprachtext(english, german));
}

}  // namespace

void zahlennachtherion(FILE* gp, FILE* th2, int closeLine) {
    writePoints(th2, readPointList(gp), closeLine);
}

bool therionExport(const std::string& caveDir, Dialoge& ui) {
    const std::string base = caveDir + "/";

    // The survey reader stops at the 5000th data line and leaves the centreline unclosed, which
    // Therion rejects: such a sheet is refused before any file is written. The sheet is opened
    // only to learn that it exists and to count its shots; readGauss reads it itself.
    bool haveSheet = false;
    int shots = 0;
    OutsideFile why = OutsideFile::Missing;
    FILE* sheet = openOutsideFile(base + "daten.txt", &why);
    if (sheet == nullptr && why != OutsideFile::Missing) {
        ui.meldung(kMessageCaption, refusedFileMessage(base + "daten.txt", why));
        return false;
    }
    if (sheet != nullptr) {
        shots = countSheetShots(sheet);
        std::fclose(sheet);
        if (shots > kMaxSheetShots) {
            const std::string most = std::to_string(kMaxSheetShots);
            ui.meldung(kMessageCaption,
                       sprachtext("daten.txt holds ", "daten.txt enthaelt ") + std::to_string(shots) +
                           sprachtext(" survey shots, at most ",
                                      " Messstrecken, exportiert werden koennen hoechstens ") +
                           most +
                           sprachtext(" can be exported: no Therion file was written",
                                      ": es wurde keine Therion-Datei geschrieben"));
            return false;
        }
        haveSheet = true;
    }

    // The three files are written beside the old ones and replace them together, or not at all:
    // never a survey file that inputs a map that isn't there.
    const auto kText = FileReplacement::Mode::Text;
    FileReplacement config(base + "speoline2therion.thconfig", kText);
    if (config.stream() == nullptr) {
        saveFailed(ui, kConfigNotSaved[0], kConfigNotSaved[1]);
        return false;
    }

    CentrelineOutcome& survey = centrelineOutcome();
    survey = CentrelineOutcome{};
    // A survey file that can't be written leaves the configuration sourcing nothing: Therion
    // stops on it, so it is a failure like a full disk.
    FileReplacement surveyFile(base + "speoline2therion.th", kText);
    bool surveyWritten = surveyFile.stream() != nullptr;
    if (surveyWritten) {
        if (haveSheet) {
            std::fputs(kSurveyOpening, surveyFile.stream());
            readGauss(caveDir, surveyFile.stream(), 0);
            std::fputs("input speoline2therion.th2\n", surveyFile.stream());
        }
        surveyWritten = writtenSoFar(surveyFile.stream());
    }
    // What the files could not carry as the cave has it is told once, before the box that ends
    // the export (which keeps its text), whatever that box says.
    ExchangeReport report = survey.report;
    auto tell = [&] {
        if (report.empty()) return;
        ui.meldung(kMessageCaption,
                   report.text(sprachtext("Not everything of the survey could be written for "
                                          "Therion as it stands:",
                                          "Nicht alles aus der Vermessung konnte so fuer Therion "
                                          "geschrieben werden, wie es steht:")));
    };
    if (!surveyWritten) {
        tell();
        saveFailed(ui, kSurveyNotSaved[0], kSurveyNotSaved[1]);
        return false;
    }

    FILE* gp = openOutsideFile(base + "gp", &why);
    if (gp == nullptr) {
        tell();
        const std::string refused = refusedFileMessage(base + "gp", why);
        ui.meldung(kMessageCaption,
                   refused.empty() ? sprachtext("can not open gp", "gp kann nicht gelesen werden")
                                   : refused.c_str());
        return false;
    }
    FileReplacement mapFile(base + "speoline2therion.th2", kText);
    FILE* map = mapFile.stream();
    if (map == nullptr) {
        tell();
        saveFailed(ui, kMapNotSaved[0], kMapNotSaved[1]);
        std::fclose(gp);
        return false;
    }

    const PlanExtent e = scanPlanExtent(gp);
    std::fprintf(map, "encoding  iso8859-2\n\n##XTHERION## xth_me_area_adjust %0.0lf %0.0lf %0.0lf %0.0lf\n",
                 e.minX - 1, e.minY - 1, e.maxX + 1, e.maxY + 1);
    const bool draws[2] = {projectionDraws(gp, false, survey), projectionDraws(gp, true, survey)};
    ScrapWriter writer(map, survey, report);
    for (const int level : kPlanLevels) {
        if (!draws[isExtendedLevel(level) ? 1 : 0]) continue;
        if (isExtendedLevel(level))
            std::fprintf(map, "\nscrap etage%d -projection extended -scale [0 0 200 0 0 0 10 0 m]\n\n", level);
        else
            std::fprintf(map, "\nscrap etage%d -scale [0 0 200 0 0 0 10 0 m]\n\n", level);
        writer.startLevel(level);
        scanPlanLevel(gp, level, writer);
        std::fputs("\n\nendscrap\n", map);
    }
    writer.reportPassedOver(gp);
    std::fclose(gp);
    if (!writtenSoFar(map)) {
        tell();
        saveFailed(ui, kMapNotSaved[0], kMapNotSaved[1]);
        return false;
    }

    const long long scale = survey.stations.empty() ? kScale : mapScale(survey, writer, draws, report);
    writeConfig(config.stream(), scale);
    const TogetherResult put = replaceTogether({&config, &surveyFile, &mapFile});
    if (!put.all(3)) {
        tell();
        const char* const* notSaved[] = {kConfigNotSaved, kSurveyNotSaved, kMapNotSaved};
        std::string text = sprachtext(notSaved[put.failed][0], notSaved[put.failed][1]);
        if (!put.undone) {
            text += sprachtext("\nThe Therion files replaced before it could not be put back as "
                               "they were.",
                               "\nDie davor ersetzten Therion-Files konnten nicht wieder "
                               "hergestellt werden.");
        }
        ui.meldung(kMessageCaption, text);
        return false;
    }

    tell();
    const std::string files = sprachtext("The Therion-Files", "Die Therion-Files") +
                              std::string("\n\nspeoline2therion.thconfig\nspeoline2therion.th\n"
                                          "speoline2therion.th2\n\n");
    // Without a station Therion has nothing to place a map at, and stops on an empty one.
    if (survey.stations.empty()) {
        ui.meldung(kMessageCaption,
                   files + sprachtext("were created in the directory of the cave, but daten.txt is "
                                      "missing or holds no survey shot: Therion can draw no map "
                                      "from them.\n",
                                      "wurden im Directory der Hoehle erstellt, aber daten.txt "
                                      "fehlt oder enthaelt keine Messstrecke: Therion kann daraus "
                                      "keinen Plan zeichnen.\n"));
        return false;
    }
    ui.meldung(sprachtext("Export as Therion-Map", "Export als Therion-Plan"),
               files + sprachtext("were sucessfully created in the directory of the cave.\n",
                                  "wurden erfolgreich im Directory der Hoehle erstellt.\n"));
    return true;
}
