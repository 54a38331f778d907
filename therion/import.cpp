// The Therion import: include flattening into the work file, the survey sheet from the
// centrelines, the fit of every scrap onto the surveyed stations, and the plan file.
#include "therion/import.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <filesystem>
#include <memory>
#include <system_error>
#include <unordered_map>
#include <vector>

#include "app/file_replace.h"
#include "app/file_system.h"
#include "app/language.h"
#include "survey3d/ascii_fold.h"
#include "survey3d/line_reader.h"
#include "survey3d/reduction.h"
#include "therion/fields.h"
#include "therion/plan_writer.h"

namespace {

namespace fs = std::filesystem;

bool exists(const std::string& path) {
    std::error_code ec;
    return fs::exists(filesystemPath(path), ec);
}

// Include flattening ------------------------------------------------------------------------

// Opens an include for reading unless it is the work file itself, which is being written: read
// back while it grows, it would never end.
FILE* openInclude(const char* path, const std::string& workPath) {
    std::error_code ec;
    if (fs::equivalent(filesystemPath(path), filesystemPath(workPath), ec)) return nullptr;
    return openFile(path, "rb");
}

// The include path: the cave directory, "/" and the name. A path that would not fit the buffer
// is not tried at all, rather than opening whatever its cut form names.
FILE* openIncludeOf(const std::string& caveDir, const std::string& name,
                    const std::string& workPath, char* path) {
    path[0] = '\0';
    bool fits = strcatuniversal(path, caveDir.c_str()) == 1 && strcatuniversal(path, "/") == 1 &&
                strcatuniversal(path, name.c_str()) == 1;
    if (fits) {
        if (FILE* f = openInclude(path, workPath)) return f;
    }
    fits = strcatuniversal(path, ".th") == 1 && fits;
    return fits ? openInclude(path, workPath) : nullptr;
}

// Survey pass -------------------------------------------------------------------------------

struct DataOrder {
    const char* begin;
    int order;
};

// "tape" is Therion's other spelling of "length", so every order takes both.
const DataOrder kDataOrders[] = {
    {"data normal from to compass clino tape", 2},  {"data normal from to compass clino length", 2},
    {"data normal from to compass length clino", 3}, {"data normal from to compass tape clino", 3},
    {"data normal from to length compass clino", 4}, {"data normal from to tape compass clino", 4},
};

int knownDataOrder(const char* line) {
    for (const DataOrder& d : kDataOrders) {
        if (startsWithNoCase(line, d.begin)) return d.order;
    }
    return 0;
}

// Any data declaration: passage sizes, diving or cartesian data, backsights and other column
// orders. Their lines are no shots in an order the pass knows.
bool isDataDeclaration(const char* line) {
    return startsWithNoCase(line, "data ") || equalsNoCase(line, "data");
}

struct SurveyState {
    std::string suffix;
    int order = 0;
    double fullCircle = 360;
    double lengthFactor = 1;
    bool unknownOrder = false;  // after a data declaration the table does not know
};

void applyUnits(const char* line, SurveyState& s) {
    if (std::strstr(line, "grads")) s.fullCircle = 400;
    if (std::strstr(line, "degrees")) s.fullCircle = 360;
    if (std::strstr(line, "feet")) s.lengthFactor = 0.3048;
    if (std::strstr(line, "metres")) s.lengthFactor = 1;
    if (std::strstr(line, "meter")) s.lengthFactor = 1;
    if (std::strstr(line, "centimeter")) s.lengthFactor = 0.01;
}

// "%s %s %lf%lf%lf": two words and three numbers; names of any length.
bool scanShot(const char* line, std::string& from, std::string& to, double number[3]) {
    const char* p = line;
    if (!scanWord(p, from) || !scanWord(p, to)) return false;
    for (int i = 0; i < 3; ++i) {
        if (!scanNumber(p, number[i])) return false;
    }
    return true;
}

void writeShot(FILE* sheet, const char* line, const SurveyState& s) {
    std::string from, to;
    double n[3];
    if (!scanShot(line, from, to, n)) return;
    if (to == "-" || startsWithNoCase(from.c_str(), "fix")) return;
    double laenge, neigung, richtung;  // length, inclination, bearing
    switch (s.order) {
        case 3: richtung = n[0], laenge = n[1], neigung = n[2]; break;
        case 4: laenge = n[0], richtung = n[1], neigung = n[2]; break;
        default: richtung = n[0], neigung = n[1], laenge = n[2]; break;
    }
    std::fprintf(sheet, "%s%s\t%s%s\t", from.c_str(), s.suffix.c_str(), to.c_str(),
                 s.suffix.c_str());
    std::fprintf(sheet, "%0.2lf\t%0.2lf\t%0.2lf\n", laenge * s.lengthFactor,
                 neigung * 360 / s.fullCircle, richtung * 360 / s.fullCircle);
}

// Scrap fit ---------------------------------------------------------------------------------

void closeScrap(StationRow* st, std::vector<int>& matched, int etage, ScrapFit* fits, int& rows) {
    if (rows < kMaxScrapFits) {
        ScrapFit& f = fits[rows];
        f = ScrapFit{};
        f.etage = -1;
        double best = 0;
        std::sort(matched.begin(), matched.end());  // station-list order decides A and B
        for (int r : matched) {
            for (int s : matched) {
                const double d = etage == 0 ? pytagoras(st[r][0] - st[s][0], st[r][1] - st[s][1])
                                            : pytagoras(st[r][2] - st[s][2], st[r][3] - st[s][3]);
                if (!(d > best)) continue;
                const int ax = etage == 0 ? 0 : 3, ay = etage == 0 ? 1 : 2;
                f.sa[0] = st[r][ax], f.sa[1] = st[r][ay];
                f.sb[0] = st[s][ax], f.sb[1] = st[s][ay];
                f.pa[0] = st[r][4], f.pa[1] = st[r][5];
                f.pb[0] = st[s][4], f.pb[1] = st[s][5];
                f.etage = etage;
                best = d;
            }
        }
        // Two scrap positions in one place give no rotation and no scale.
        if (f.pa[0] == f.pb[0] && f.pa[1] == f.pb[1]) f.etage = -1;
        ++rows;
    }
    for (int k : matched) st[k][6] = 0;
    matched.clear();
}

// Drawing pass ------------------------------------------------------------------------------

struct Transform {
    double scale = 1;
    double rotation = 0;  // radians, in the sense of bearings
    double shiftX = 0;
    double shiftY = 0;

