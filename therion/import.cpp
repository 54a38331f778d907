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
#include <unordered_set>
#include <vector>

#include "app/file_replace.h"
#include "app/file_system.h"
#include "app/language.h"
#include "app/outside_file.h"
#include "survey3d/ascii_fold.h"
#include "survey3d/line_reader.h"
#include "survey3d/reduction.h"
#include "therion/fields.h"
#include "therion/plan_writer.h"
#include "therion/sheet_shots.h"

namespace {

namespace fs = std::filesystem;

bool exists(const std::string& path) {
    std::error_code ec;
    return fs::exists(filesystemPath(path), ec);
}

// Include flattening ------------------------------------------------------------------------

// One file of the include stack and the folder its own includes are looked for in.
struct OpenFile {
    FILE* file;
    std::string folder;
};

// Opens an include for reading: a regular file only (a FIFO or a device would block the import
// or feed it without end), and never the work file, which is being written: read back while it
// grows, it would never end.
FILE* openInclude(const char* path, const std::string& workPath) {
    std::error_code ec;
    if (fs::equivalent(filesystemPath(path), filesystemPath(workPath), ec)) return nullptr;
    return openOutsideFile(path);
}

// Builds folder + "/" + name (the name alone when it is absolute) and `ext` into `path`. False
// when that would not fit the buffer: a cut path is never tried, rather than opening whatever
// it names.
bool includePath(char* path, const std::string& folder, const std::string& name, const char* ext) {
    path[0] = '\0';
    bool fits = true;
    if (!filesystemPath(name).is_absolute()) {
        fits = strcatuniversal(path, folder.c_str()) == 1 && strcatuniversal(path, "/") == 1;
    }
    fits = strcatuniversal(path, name.c_str()) == 1 && fits;
    return strcatuniversal(path, ext) == 1 && fits;
}

// Therion looks for an include beside the file that holds the include line, the name as it
// stands and then with ".th"; the cave directory comes after that, as a fall-back. `path` holds
// the path that opened, or the last one tried.
FILE* openIncludeOf(const std::string& folder, const std::string& caveDir, const std::string& name,
                    const std::string& workPath, char* path) {
    std::vector<std::string> tried;
    for (const std::string* dir : {&folder, &caveDir}) {
        for (const char* ext : {"", ".th"}) {
            if (!includePath(path, *dir, name, ext)) continue;
            if (std::find(tried.begin(), tried.end(), path) != tried.end()) continue;
            tried.emplace_back(path);
            if (FILE* f = openInclude(path, workPath)) return f;
        }
    }
    return nullptr;
}

std::string sizeText(long long bytes) {
    if (bytes > 0 && bytes % (1LL << 20) == 0) return std::to_string(bytes >> 20) + " MB";
    return std::to_string(bytes) + sprachtext(" bytes", " Bytes");
}

// Survey pass -------------------------------------------------------------------------------

// The sheet's method lines for every shot that follows: forward shots, inclination from the
// horizontal.
const char* const kForwardSunto = "command: forewards\nkommando: equipment sunto\n";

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

// The surveys open at a line of the text, as Therion nests them. A station's full name is
// Therion's: "3" in survey part1 inside survey cave is "3@part1.cave", and a name that carries
// its own survey ("3@a" inside survey top) gets the enclosing path behind it ("3@a.top").
class SurveyPath {
public:
    // A line beginning with "survey " opens the survey named by its second word (a word
    // "survey" in a title or a station name opens nothing); "endsurvey" closes the innermost.
    void follow(const char* line) {
        if (startsWithNoCase(line, "survey ")) {
            const char* p = line + 7;
            std::string name;
            if (scanWord(p, name)) {
                open_.push_back(name);
                rebuild();
            }
        } else if (startsWithNoCase(line, "endsurvey") && !open_.empty()) {
            open_.pop_back();
            rebuild();
        }
    }

    std::string complete(const std::string& name) const {
        if (path_.empty()) return name;
        return name + (name.find('@') == std::string::npos ? "@" : ".") + path_;
    }

private:
    void rebuild() {
        path_.clear();
        for (auto it = open_.rbegin(); it != open_.rend(); ++it) {
            if (!path_.empty()) path_ += '.';
            path_ += *it;
        }
    }

