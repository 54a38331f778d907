// The Therion import as one command: the survey sheet and the plan built in scratch files from
// the flattened work file, the questions, and both files put in place together.
#include "therion/import.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <filesystem>
#include <memory>
#include <optional>
#include <system_error>
#include <unordered_set>
#include <vector>

#include "app/file_replace.h"
#include "app/file_system.h"
#include "app/language.h"
#include "app/outside_file.h"
#include "app/replace_together.h"
#include "app/scratch_file.h"
#include "app/utf8_text.h"
#include "survey3d/line_reader.h"
#include "survey3d/reduction.h"
#include "survey3d/sheet_format.h"
#include "therion/plan_writer.h"
#include "therion/sheet_shots.h"
#include "therion/survey_ties.h"

namespace {

namespace fs = std::filesystem;

bool exists(const std::string& path) {
    std::error_code ec;
    return fs::exists(filesystemPath(path), ec);
}

// Building, asking, replacing ----------------------------------------------------------------

// Renaming over a file ignores its permissions: a sheet or plan that the surveyor made
// read-only counts as one that cannot be opened for writing, as it would when written in place.
bool writeProtected(const std::string& path) {
    std::error_code ec;
    const fs::perms p = fs::status(filesystemPath(path), ec).permissions();
    if (ec || p == fs::perms::unknown) return false;
    return (p & (fs::perms::owner_write | fs::perms::group_write | fs::perms::others_write)) ==
           fs::perms::none;
}

// Sheet and plan are replaced together or not at all, so every refusal and failure says so.
std::string nothingChanged() {
    return sprachtext("neither daten.txt nor gp was changed",
                      "weder daten.txt noch gp wurde veraendert");
}

std::string notWrittenCompletely(const char* file) {
    return std::string(file) +
           sprachtext(" could not be written completely; ",
                      " konnte nicht vollstaendig geschrieben werden; ") +
           nothingChanged();
}

bool completelyWritten(FILE* f) { return std::fflush(f) == 0 && std::ferror(f) == 0; }

// The new survey sheet, header and shots, into a scratch file; false when it could not be
// written completely.
bool writeSheet(FILE* sheet, FILE* work, ExchangeReport& report, std::vector<FixedStation>& fixes) {
    std::fputs(importedSheetHeader(nullptr).c_str(), sheet);
    surveyPass(work, sheet, report, &fixes);
    return completelyWritten(sheet);
}

// The same sheet with the header of its location, into a new scratch file: the location is known
// only once the sheet's shots are reduced. Null when it could not be written completely.
FILE* locatedSheet(FILE* sheet, const SheetLocation& location) {
    FILE* located = openScratchFile();
    if (located == nullptr) return nullptr;
    std::fputs(importedSheetHeader(&location).c_str(), located);
    char buffer[65536];
    bool ok = std::fseek(sheet, static_cast<long>(importedSheetHeader(nullptr).size()), SEEK_SET) == 0;
    for (size_t n; ok && (n = std::fread(buffer, 1, sizeof buffer, sheet)) > 0;) {
        ok = std::fwrite(buffer, 1, n, located) == n;
    }
    if (ok && std::ferror(sheet) == 0 && completelyWritten(located)) return located;
    std::fclose(located);
    return nullptr;
}

// The new plan into a scratch file: the stations, the legs of the survey table, the drawing.
bool writePlan(FILE* plan, FILE* work, const StationRow* stationen, const std::string* names,
               int n, const ScrapFit* fits, int rows) {
    writePlanPrologue(plan, stationen, names, n);
    writevonnach(plan);
    drawingPass(work, plan, fits, rows);
    return completelyWritten(plan);
}

// A sheet without shot lists no station, and one of more shots than the survey table takes
// lists none of its own: the plan would name no reference station and hold a station record
// without a name, which the drawing program can't read, and the sheet would be one the program
// can't reduce. Such a survey replaces nothing, and is refused before any question.
bool reducible(FILE* sheet, std::string& failure) {
    std::rewind(sheet);
    const int shots = countSheetShots(sheet);
    if (shots > 0 && shots <= kMaxSheetShots) return true;
    if (shots == 0) {
        failure = std::string(sprachtext("The Therion data hold no survey shot: ",
                                         "Die Therion-Daten enthalten keine Messstrecke: ")) +
                  nothingChanged();
    } else {
        failure = sprachtext("The Therion data give ", "Die Therion-Daten ergeben ") +
                  std::to_string(shots) +
                  sprachtext(" survey shots, at most ",
                             " Messstrecken, berechnet werden koennen hoechstens ") +
                  std::to_string(kMaxSheetShots) + sprachtext(" can be reduced: ", ": ") +
                  nothingChanged();
    }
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

// The stations of the sheet that the station list does not hold, in the order of the sheet:
// those the raw reduction could not place from the first station (a second cave placed only by
// a fix of its own, a part that nothing joins) and those passed over for overflowing.
std::vector<std::string> stationsLeftOut(FILE* sheet, const std::string* names, int n) {
    const std::unordered_set<std::string> listed(names, names + n);
    std::unordered_set<std::string> seen;
    std::vector<std::string> out;
    SheetState state;
    Shot shot;
    char line[kLineBuffer];
    std::rewind(sheet);
    while (readlinefromfile(sheet, line) != -1) {
        if (interpretSheetLine(line, state, shot) != SheetLine::Shot) continue;
        for (const std::string* name : {&shot.von, &shot.nach}) {
            if (*name == "-" || listed.count(*name) != 0 || !seen.insert(*name).second) continue;
            out.push_back(*name);
        }
    }
    return out;
}

// The survey table as the last read left it. The import reduces its new sheet into the table
// before it knows whether the sheet replaces the cave's own; when it does not, the table gets
// back what it held, so that an open 3D window goes on drawing the cave it read.
class SurveyTableKeeper {
public:
    SurveyTableKeeper()
        : points_(new double[2 * kMaxRows * 3]),
          vonNR_(vonNR, vonNR + kMaxRows),
          nachNR_(nachNR, nachNR + kMaxRows),
          lines_(lines),
          ganglaenge_(ganglaenge) {
        std::memcpy(points_.get(), von, sizeof von);
        std::memcpy(points_.get() + kMaxRows * 3, nach, sizeof nach);
        std::memcpy(gaussmp_, gaussmp, sizeof gaussmp);
    }
    void restore() const {
        std::memcpy(von, points_.get(), sizeof von);
        std::memcpy(nach, points_.get() + kMaxRows * 3, sizeof nach);
        std::copy(vonNR_.begin(), vonNR_.end(), vonNR);
        std::copy(nachNR_.begin(), nachNR_.end(), nachNR);
        lines = lines_;
        ganglaenge = ganglaenge_;
        std::memcpy(gaussmp, gaussmp_, sizeof gaussmp);
    }

private:
    std::unique_ptr<double[]> points_;  // von, then nach
    std::vector<std::string> vonNR_, nachNR_;
    int lines_;
    double ganglaenge_;
    double gaussmp_[3];
};

enum class Replace { Nothing, Sheet, SheetAndPlan };

// The two questions on files that exist, the sheet's first. A "No" to the plan alone is the
// surveyor's choice of the new sheet beside the old plan; cancelling a question, or a "No" to
// the sheet, replaces nothing.
Replace askToReplace(const std::string& caveDir, Dialoge& ui) {
    if (exists(caveDir + "/daten.txt") &&
        ui.frage(sprachtext("delete \"daten.txt\"?", "\"daten.txt\" loeschen?"),
                 sprachtext("overwrite existing data \"daten.txt\"?",
                            "vorhandene Daten \"daten.txt\" ueberschreiben?")) != Antwort::Ja) {
        return Replace::Nothing;
    }
    if (!exists(caveDir + "/gp")) return Replace::SheetAndPlan;
    switch (ui.frage(sprachtext("delete \"gp\"?", "\"gp\" loeschen?"),
                     sprachtext("overwrite existing map \"gp\"?",
                                "vorhandenen Plan \"gp\" ueberschreiben?"))) {
    case Antwort::Ja: return Replace::SheetAndPlan;
    case Antwort::Nein: return Replace::Sheet;
    default: return Replace::Nothing;
    }
}

// Copies a scratch file into a replacement; false when it could not be written completely.
bool copyInto(FILE* from, FILE* to) {
    std::rewind(from);
    char buffer[65536];
    size_t n;
    bool ok = true;
    while (ok && (n = std::fread(buffer, 1, sizeof buffer, from)) > 0) {
        ok = std::fwrite(buffer, 1, n, to) == n;
    }
    return ok && std::ferror(from) == 0 && completelyWritten(to);
}

// Puts the new sheet, and the new plan unless `plan` is null, in place of the cave's own. Every
// byte is written beside the old files before the first of them is replaced, so a full disk or
// a size limit replaces nothing; a plan that then can't take its place takes the sheet back.
// Returns what was replaced; `failure` says why anything was not.
Replace putInPlace(const std::string& caveDir, FILE* sheet, FILE* plan, std::string& failure) {
    const std::string sheetPath = caveDir + "/daten.txt", planPath = caveDir + "/gp";
    FileReplacement sheetFile(sheetPath);
    if (writeProtected(sheetPath) || sheetFile.stream() == nullptr) {
        failure = sprachtext("can not open daten.txt", "daten.txt kann nicht geoeffnet werden");
        return Replace::Nothing;
    }
    std::optional<FileReplacement> planFile;
    if (plan != nullptr) {
        planFile.emplace(planPath);
        if (writeProtected(planPath) || planFile->stream() == nullptr) {
            failure = sprachtext("can not open gp", "gp kann nicht geoeffnet werden");
            return Replace::Nothing;
        }
    }
    if (!copyInto(sheet, sheetFile.stream())) {
        failure = notWrittenCompletely("daten.txt");
        return Replace::Nothing;
    }
    if (plan == nullptr) {
        if (sheetFile.commit()) return Replace::Sheet;
        failure = notWrittenCompletely("daten.txt");
        return Replace::Nothing;
    }
    if (!copyInto(plan, planFile->stream())) {
        failure = notWrittenCompletely("gp");
        return Replace::Nothing;
    }
    switch (replaceTogether(sheetFile, *planFile)) {
    case Together::Both: return Replace::SheetAndPlan;
    case Together::FirstFailed: failure = notWrittenCompletely("daten.txt"); return Replace::Nothing;
    case Together::SecondFailed: failure = notWrittenCompletely("gp"); return Replace::Nothing;
    case Together::FirstOnly: break;
    }
    failure = sprachtext("gp could not be written completely and is unchanged; daten.txt could not "
                         "be put back and holds the new survey",
                         "gp konnte nicht vollstaendig geschrieben werden und ist unveraendert; "
                         "daten.txt konnte nicht zurueckgesetzt werden und enthaelt die neuen "
                         "Messdaten");
    return Replace::Sheet;
}

// The sheet and the plan are built in scratch files from the flattened work file, the sheet
// reduced there for the station list, before anything is asked or replaced; then both take
// their places together. True when the plan was written.
bool importInto(const std::string& caveDir, FILE* work, ExchangeReport& report,
                std::string& failure, Dialoge& ui) {
    ScratchFile sheet(openScratchFile());
    const ScratchFile plan(openScratchFile());
    std::vector<FixedStation> fixes;
    if (!sheet || !writeSheet(sheet.get(), work, report, fixes)) {
        failure = notWrittenCompletely("daten.txt");
        return false;
    }
    if (!reducible(sheet.get(), failure)) return false;
    const SurveyTableKeeper table;
    std::unique_ptr<StationRow[]> stationen(new StationRow[kMaxStations]());
    std::vector<std::string> names(kMaxStations);
    std::rewind(sheet.get());
    int n = std::min(getGaussFrom(sheet.get(), stationen.get(), names.data()), kMaxStations);
    n = passOverOverflowingStations(stationen.get(), names.data(), n);
    SheetLocation location;
    if (tieToFixes(sheet.get(), fixes, stationen.get(), names.data(), n, report, location)) {
        sheet.reset(locatedSheet(sheet.get(), location));
        if (!sheet) {
            table.restore();
            failure = notWrittenCompletely("daten.txt");
            return false;
        }
    }
    std::vector<ScrapFit> fits;
    const int rows = getStationNames(stationen.get(), names.data(), n, fits, work, report);
    if (!plan || !writePlan(plan.get(), work, stationen.get(), names.data(), n, fits.data(), rows)) {
        table.restore();
        failure = notWrittenCompletely("gp");
        return false;
    }
    const Replace wanted = askToReplace(caveDir, ui);
    const Replace done = wanted == Replace::Nothing
                             ? Replace::Nothing
                             : putInPlace(caveDir, sheet.get(),
                                          wanted == Replace::SheetAndPlan ? plan.get() : nullptr,
                                          failure);
    if (done == Replace::Nothing) table.restore();
    if (done != Replace::SheetAndPlan) return false;
    const std::string kind =
        sprachtext("stations that no shot joins to ",
                   "Messpunkte ohne Verbindung durch Messstrecken zu ") +
        utf8OrLatin1(names[0]) + sprachtext(", left out of \"gp\"", ", in \"gp\" ausgelassen");
    for (const std::string& name : stationsLeftOut(sheet.get(), names.data(), n)) {
        report.add(kind, name);
    }
    return true;
}

// The one message at the end of the import: what refused or failed it, then what of the Therion
// data could not be read as Therion reads it.
void tellTheEnd(const std::string& failure, const ExchangeReport& report, Dialoge& ui) {
    std::string text = failure;
    if (!report.empty()) {
        if (!text.empty()) text += "\n\n";
        text += report.text(sprachtext("Not everything of the Therion data could be read as "
                                       "Therion reads it:",
                                       "Nicht alles aus den Therion-Daten konnte so gelesen "
                                       "werden, wie Therion es liest:"));
    }
    if (!text.empty()) ui.meldung(kMessageCaption, text);
}

}  // namespace

bool therionImport(const std::string& chosenFile, const std::string& caveDir, Dialoge& ui) {
    // The work file is made anew, the old one removed: chosen, it would be read as it went.
    const std::string workPath = caveDir + "/therion2speoline.tmp";
    std::error_code ec;
    if (fs::equivalent(filesystemPath(chosenFile), filesystemPath(workPath), ec)) {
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
    // The work file is made new: whatever is at its name (an old work file, a link planted
    // there) is removed first, never written through; a folder there stays and refuses.
    removeFile(workPath);
    FILE* work = createNewFile(workPath);
    if (work == nullptr) {
        ui.meldung(kMessageCaption, sprachtext("Can not open therion2speoline.tmp",
                                               "therion2speoline.tmp kann nicht geoeffnet werden"));
        std::fclose(chosen);
        return false;
    }
    ExchangeReport report;
    std::string failure;  // what refused or failed the import, told with the report at the end
    const bool flattened = flattenIncludes(chosen, chosenFile, work, caveDir, ui, report);
    std::fclose(chosen);
    const bool written = flattened && importInto(caveDir, work, report, failure, ui);
    std::fclose(work);
    // Told once, at the end, whatever the outcome: a cave that differs from Therion's is never
    // given without a word.
    tellTheEnd(failure, report, ui);
    return written;
}