    void apply(double& x, double& y) const { adjustxy(x, y, scale, rotation, shiftX, shiftY); }
};

// The transform that carries PA onto SA and PB onto SB; false when the row gives none.
bool fitTransform(const ScrapFit& f, Transform& out) {
    Transform t;
    t.rotation = winkeldifferenz(f.sa[0], f.sa[1], f.sb[0], f.sb[1], f.pa[0], f.pa[1], f.pb[0],
                                 f.pb[1]);
    double ax = f.pa[0], ay = f.pa[1], bx = f.pb[0], by = f.pb[1];
    adjustxy(ax, ay, 1, t.rotation, 0, 0);
    adjustxy(bx, by, 1, t.rotation, 0, 0);
    t.scale = pytagoras(f.sa[0] - f.sb[0], f.sa[1] - f.sb[1]) / pytagoras(ax - bx, ay - by);
    t.shiftX = f.sa[0] - ax * t.scale;
    t.shiftY = f.sa[1] - ay * t.scale;
    if (!std::isfinite(t.rotation) || !std::isfinite(t.scale) || t.scale == 0 ||
        !std::isfinite(t.shiftX) || !std::isfinite(t.shiftY)) {
        return false;
    }
    out = t;
    return true;
}

struct LineType {
    const char* therion;
    const char* record;
};

const LineType kLineTypes[] = {
    {"line pit", "ml 6"},     {"line wall", "ml 2"},         {"line chimney", "ml 5"},
    {"line contour", "ml 10"}, {"line rock-border", "mfill f_block"},
};

bool leadingNumbers(const char* line, double* v, int count) {
    const char* p = line;
    for (int i = 0; i < count; ++i) {
        if (!scanNumber(p, v[i])) return false;
    }
    return true;
}

enum class PointLine { None, NoLabel, Label };

// "point x y station -name word". Without a blank before "-name" it is no label: the line is
// then passed over altogether.
PointLine scanPointLine(const char* line, double& x, double& y, std::string& word) {
    const char* p = line;
    if (std::strncmp(p, "point", 5) != 0) return PointLine::None;
    p += 5;
    if (!scanNumber(p, x) || !scanNumber(p, y)) return PointLine::None;
    while (isScanSpace(*p)) ++p;
    if (std::strncmp(p, "station", 7) != 0) return PointLine::None;
    p += 7;
    if (!isScanSpace(*p)) return std::strncmp(p, "-name", 5) == 0 ? PointLine::NoLabel
                                                                   : PointLine::None;
    while (isScanSpace(*p)) ++p;
    if (std::strncmp(p, "-name", 5) != 0) return PointLine::None;
    p += 5;
    return scanWord(p, word) ? PointLine::Label : PointLine::None;
}

// Messages and replacing files --------------------------------------------------------------

// Renaming over a file ignores its permissions: a sheet or plan that the surveyor made
// read-only counts as one that cannot be opened for writing, as it would when written in place.
bool writeProtected(const std::string& path) {
    std::error_code ec;
    const fs::perms p = fs::status(filesystemPath(path), ec).permissions();
    if (ec || p == fs::perms::unknown) return false;
    return (p & (fs::perms::owner_write | fs::perms::group_write | fs::perms::others_write)) ==
           fs::perms::none;
}

// Puts the written replacement in place of the file; on any failure the old file stays.
bool commitFile(FileReplacement& file, const std::string& failure, Dialoge& ui) {
    if (file.commit()) return true;
    ui.meldung(kMessageCaption, failure);
    return false;
}

bool writeSheet(const std::string& caveDir, FILE* work, Dialoge& ui) {
    const std::string path = caveDir + "/daten.txt";
    if (exists(path) &&
        ui.frage(sprachtext("delete \"daten.txt\"?", "\"daten.txt\" loeschen?"),
                 sprachtext("overwrite existing data \"daten.txt\"?",
                            "vorhandene Daten \"daten.txt\" ueberschreiben?")) != Antwort::Ja) {
        return false;
    }
    FileReplacement replacement(path);
    FILE* sheet = writeProtected(path) ? nullptr : replacement.stream();
    if (sheet == nullptr) {
        ui.meldung(kMessageCaption,
                   sprachtext("can not open daten.txt", "daten.txt kann nicht geoeffnet werden"));
        return false;
    }
    std::fputs(sprachtext("Name: imported from Therion\nLocation: Therionmountain\nK.Nr.: "
                          "1234/567\n\nGaussR: 4500000\nGaussH: 5200000\nAltitude: 2000\n\n"
                          "#from\tto\tlength\tinclinat.\tbearing\tcomment\n",
                          "Name: aus Therion importiert\nLage: Therionberg\nK.Nr.: 1234/567\n\n"
                          "GaussR: 4500000\nGaussH: 5200000\nHoehe: 2000\n\n"
                          "#von\tnach\tLaenge\tNeigung\tRichtung\tKommentar\n"),
               sheet);
    surveyPass(work, sheet);
    return commitFile(replacement,
                      sprachtext("daten.txt could not be written completely; the old file is kept",
                                 "daten.txt konnte nicht vollstaendig geschrieben werden; die "
                                 "alte Datei bleibt erhalten"),
                      ui);
}

bool writePlan(const std::string& caveDir, FILE* work, const StationRow* stationen,
               const std::string* names, int n, const ScrapFit* fits, int rows, Dialoge& ui) {
    const std::string path = caveDir + "/gp";
    if (exists(path) && ui.frage(sprachtext("delete \"gp\"?", "\"gp\" loeschen?"),
                                 sprachtext("overwrite existing map \"gp\"?",
                                            "vorhandenen Plan \"gp\" ueberschreiben?")) !=
                            Antwort::Ja) {
        return false;
    }
    FileReplacement replacement(path);
    FILE* plan = writeProtected(path) ? nullptr : replacement.stream();
    if (plan == nullptr) {
        ui.meldung(kMessageCaption, sprachtext("can not open gp", "gp kann nicht geoeffnet werden"));
        return false;
    }
    writePlanPrologue(plan, stationen, names, n);
    writevonnach(plan);
    drawingPass(work, plan, fits, rows);
    return commitFile(replacement,
                      sprachtext("gp could not be written completely; the old file is kept",
                                 "gp konnte nicht vollstaendig geschrieben werden; die alte "
                                 "Datei bleibt erhalten"),
                      ui);
}

}  // namespace