    std::vector<std::string> open_;  // outermost first
    std::string path_;               // innermost first, joined by "."
};

// Therion's anonymous stations, the far ends of splays.
bool anonymous(const std::string& name) { return name == "-" || name == "."; }

struct SurveyState {
    SurveyPath path;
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
    if (anonymous(from) || anonymous(to) || startsWithNoCase(from.c_str(), "fix")) return;
    double laenge, neigung, richtung;  // length, inclination, bearing
    switch (s.order) {
        case 3: richtung = n[0], laenge = n[1], neigung = n[2]; break;
        case 4: laenge = n[0], richtung = n[1], neigung = n[2]; break;
        default: richtung = n[0], neigung = n[1], laenge = n[2]; break;
    }
    // A product beyond a double is passed over like a number that does not scan.
    if (!std::isfinite(laenge * s.lengthFactor) || !std::isfinite(neigung * 360 / s.fullCircle) ||
        !std::isfinite(richtung * 360 / s.fullCircle)) {
        return;
    }
    std::fprintf(sheet, "%s\t%s\t", s.path.complete(from).c_str(), s.path.complete(to).c_str());
    std::fprintf(sheet, "%0.2lf\t%0.2lf\t%0.2lf\n", laenge * s.lengthFactor,
                 neigung * 360 / s.fullCircle, richtung * 360 / s.fullCircle);
}

// Scrap fit ---------------------------------------------------------------------------------

// A point whose squared coordinates overflow has no distance to fit or turn it by: it is passed
// over like one whose numbers do not scan, so no "inf" or "nan" comes of it.
bool finitePoint(double x, double y) { return std::isfinite(pytagoras(x, y)); }

// Every closed scrap gets its row: the table is the import's own and grows with the map, so no
// scrap of a large cave is left unfitted.
void closeScrap(StationRow* st, std::vector<int>& matched, int etage, std::vector<ScrapFit>& fits) {
    ScrapFit f{};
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
    fits.push_back(f);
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

bool writeSheet(const std::string& caveDir, FILE* work, ExchangeReport& report, Dialoge& ui) {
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
    surveyPass(work, sheet, report);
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

// A sheet without shot lists no station, and one of more shots than the survey table takes
// lists none of its own: the plan would name no reference station and hold a station record
// without a name, which the drawing program can't read. Such a survey is refused before the plan
// is asked about, so an existing plan stays as it was.
bool reducible(const std::string& caveDir, Dialoge& ui) {
    int shots = 0;
    if (FILE* sheet = openFile(caveDir + "/daten.txt", "rb")) {
        shots = countSheetShots(sheet);
        std::fclose(sheet);
    }
    if (shots > 0 && shots <= kMaxSheetShots) return true;
    const std::string kept = sprachtext(
        ": \"gp\" was not written, an existing plan is kept",
        ": \"gp\" wurde nicht geschrieben, ein vorhandener Plan bleibt erhalten");
    if (shots == 0) {
        ui.meldung(kMessageCaption, sprachtext("The Therion data hold no survey shot",
                                               "Die Therion-Daten enthalten keine Messstrecke") +
                                        kept);
        return false;
    }
    ui.meldung(kMessageCaption,
               sprachtext("daten.txt holds ", "daten.txt enthaelt ") + std::to_string(shots) +
                   sprachtext(" survey shots from the Therion data, at most ",
                              " Messstrecken aus den Therion-Daten, berechnet werden koennen "
                              "hoechstens ") +
                   std::to_string(kMaxSheetShots) + sprachtext(" can be reduced", "") + kept);
    return false;
}

// A shot of absurd length is reduced, but the squares of its far station's offsets overflow, and
// the plan would carry "inf" or "nan". Such a station is passed over like the far end of a shot
// whose numbers do not scan: it leaves the list, and the rows that name it lose their names, as
// the raw read does with the rows it could not place, so that no leg record names it either.
int passOverOverflowingStations(StationRow* stationen, std::string* names, int n) {
    std::unordered_set<std::string> dropped;
    int kept = 0;
    for (int i = 0; i < n; ++i) {
        if (!std::all_of(stationen[i], stationen[i] + 4, [](double v) { return std::isfinite(v); })) {
            dropped.insert(names[i]);
            continue;
        }
        if (kept != i) {
            std::copy(stationen[i], stationen[i] + 8, stationen[kept]);
            names[kept] = names[i];
        }
        ++kept;
    }
    if (dropped.empty()) return n;
    for (int j = 0; j < lines; ++j) {
        if (dropped.count(vonNR[j]) != 0 || dropped.count(nachNR[j]) != 0) {
            vonNR[j].clear();
            nachNR[j].clear();
        }
    }
    return kept;
}

// The sheet, then the station list, the scrap fit and the plan, from the flattened work file.
bool importInto(const std::string& caveDir, FILE* work, ExchangeReport& report, Dialoge& ui) {
    if (!writeSheet(caveDir, work, report, ui) || !reducible(caveDir, ui)) return false;
    std::unique_ptr<StationRow[]> stationen(new StationRow[kMaxStations]());
    std::vector<std::string> names(kMaxStations);
    int n = std::min(getGauss(caveDir, stationen.get(), names.data()), kMaxStations);
    n = passOverOverflowingStations(stationen.get(), names.data(), n);
    std::vector<ScrapFit> fits;
    const int rows = getStationNames(stationen.get(), names.data(), n, fits, work);
    return writePlan(caveDir, work, stationen.get(), names.data(), n, fits.data(), rows, ui);
}

}  // namespace

bool flattenIncludes(FILE* chosen, FILE* work, const std::string& caveDir, Dialoge& ui,
                     ExchangeReport& /*report*/, const FlattenLimits& limits) {
    const std::string workPath = caveDir + "/therion2speoline.tmp";
    std::vector<OpenFile> stack{{chosen, caveDir}};
    auto closeIncludes = [&stack] {
        for (size_t i = 1; i < stack.size(); ++i) std::fclose(stack[i].file);
    };
    int files = 0;
    long long bytes = 0;
    char line[kLineBuffer];
    char path[kLineBuffer];
    while (!stack.empty()) {
        if (readlinefromfile(stack.back().file, line) == -1) {
            if (stack.size() > 1) std::fclose(stack.back().file);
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
            closeIncludes();
            return false;
        }
        FILE* f = openIncludeOf(stack.back().folder, caveDir, name, workPath, path);
        if (f == nullptr) {
            ui.meldung(kMessageCaption, sprachtext("following SubFile can not be opened:",
                                                   "folgender SubFile kann nicht gelesen werden:"));
            ui.meldung(kMessageCaption, path);
            continue;
        }
        std::error_code ec;
        const auto size = fs::file_size(filesystemPath(path), ec);
        bytes += ec ? 0 : static_cast<long long>(size);
        std::string tooMuch;
        if (++files > limits.files) {
            tooMuch = sprachtext("The includes open more than ", "Die Includes oeffnen mehr als ") +
                      std::to_string(limits.files) + sprachtext(" files", " Dateien");
        } else if (bytes > limits.bytes) {
            tooMuch = sprachtext("The included files hold more than ",
                                 "Die eingebundenen Dateien enthalten mehr als ") +
                      sizeText(limits.bytes);
        }
        if (!tooMuch.empty()) {
            ui.meldung(kMessageCaption, tooMuch + sprachtext("; the import stops at ",
                                                             "; der Import bricht ab bei ") +
                                            path);
            std::fclose(f);
            closeIncludes();
            return false;
        }
        stack.push_back({f, filesystemPath(path).parent_path().u8string()});
    }
    // A full disk or the file-size limit shows here: read back cut short, the work file would
    // give a smaller cave without a word.
    if (std::fflush(work) != 0 || std::ferror(work) != 0) {
        ui.meldung(kMessageCaption,
                   sprachtext("therion2speoline.tmp could not be written completely",
                              "therion2speoline.tmp konnte nicht vollstaendig geschrieben werden"));
        return false;
    }
    return true;
}

void surveyPass(FILE* work, FILE* sheet, ExchangeReport& /*report*/) {
    SurveyState s;
    char line[kLineBuffer];
    std::string words[kFieldWords];
    std::rewind(work);
    while (readlinefromfile(work, line) != -1) {
        s.path.follow(line);
        const int count = findinlineresult(line, "equate", words);
        std::vector<std::string> equal;
        for (int i = 0; i < count; ++i) {
            if (!words[i].empty()) equal.push_back(s.path.complete(words[i]));
        }
        // Therion makes every station of the list one; each joins the first.
        for (size_t i = 1; i < equal.size(); ++i) {
            std::fprintf(sheet, "%s\t%s\t0\t0\t0\n", equal[0].c_str(), equal[i].c_str());
        }
        if (startsWithNoCase(line, "centreline") || startsWithNoCase(line, "centerline")) {
            // Each centreline starts afresh, as Therion reads it: tape, compass, clino in degrees
            // and metres.
            s.order = 4;
            s.fullCircle = 360;
            s.lengthFactor = 1;
            s.unknownOrder = false;
            std::fputs(kForwardSunto, sheet);
        }
        if (startsWithNoCase(line, "endcentreline") || startsWithNoCase(line, "endcenterline")) {
            s.order = 0;
        }
        if (s.order == 0) continue;
        if (const int order = knownDataOrder(line)) {
            s.order = order;
            s.unknownOrder = false;
            std::fputs(kForwardSunto, sheet);
        } else if (isDataDeclaration(line)) {
            s.unknownOrder = true;
        }
        if (startsWithNoCase(line, "units ")) applyUnits(line, s);
        if (!s.unknownOrder) writeShot(sheet, line, s);
    }
}

int getStationNames(StationRow* stationen, const std::string* stationsnamen, int n,
                    std::vector<ScrapFit>& fits, FILE* work) {
    std::unordered_map<std::string, int> byName;
    for (int i = n - 1; i >= 0; --i) {
        stationen[i][6] = 0;
        byName[stationsnamen[i]] = i;
    }
    std::vector<int> matched;
    SurveyPath survey;
    std::string words[kFieldWords];
    int etage = -1;
    fits.clear();
    char line[kLineBuffer];
    std::rewind(work);
    while (readlinefromfile(work, line) != -1) {
        survey.follow(line);
        if (startsWithNoCase(line, "endscrap") && etage != -1) {
            closeScrap(stationen, matched, etage, fits);
        } else if (std::strstr(line, "-scrap") == nullptr && startsWithNoCase(line, "scrap ") &&
                   std::strstr(line, "scrap") != nullptr) {
            etage = std::strstr(line, "-projection extended") != nullptr ? 100 : 0;
        }
        if (etage == -1) continue;
        double x, y;
        if (std::strstr(line, "station -name") == nullptr ||
            findinlineandreadnum(line, "point", x, y) != 1 || !finitePoint(x, y)) {
            continue;
        }
        findinlineresult(line, "station -name", words);
        const auto it = byName.find(survey.complete(words[0]));
        if (it == byName.end()) continue;
        StationRow& row = stationen[it->second];
        row[4] = x;
        row[5] = y;
        if (row[6] == 0) matched.push_back(it->second);
        row[6] = 1;
    }
    return static_cast<int>(fits.size());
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
            double curve[kCurvePoints][2];
            bool finite = true;
            for (int i = 1; i <= kCurvePoints; ++i) {
                const double t = static_cast<double>(i) / kCurvePoints, u = 1 - t;
                x = u * u * u * prevX + 3 * t * u * u * v[0] + 3 * t * t * u * v[2] + t * t * t * v[4];
                y = u * u * u * prevY + 3 * t * u * u * v[1] + 3 * t * t * u * v[3] + t * t * t * v[5];
                transform.apply(x, y);
                finite = finite && finitePoint(x, y);
                curve[i - 1][0] = x;
                curve[i - 1][1] = y;
            }
            if (finite) {
                for (const double* point : curve) writePoint(plan, point[0], point[1]);
                prevX = v[4];
                prevY = v[5];
            }
        } else if (state != -1 && leadingNumbers(line, v, 2)) {
            x = v[0];
            y = v[1];
            transform.apply(x, y);
            if (finitePoint(x, y)) {
                prevX = v[0];
                prevY = v[1];
                if (state == 1) {
                    writeRecordHeader(plan, type.c_str(), etage);
                    state = 0;
                }
                writePoint(plan, x, y);
            }
        } else if (const PointLine p = scanPointLine(line, x, y, word); p != PointLine::None) {
            if (p == PointLine::Label) {
                transform.apply(x, y);
                if (finitePoint(x, y)) writeLabel(plan, etage, x, y, word.substr(0, word.find('@')));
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
    // Opening the work file empties it: chosen, it would be read as the empty file it became.
    std::error_code ec;
    if (fs::equivalent(filesystemPath(chosenFile),
                       filesystemPath(caveDir + "/therion2speoline.tmp"), ec)) {
        ui.meldung(kMessageCaption,
                   sprachtext("therion2speoline.tmp is the import's own work file and can not be "
                              "imported",
                              "therion2speoline.tmp ist die Arbeitsdatei des Imports und kann nicht "
                              "importiert werden"));
        return false;
    }
    FILE* chosen = openOutsideFile(chosenFile);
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
    ExchangeReport report;
    const bool flattened = flattenIncludes(chosen, work, caveDir, ui, report);
    std::fclose(chosen);
    const bool written = flattened && importInto(caveDir, work, report, ui);
    std::fclose(work);
    // What the import could not read as Therion does is told once, at the end, whatever the
    // outcome: a cave that differs from Therion's is never given without a word.
    if (!report.empty()) {
        ui.meldung(kMessageCaption,
                   report.text(sprachtext("Not everything of the Therion data could be read as "
                                          "Therion reads it:",
                                          "Nicht alles aus den Therion-Daten konnte so gelesen "
                                          "werden, wie Therion es liest:")));
    }
    return written;
}
