// The survey pass of the Therion import: the centrelines of the flattened text into the shot
// and command lines of the survey sheet.
#include <cmath>
#include <cstdio>
#include <cstring>
#include <string>
#include <vector>

#include "app/language.h"
#include "survey3d/ascii_fold.h"
#include "therion/centreline_reader.h"
#include "therion/import.h"
#include "therion/survey_path.h"
#include "therion/therion_syntax.h"

namespace {

// The sheet's method lines for every shot that follows: forward shots, inclination from the
// horizontal. Every shot is written so, whatever Therion's data said.
const char* const kForwardSunto = "command: forewards\nkommando: equipment sunto\n";

// A name in quotes may hold what the sheet's line reader takes for a separator or a comment;
// such a shot would come out as another one there.
bool sheetCanHold(const std::string& name) {
    return !name.empty() && name.find_first_of(" \t,#;") == std::string::npos;
}

bool namesFit(const std::string& from, const std::string& to, ExchangeReport& report) {
    if (sheetCanHold(from) && sheetCanHold(to)) return true;
    report.add(sprachtext("shots whose station names the survey sheet can't hold (empty, or with "
                          "a blank, comma, # or ;), left out",
                          "Messstrecken, deren Punktnamen das Messblatt nicht fassen kann (leer "
                          "oder mit Leerzeichen, Komma, # oder ;), ausgelassen"),
               sheetCanHold(from) ? to : from);
    return false;
}

// A reading with two decimals as printf writes it ("%0.2lf"), without the minus sign of one that
// rounds to zero: Therion's "-0" or "-0.001" is "0.00" on the sheet. (The plan's fixedText would
// also round 0.005 to the even 0.00, where the sheet has always kept printf's 0.01.)
std::string sheetNumber(double value) {
    char text[400];  // the largest double has 309 digits before the point
    std::snprintf(text, sizeof text, "%0.2lf", value);
    return std::strcmp(text, "-0.00") == 0 ? text + 1 : text;
}

void writeLeg(FILE* sheet, const SurveyPath& path, const Leg& leg, ExchangeReport& report) {
    // A value beyond a double is passed over like a number that does not scan.
    if (!std::isfinite(leg.length) || !std::isfinite(leg.inclination) ||
        !std::isfinite(leg.bearing)) {
        return;
    }
    const std::string from = path.complete(leg.from), to = path.complete(leg.to);
    if (!namesFit(from, to, report)) return;
    if (from == to) {
        report.add(sprachtext("shots from a station to itself, which Therion refuses, left out",
                              "Messstrecken von einem Messpunkt zu sich selbst, die Therion "
                              "ablehnt, ausgelassen"),
                   from);
        return;
    }
    std::fprintf(sheet, "%s\t%s\t", from.c_str(), to.c_str());
    std::fprintf(sheet, "%s\t%s\t%s\n", sheetNumber(leg.length).c_str(),
                 sheetNumber(leg.inclination).c_str(), sheetNumber(leg.bearing).c_str());
}

// "equate a b c": Therion makes every station of the list one; each joins the first.
void writeEquate(FILE* sheet, const std::vector<std::string>& words, const SurveyPath& path,
                 const CentrelineReader* names, ExchangeReport& report) {
    std::vector<std::string> equal;
    for (size_t i = 1; i < words.size(); ++i) {
        if (words[i].empty()) continue;
        equal.push_back(path.complete(names ? names->stationName(words[i]) : words[i]));
    }
    for (size_t i = 1; i < equal.size(); ++i) {
        // a station equal to itself, which Therion takes, joins nothing
        if (equal[i] == equal[0] || !namesFit(equal[0], equal[i], report)) continue;
        std::fprintf(sheet, "%s\t%s\t0\t0\t0\n", equal[0].c_str(), equal[i].c_str());
    }
}

// "revise" can give a survey another declination or namespace after it was read.
bool revisesPositions(const std::vector<std::string>& words) {
    for (const std::string& w : words) {
        if (w == "-declination" || w == "-namespace") return true;
    }
    return false;
}

// The commands of a survey file that this pass follows. Therion takes them in lower case only
// and stops at "Survey" or "EQUATE" as at a command it doesn't know.
const char* const kSurveyCommands[] = {
    "survey",     "endsurvey",     "centreline", "centerline", "endcentreline",
    "endcenterline", "comment",    "endcomment", "equate",     "import",
    "revise",     "input",         "source",
};

bool commandInCapitals(const std::string& word) {
    for (const char* c : kSurveyCommands) {
        if (word != c && equalsNoCase(word, c)) return true;
    }
    return false;
}

}  // namespace