bool flattenIncludes(FILE* chosen, FILE* work, const std::string& caveDir, Dialoge& ui) {
    const std::string workPath = caveDir + "/therion2speoline.tmp";
    std::vector<FILE*> stack{chosen};
    char line[kLineBuffer];
    char path[kLineBuffer];
    while (!stack.empty()) {
        if (readlinefromfile(stack.back(), line) == -1) {
            if (stack.size() > 1) std::fclose(stack.back());
            stack.pop_back();
            continue;
        }
        if (!startsWithNoCase(line, "source") && !startsWithNoCase(line, "input")) {
            std::fputs(line, work);
            std::fputs("\r\n", work);
            continue;
        }
        std::string name;
        const char* p = line;
        if (!scanWord(p, name) || !scanWord(p, name)) continue;
        if (static_cast<int>(stack.size()) == kMaxIncludeLevels) {
            ui.meldung(kMessageCaption, sprachtext("too many SubFiles!!!", "zu viele SubFiles!!!"));
            for (size_t i = 1; i < stack.size(); ++i) std::fclose(stack[i]);
            return false;
        }
        if (FILE* f = openIncludeOf(caveDir, name, workPath, path)) {
            stack.push_back(f);
        } else {
            ui.meldung(kMessageCaption, sprachtext("following SubFile can not be opened:",
                                                   "folgender SubFile kann nicht gelesen werden:"));
            ui.meldung(kMessageCaption, path);
        }
    }
    return true;
}

