// The Therion export: the fixed configuration, the survey with the centreline of "daten.txt",
// and the map with one scrap per drawing level of the plan file "gp".
#include "therion/export.h"

#include <cstdio>
#include <string>

#include "app/file_system.h"
#include "app/language.h"
#include "app/outside_file.h"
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

// Closes `f` and tells whether everything written to it reached the file: a full disk shows
// only here, and must not end in a success box.
bool closeWritten(FILE* f) {
    const bool failed = std::ferror(f) != 0;
    return std::fclose(f) == 0 && !failed;
}

// Writes one level's stations, lines and rock areas into the map file.
class ScrapWriter : public PlanLevelSink {
public:
    explicit ScrapWriter(FILE* th2) : th2_(th2) {}

    void station(const std::string& name, double x, double y) override {
        const char* format = name.find('@') == std::string::npos
                                 ? "point %lf %lf station -name %s@speoline2therion\n\n"
                                 : "point %lf %lf station -name %s\n\n";
        std::fprintf(th2_, format, x, y, name.c_str());
    }

    void shape(PlanClass kind, FILE* gp) override {
        std::fputs(header(kind), th2_);
        zahlennachtherion(gp, th2_, kind == PlanClass::Rock ? 1 : 0);
    }

private:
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
};

// Learns whether any scrap of one projection would draw something: a station point, or a line of
// at least two points (a rock border repeats its first one). Therion stops on a map of scraps that
// draw nothing ("\hsize=-inf"), but draws the centreline of a projection that has no scrap.
class DrawingProbe : public PlanLevelSink {
public:
    void station(const std::string&, double, double) override { draws = true; }
    void shape(PlanClass kind, FILE* gp) override {
        const std::size_t points = readPointList(gp).size();
        if (points >= 2 || (kind == PlanClass::Rock && points == 1)) draws = true;
    }
    bool draws = false;
};

bool projectionDraws(FILE* gp, bool extended) {
    DrawingProbe probe;
    for (const int level : kPlanLevels) {
        if (!probe.draws && isExtendedLevel(level) == extended) scanPlanLevel(gp, level, probe);
    }
    return probe.draws;
}

void saveFailed(Dialoge& ui, const char* english, const char* german) {
    ui.meldung(kMessageCaption, sprachtext(english, german));
}

}  // namespace

void zahlennachtherion(FILE* gp, FILE* th2, int closeLine) {
    const std::vector<PlanPoint> points = readPointList(gp);
    for (const PlanPoint& p : points) std::fprintf(th2, "  %0.2lf %0.2lf\n", p.x, p.y);
    if (closeLine == 1 && !points.empty())
        std::fprintf(th2, "  %0.2lf %0.2lf\n", points.front().x, points.front().y);
    std::fputs("endline\n", th2);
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

    FILE* config = openFile(base + "speoline2therion.thconfig", "w");
    if (config == nullptr) {
        saveFailed(ui, "speoline2therion.thconfig can not be saved",
                   "speoline2therion.thconfig kann nicht geschrieben werden");
        return false;
    }
    std::fputs(sprachtext(kConfigEnglish, kConfigGerman), config);
    if (!closeWritten(config)) {
        saveFailed(ui, "speoline2therion.thconfig can not be saved",
                   "speoline2therion.thconfig kann nicht geschrieben werden");
        return false;
    }

    FILE* survey = openFile(base + "speoline2therion.th", "w");
    bool surveyWritten = true;
    if (survey != nullptr) {
        if (haveSheet) {
            std::fputs(kSurveyOpening, survey);
            readGauss(caveDir, survey, 0);
            std::fputs("input speoline2therion.th2\n", survey);
        }
        surveyWritten = closeWritten(survey);
    }
    if (!surveyWritten) {
        saveFailed(ui, "speoline2therion.th can not be saved",
                   "speoline2therion.th kann nicht geschrieben werden");
        return false;
    }

    FILE* gp = openOutsideFile(base + "gp", &why);
    if (gp == nullptr) {
        const std::string refused = refusedFileMessage(base + "gp", why);
        ui.meldung(kMessageCaption,
                   refused.empty() ? sprachtext("can not open gp", "gp kann nicht gelesen werden")
                                   : refused.c_str());
        return false;
    }
    FILE* map = openFile(base + "speoline2therion.th2", "w");
    if (map == nullptr) {
        saveFailed(ui, "speoline2therion.th2 can not be saved",
                   "speoline2therion.th2 kann nicht geschrieben werden");
        std::fclose(gp);
        return false;
    }

    const PlanExtent e = scanPlanExtent(gp);
    std::fprintf(map, "encoding  iso8859-2\n\n##XTHERION## xth_me_area_adjust %0.0lf %0.0lf %0.0lf %0.0lf\n",
                 e.minX - 1, e.minY - 1, e.maxX + 1, e.maxY + 1);
    const bool draws[2] = {projectionDraws(gp, false), projectionDraws(gp, true)};
    ScrapWriter writer(map);
    for (const int level : kPlanLevels) {
        if (!draws[isExtendedLevel(level) ? 1 : 0]) continue;
        if (isExtendedLevel(level))
            std::fprintf(map, "\nscrap etage%d -projection extended -scale [0 0 200 0 0 0 10 0 m]\n\n", level);
        else
            std::fprintf(map, "\nscrap etage%d -scale [0 0 200 0 0 0 10 0 m]\n\n", level);
        scanPlanLevel(gp, level, writer);
        std::fputs("\n\nendscrap\n", map);
    }
    std::fclose(gp);
    if (!closeWritten(map)) {
        saveFailed(ui, "speoline2therion.th2 can not be saved",
                   "speoline2therion.th2 kann nicht geschrieben werden");
        return false;
    }

    const std::string files = sprachtext("The Therion-Files", "Die Therion-Files") +
                              std::string("\n\nspeoline2therion.thconfig\nspeoline2therion.th\n"
                                          "speoline2therion.th2\n\n");
    // Without a station Therion has nothing to place a map at, and stops on an empty one.
    if (shots == 0) {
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