void surveyPass(FILE* work, FILE* sheet, ExchangeReport& report,
                std::vector<FixedStation>* fixes) {
    SurveyPath path(namespaceOffSurveys(work));
    std::vector<SurveyDeclination> declinations;  // of the open surveys, innermost last
    CentrelineReader centreline(report);
    std::vector<Leg> legs;
    std::size_t fixesTaken = 0;
    std::string line;
    std::rewind(work);
    while (readWorkLine(work, line)) {
        // The line names itself in the message without the blank that a comment left.
        while (!line.empty() && line.back() == ' ') line.pop_back();
        const std::vector<std::string> words = therionWords(line);
        switch (path.follow(words)) {
            case SurveyPath::Event::SurveyRefused:
                report.add(sprachtext("surveys that Therion refuses (a name given twice in one "
                                      "survey, or one with characters other than letters, "
                                      "digits, _ - and /), left out with all they hold",
                                      "Vermessungen, die Therion ablehnt (ein Name zweimal in "
                                      "einer Vermessung oder einer mit anderen Zeichen als "
                                      "Buchstaben, Ziffern, _ - und /), mit allem Inhalt "
                                      "ausgelassen"),
                           words[1]);
                [[fallthrough]];
            case SurveyPath::Event::SurveyOpened: {
                bool refused;
                declinations.push_back(surveyDeclination(
                    words, declinations.empty() ? SurveyDeclination{} : declinations.back(),
                    path.path(), refused));
                if (refused && !path.refused()) {
                    report.add(sprachtext("survey declinations that Therion refuses, passed over",
                                          "Deklinationen von Vermessungen, die Therion ablehnt, "
                                          "uebergangen"),
                               path.path());
                }
                continue;
            }
            case SurveyPath::Event::SurveyClosed:
                declinations.pop_back();
                continue;
            case SurveyPath::Event::CentrelineStarted:
                if (path.refused()) continue;
                // Each centreline starts afresh, as Therion reads it: tape, compass, clino in
                // degrees and metres.
                centreline.start(declinations.empty() ? SurveyDeclination{} : declinations.back());
                std::fputs(kForwardSunto, sheet);
                continue;
            case SurveyPath::Event::CentrelineEnded:
            case SurveyPath::Event::Comment:
                continue;
            case SurveyPath::Event::None:
                break;
        }
        if (words.empty() || path.refused()) continue;
        if (words[0] == "equate") {
            writeEquate(sheet, words, path, path.inCentreline() ? &centreline : nullptr, report);
            continue;
        }
        if (!path.inCentreline()) {
            if (commandInCapitals(words[0])) {
                report.add(sprachtext("lines that begin with a Therion command in capitals, which "
                                      "Therion refuses (it takes its commands in lower case "
                                      "only), passed over",
                                      "Zeilen, die mit einem Therion-Befehl in Grossbuchstaben "
                                      "beginnen, den Therion ablehnt (es nimmt seine Befehle nur "
                                      "klein geschrieben), uebergangen"),
                           line);
            } else if (words[0] == "import" && words.size() > 1) {
                report.add(sprachtext("survey data that Therion imports from other formats "
                                      "(import), not read",
                                      "Messdaten, die Therion aus anderen Formaten importiert "
                                      "(import), nicht gelesen"),
                           words[1]);
            } else if (words[0] == "revise" && words.size() > 1 &&
                       revisesPositions(words)) {
                report.add(sprachtext("declinations or namespaces that revise gives a survey, "
                                      "not applied",
                                      "Deklinationen oder Namensraeume, die revise einer "
                                      "Vermessung gibt, nicht angewandt"),
                           words[1]);
            }
            continue;
        }
        legs.clear();
        if (centreline.read(words, line, legs) == CentrelineReader::Line::Declaration) {
            std::fputs(kForwardSunto, sheet);
        }
        for (const Leg& leg : legs) writeLeg(sheet, path, leg, report);
        // A fix names its station within the survey that holds the centreline.
        for (; fixesTaken < centreline.fixes().size(); ++fixesTaken) {
            if (fixes == nullptr) continue;
            FixedStation f = centreline.fixes()[fixesTaken];
            f.station = path.complete(f.station);
            fixes->push_back(f);
        }
    }
    centreline.finish();
}