void surveyPass(FILE* work, FILE* sheet) {
    SurveyState s;
    char line[kLineBuffer];
    std::string words[kFieldWords];
    std::rewind(work);
    while (readlinefromfile(work, line) != -1) {
        if (startsWithNoCase(line, "survey ")) {
            std::string name;
            if (findinlineandreadstr(line, "survey", name) == 1) s.suffix = "@" + name;
        }
        if (startsWithNoCase(line, "endsurvey")) s.suffix.clear();
        if (findinlineresult(line, "equate", words) > 1) {
            std::fprintf(sheet, "%s\t%s\t0\t0\t0\n", words[0].c_str(), words[1].c_str());
        }
        if (startsWithNoCase(line, "centreline") || startsWithNoCase(line, "centerline")) {
            s.order = 2;
            s.unknownOrder = false;
        }
        if (startsWithNoCase(line, "endcentreline") || startsWithNoCase(line, "endcenterline")) {
            s.order = 0;
        }
        if (s.order == 0) continue;
        if (const int order = knownDataOrder(line)) {
            s.order = order;
            s.unknownOrder = false;
            std::fputs("command: forewards\nkommando: equipment sunto\n", sheet);
        } else if (isDataDeclaration(line)) {
            s.unknownOrder = true;
        }
        if (startsWithNoCase(line, "units ")) applyUnits(line, s);
        if (!s.unknownOrder) writeShot(sheet, line, s);
    }
}

int getStationNames(StationRow* stationen, const std::string* stationsnamen, int n,
                    ScrapFit* fits, FILE* work) {
    std::unordered_map<std::string, int> byName;
    for (int i = n - 1; i >= 0; --i) {
        stationen[i][6] = 0;
        byName[stationsnamen[i]] = i;
    }
    std::vector<int> matched;
    std::string survey;
    std::string words[kFieldWords];
    int etage = -1;
    int rows = 0;
    char line[kLineBuffer];
    std::rewind(work);
    while (readlinefromfile(work, line) != -1) {
        if (findinlineresult(line, "survey", words) != -1) survey = words[0];
        if (startsWithNoCase(line, "endsurvey")) survey.clear();
        if (startsWithNoCase(line, "endscrap") && etage != -1) {
            closeScrap(stationen, matched, etage, fits, rows);
        } else if (std::strstr(line, "-scrap") == nullptr && startsWithNoCase(line, "scrap ") &&
                   std::strstr(line, "scrap") != nullptr) {
            etage = std::strstr(line, "-projection extended") != nullptr ? 100 : 0;
        }
        if (etage == -1) continue;
        double x, y;
        if (std::strstr(line, "station -name") == nullptr ||
            findinlineandreadnum(line, "point", x, y) != 1) {
            continue;
        }
        findinlineresult(line, "station -name", words);
        std::string name = words[0];
        if (!survey.empty()) name += "@" + survey;
        const auto it = byName.find(name);
        if (it == byName.end()) continue;
        StationRow& row = stationen[it->second];
        row[4] = x;
        row[5] = y;
        if (row[6] == 0) matched.push_back(it->second);
        row[6] = 1;
    }
    return rows;
}

void drawingPass(FILE* work, FILE* plan, const ScrapFit* fits, int rows) {
    constexpr int kCurvePoints = 8;
    int etage = 0;
    Transform transform;
    int state = -1;  // -1 no record open, 1 type seen and header not yet written, 0 header written
    std::string type;
    double prevX = 0, prevY = 0;  // scrap coordinates, untransformed
    int counter = 0;
    char line[kLineBuffer];
    std::rewind(work);
    while (readlinefromfile(work, line) != -1) {
        if (startsWithNoCase(line, "endline")) {
            type.clear();
            state = -1;
        }
        for (const LineType& t : kLineTypes) {
            if (startsWithNoCase(line, t.therion)) {
                type = t.record;
                state = 1;
            }
        }
        if (etage == -1) state = -1;
        double v[6];
        double x, y;
        std::string word;
        if (state != -1 && leadingNumbers(line, v, 6)) {
            for (int i = 1; i <= kCurvePoints; ++i) {
                const double t = static_cast<double>(i) / kCurvePoints, u = 1 - t;
                x = u * u * u * prevX + 3 * t * u * u * v[0] + 3 * t * t * u * v[2] + t * t * t * v[4];
                y = u * u * u * prevY + 3 * t * u * u * v[1] + 3 * t * t * u * v[3] + t * t * t * v[5];
                transform.apply(x, y);
                writePoint(plan, x, y);
            }
            prevX = v[4];
            prevY = v[5];
        } else if (state != -1 && leadingNumbers(line, v, 2)) {
            prevX = x = v[0];
            prevY = y = v[1];
            if (state == 1) {
                writeRecordHeader(plan, type.c_str(), etage);
                state = 0;
            }
            transform.apply(x, y);
            writePoint(plan, x, y);
        } else if (const PointLine p = scanPointLine(line, x, y, word); p != PointLine::None) {
            if (p == PointLine::Label) {
                transform.apply(x, y);
                writeLabel(plan, etage, x, y, word.substr(0, word.find('@')));
            }
        } else if (startsWithNoCase(line, "scrap ")) {
            if (counter < rows && fits[counter].etage > -1 && fitTransform(fits[counter], transform)) {
                etage = fits[counter].etage;
            } else {
                etage = -1;
            }
            ++counter;
        }
    }
}

bool therionImport(const std::string& chosenFile, const std::string& caveDir, Dialoge& ui) {
    FILE* chosen = openFile(chosenFile, "rb");
    if (chosen == nullptr) {
        ui.meldung(kMessageCaption,
                   sprachtext("Can not read file", "File kann nicht gelesen werden"));
        return false;
    }
    FILE* work = openFile(caveDir + "/therion2speoline.tmp", "wb+");
    if (work == nullptr) {
        ui.meldung(kMessageCaption, sprachtext("Can not open therion2speoline.tmp",
                                               "therion2speoline.tmp kann nicht geoeffnet werden"));
        std::fclose(chosen);
        return false;
    }
    const bool flattened = flattenIncludes(chosen, work, caveDir, ui);
    std::fclose(chosen);
    if (!flattened || !writeSheet(caveDir, work, ui)) {
        std::fclose(work);
        return false;
    }
    std::unique_ptr<StationRow[]> stationen(new StationRow[kMaxStations]());
    std::vector<std::string> names(kMaxStations);
    const int n = std::min(getGauss(caveDir, stationen.get(), names.data()), kMaxStations);
    std::vector<ScrapFit> fits(kMaxScrapFits);
    const int rows = getStationNames(stationen.get(), names.data(), n, fits.data(), work);
    const bool written =
        writePlan(caveDir, work, stationen.get(), names.data(), n, fits.data(), rows, ui);
    std::fclose(work);
    return written;
}
