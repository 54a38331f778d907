// Therion centrelines, line by line, into survey sheet shots.
#include "therion/centreline_reader.h"

#include <cmath>
#include <initializer_list>

#include "app/language.h"
#include "survey3d/ascii_fold.h"
#include "therion/therion_syntax.h"

namespace {

constexpr double kPi = 3.141592653589793;
// Multiplies a radian result of atan2 or asin into degrees, e.g. atan2(1, 1) * kDegrees = 45.
constexpr double kDegrees = 180 / kPi;

// Centreline commands that change no position here: their lines are no shots. Like every
// command of Therion they are lower-case whole words; "Team" or "TEAM" begins a shot.
const char* const kQuietCommands[] = {
    "team",  "explo-date", "explo-team", "instrument", "sd",     "grade",  "infer",
    "mark",  "flags",      "station",    "walls",      "vthreshold", "extend", "title",
    "author", "copyright", "id",         "encoding",
};

// An exact, case-sensitive match against the list, so only the lower-case spelling is quiet.
bool quietCommand(const std::string& word) {
    for (const char* c : kQuietCommands) {
        if (word == c) return true;
    }
    return false;
}

// Therion's anonymous stations, the far ends of splays.
bool anonymous(const std::string& name) { return name == "-" || name == "."; }

// The mean of two bearings, taken across north where they lie on either side of it.
double meanBearing(double a, double b) {
    // The difference is folded into (-180, 180] so that the mean falls on the short arc, but the
    // result is not wrapped: a = 350, b = 10 gives d = -340 + 360 = 20 and 360; a = 10, b = 350
    // gives d = 340 - 360 = -20 and 0.
    double d = std::fmod(b - a, 360.0);
    if (d > 180) d -= 360;
    if (d <= -180) d += 360;
    return a + d / 2;
}

// A clino reading: a number of degrees, or "up" / "down" for a plumbed shot, which Therion takes
// in lower case, capitalised or in capitals ("dOwN" it refuses).
struct Clino {
    // `degrees` counts only for Angle; Up and Down keep whatever it held.
    enum class Kind { Angle, Up, Down } kind = Kind::Angle;
    double degrees = 0;
};

bool oneOf(const std::string& word, std::initializer_list<const char*> forms) {
    for (const char* f : forms) {
        if (word == f) return true;
    }
    return false;
}

// Up and Down leave `degrees` untouched; any other word goes through the units and calibration and
// is refused beyond ±90, so "-95" fails.
bool readClino(const ReadingUnits& units, const std::string& word, Clino& c) {
    if (oneOf(word, {"up", "Up", "UP"})) {
        c.kind = Clino::Kind::Up;
        return true;
    }
    if (oneOf(word, {"down", "Down", "DOWN"})) {
        c.kind = Clino::Kind::Down;
        return true;
    }
    c.kind = Clino::Kind::Angle;
    return units.angle(Quantity::Clino, word, c.degrees) && std::fabs(c.degrees) <= 90;
}

// Therion takes bearings from -360 up to 720 degrees, after units and calibration.
bool readCompass(const ReadingUnits& units, const std::string& word, double& degrees) {
    // The lower bound is inclusive and the upper one exclusive: -360 passes, 720 fails.
    return units.angle(Quantity::Compass, word, degrees) && degrees >= -360 && degrees < 720;
}

// Turns a back clino into a fore reading: Up and Down swap and the angle changes sign, so a back
// reading of -12 becomes +12.
Clino reversed(Clino c) {
    if (c.kind == Clino::Kind::Up) {
        c.kind = Clino::Kind::Down;
    } else if (c.kind == Clino::Kind::Down) {
        c.kind = Clino::Kind::Up;
    }
    c.degrees = -c.degrees;
    return c;
}

// A declination or grid angle: "<value> <units>", the words from `at` to the end.
bool angleValue(const std::vector<std::string>& words, size_t at, double& degrees) {
    // Exactly two words must follow from `at`. For "declination 3.5 deg" with `at` = 1, the size
    // is 3 = 1 + 2, and the degrees are 3.5 times the unit's factor; a product that overflows to
    // infinity is refused.
    double v, factor;
    if (words.size() != at + 2 || !readingNumber(words[at], v) || !angleUnit(words[at + 1], factor)) {
        return false;
    }
    degrees = v * factor;
    return std::isfinite(degrees);
}

// A date as Therion writes it: 2005, 2005.03.21@10:30, a range 1990-2000, ...
bool dateWord(const std::string& word) {
    // Only the first character and the set of characters are checked, so "2005-" and "1.2.3" pass
    // as dates.
    if (word.empty() || word[0] < '0' || word[0] > '9') return false;
    return word.find_first_not_of("0123456789.-@:") == std::string::npos;
}

// The report kind shared by every shot line that can't be read or placed, in the language
// `sprachtext` picks.
std::string kindUnreadableShot() {
    return sprachtext("shot lines that Therion can't read or place, left out",
                      "Messzeilen, die Therion nicht lesen oder nicht platzieren kann, ausgelassen");
}

}  // namespace

// The first two words are skipped and the first `-declination` that has a following word decides.
// Its bracket word is split again. A "<value> <unit>" pair gives Kind::Value. Anything else must
// be a table of date/value pairs closed by one unit: "[2005 2.0 2010 3.0 deg]" averages to 2.5 as
// ByDate, and "[- 1.5 deg]" gives Value 1.5. A table that can't be read sets `refused` and returns
// `outer`, as an empty bracket does without refusing.
SurveyDeclination surveyDeclination(const std::vector<std::string>& words,
                                    const SurveyDeclination& outer, const std::string& survey,
                                    bool& refused) {
    refused = false;
    for (size_t i = 2; i + 1 < words.size(); ++i) {
        if (words[i] != "-declination") continue;
        // "[]" leaves the declination to the survey around.
        const std::vector<std::string> spec = therionWords(words[i + 1]);
        if (spec.empty()) return outer;
        SurveyDeclination d;
        d.survey = survey;
        if (angleValue(spec, 0, d.degrees)) {
            d.kind = SurveyDeclination::Kind::Value;
            return d;
        }
        double unit;
        // A table needs an odd word count of at least three with a unit last; the check on each
        // pair below only runs while nothing is refused yet.
        refused = spec.size() < 3 || spec.size() % 2 == 0 || !angleUnit(spec.back(), unit);
        double sum = 0;
        int dated = 0;
        bool undated = false;
        for (size_t k = 0; !refused && k + 1 < spec.size(); k += 2) {
            double v;
            refused = !readingNumber(spec[k + 1], v) || !(spec[k] == "-" || dateWord(spec[k]));
            // A "-" entry, undated, overrides the mean of the dated entries; with several, the
            // last one written wins.
            if (spec[k] == "-") {
                d.degrees = v * unit;  // the last one holds
                undated = true;
            } else {
                sum += v * unit;
                ++dated;
            }
        }
        if (refused || !std::isfinite(sum) || !std::isfinite(d.degrees)) {
            refused = true;
            return outer;
        }
        // Without a "-" entry the dated values are averaged; `dated` is at least one here, because
        // spec has three or more words.
        if (!undated) d.degrees = sum / dated;
        d.kind = dated > 0 ? SurveyDeclination::Kind::ByDate : SurveyDeclination::Kind::Value;
        return d;
    }
    return outer;
}

// endCentreline runs first, so the previous centreline's undeclined shots are counted under its
// own date before the reset. Fixes, the report, the grid count and the geographic cs are not reset
// and gather over every centreline until finish.
void CentrelineReader::start(const SurveyDeclination& survey) {
    endCentreline();
    survey_ = survey;
    settings_ = Settings{};
    groups_.clear();
    prefix_.clear();
    suffix_.clear();
    dated_ = false;
    haveStation_ = haveBetween_ = false;
}

// Anonymous splay ends keep their bare name; with prefix "a." and suffix "@x", station "4" becomes
// "a.4@x".
std::string CentrelineReader::stationName(const std::string& name) const {
    return anonymous(name) ? name : prefix_ + name + suffix_;
}

// An empty word list (a comment-only line) counts as a command. A data line always drops any
// half-read interleaved pair, because the columns may change, and it is a Declaration only if its
// columns were read and place something.
CentrelineReader::Line CentrelineReader::read(const std::vector<std::string>& words,
                                              const std::string& text, std::vector<Leg>& legs) {
    if (words.empty()) return Line::Command;
    const std::string& keyword = words[0];
    if (keyword == "data") {
        Settings& s = settings_;
        s.columnsRead = readDataColumns(words, s.columns);
        s.declaration = text;
        haveStation_ = haveBetween_ = false;
        return s.columnsRead && !s.columns.placesNothing() ? Line::Declaration : Line::Command;
    }
    if (command(keyword, words, text)) return Line::Command;
    dataLine(words, text, legs);
    return Line::Data;
}

// True when the line is a command (read, or named in the report when it can't be read).
bool CentrelineReader::command(const std::string& keyword, const std::vector<std::string>& words,
                               const std::string& text) {
    // False only for a keyword this reader does not know, which read then takes as a shot line; a
    // known command that fails is still true and is reported once with its text.
    Settings& s = settings_;
    bool understood = true;
    if (quietCommand(keyword)) {
    } else if (keyword == "units") {
        understood = s.units.applyUnits(words);
    } else if (keyword == "calibrate") {
        understood = s.units.applyCalibrate(words);
    } else if (keyword == "declination") {
        // "declination - <units>" gives the survey's declination back; without the units
        // Therion refuses it.
        double unit;
        // Only the three-word form "declination - <unit>" returns to the survey's declination; any
        // other form goes through angleValue, and on failure the correction in force stays.
        if (words.size() == 3 && words[1] == "-" && angleUnit(words[2], unit)) {
            s.correction = Correction::Survey;
        } else if ((understood = angleValue(words, 1, s.degrees))) {
            s.correction = Correction::Declination;
        }
    } else if (keyword == "grid-angle") {
        // Under a grid angle, addLeg counts no shot towards the grid-convergence report.
        if ((understood = angleValue(words, 1, s.degrees))) s.correction = Correction::GridAngle;
    } else if (keyword == "station-names") {
        if ((understood = words.size() == 3)) {
            prefix_ = words[1];
            suffix_ = words[2];
        }
    } else if (keyword == "group") {
        // The whole of `settings_` is saved and restored by endgroup; prefix, suffix and the date
        // flag are separate members and outlive the group.
        groups_.push_back(s);
    } else if (keyword == "endgroup") {
        if ((understood = !groups_.empty())) {
            s = groups_.back();
            groups_.pop_back();
            // The columns may be others now: interleaved data starts anew.
            haveStation_ = haveBetween_ = false;
        }
    } else if (keyword == "break") {
        haveStation_ = haveBetween_ = false;
    } else if (keyword == "date") {
        dated_ = true;
    } else if (keyword == "cs") {
        // Without a name the cs is left as it was; any name but "local", in any case, counts as
        // geographic.
        if ((understood = words.size() >= 2)) {
            s.cs = words[1];
            // the name of a coordinate system, unlike a command, is taken in any case
            s.geographic = !equalsNoCase(words[1], "local");
        }
    } else if (keyword == "fix") {
        // The station is placed by the shots; a fix in geographic coordinates makes Therion turn
        // every bearing by its grid convergence.
        if (s.geographic && words.size() >= 5 && geographicCs_.empty()) geographicCs_ = s.cs;
        // The station and its three coordinates; standard deviations may follow. (A geographic
        // system may write its coordinates otherwise: such a fix places nothing here.)
        FixedStation f;
        // A fix whose three coordinates don't read through the units is dropped without a report,
        // since `understood` stays true; the station name gets the current prefix and suffix.
        if (words.size() >= 5 && s.units.position(words[2], f.east) &&
            s.units.position(words[3], f.north) && s.units.position(words[4], f.up)) {
            f.station = stationName(words[1]);
            if (s.geographic) f.cs = s.cs;
            fixes_.push_back(f);
        }
    } else {
        // Unknown keyword: the caller treats the line as data.
        return false;
    }
    if (!understood) {
        report_.add(sprachtext("centreline commands that can't be read, passed over",
                               "Centreline-Befehle, die nicht gelesen werden koennen, uebergangen"),
                    text);
    }
    return true;
}

void CentrelineReader::unreadable(const std::string& text) { report_.add(kindUnreadableShot(), text); }

// `words` is taken by value so that a leading "!" can be erased without touching the caller's
// words.
void CentrelineReader::dataLine(std::vector<std::string> words, const std::string& text,
                                std::vector<Leg>& legs) {
    const Settings& s = settings_;
    if (s.columnsRead && s.columns.placesNothing()) return;
    // The data line's text goes with the first shot line under it only; the declaration is
    // cleared, so later shot lines report the same kind with an empty text.
    if (!s.columnsRead) {
        const std::string kind = sprachtext(
            "shot lines after a data line that can't be read, left out",
            "Messzeilen nach einer data-Zeile, die nicht gelesen werden kann, ausgelassen");
        report_.add(kind, s.declaration);
        settings_.declaration.clear();  // named once
        return;
    }
    // "!" lets a station be named like a command.
    if (words[0].size() > 1 && words[0][0] == '!') words[0].erase(0, 1);
    const DataColumns& c = s.columns;
    // In interleaved data, a station line is expected when no from-station is held yet or when a
    // shot line already sits between the stations. Station A, then shot readings, then station B
    // make the leg A–B; B then stays as the from-station.
    const bool stationLine = c.interleaved && (!haveStation_ || haveBetween_);
    const std::vector<Reading>& columns = stationLine ? c.stationLine : c.shotLine;
    size_t needed = columns.size();
    // Reading stops at an IgnoreAll column, the last one if there are several: columns [From, To,
    // Length, Compass, Clino, IgnoreAll] need 5 words and take any number more.
    for (size_t i = 0; i < columns.size(); ++i) {
        if (columns[i] == Reading::IgnoreAll) needed = i;
    }
    if (words.size() < needed) {
        unreadable(text);
        return;
    }
    // Named once: a line whose readings don't scan is named as such.
    const auto restPassedOver = [&] {
        if (words.size() <= needed || needed != columns.size()) return;
        report_.add(sprachtext("shot lines with more readings than their data line names; the "
                               "rest passed over",
                               "Messzeilen mit mehr Werten, als ihre data-Zeile nennt; der Rest "
                               "uebergangen"),
                    text);
    };
    if (c.interleaved) {
        restPassedOver();
        if (!stationLine) {
            between_ = words;
            haveBetween_ = true;
            return;
        }
        if (!haveStation_) {
            station_ = words;
            haveStation_ = true;
            return;
        }
        // The Readings hold pointers into `station_`, `words` and `between_`, which all live past
        // the call to leg.
        Readings from, to, shot;
        for (size_t i = 0; i < needed; ++i) {
            from.of[static_cast<int>(c.stationLine[i])] = &station_[i];
            to.of[static_cast<int>(c.stationLine[i])] = &words[i];
        }
        for (size_t i = 0; i < c.shotLine.size() && c.shotLine[i] != Reading::IgnoreAll; ++i) {
            shot.of[static_cast<int>(c.shotLine[i])] = &between_[i];
        }
        Leg l;
        l.from = *from.get(Reading::Station);
        l.to = *to.get(Reading::Station);
        // A splay to or from an anonymous station is dropped without a report, but the pairing
        // still moves on.
        if (!anonymous(l.from) && !anonymous(l.to)) {
            if (leg(shot, &from, &to, l)) {
                addLeg(l, legs);
            } else {
                unreadable(text);
            }
        }
        // This station line becomes the from-station of the next leg, and the next line must be
        // shot readings.
        station_ = words;
        haveBetween_ = false;
        return;
    }
    Readings shot;
    for (size_t i = 0; i < needed; ++i) shot.of[static_cast<int>(columns[i])] = &words[i];
    Leg l;
    l.from = *shot.get(Reading::From);
    l.to = *shot.get(Reading::To);
    // Splays are dropped before any reading is parsed, so their readings are never checked.
    if (anonymous(l.from) || anonymous(l.to)) return;
    if (leg(shot, nullptr, nullptr, l)) {
        // Surplus words are reported only for legs that read; a line that fails is reported as
        // unreadable instead.
        restPassedOver();
        addLeg(l, legs);
    } else {
        unreadable(text);
    }
}

// The readings become length, inclination and bearing by data style; then a backward direction
// reverses the shot and the declination or grid correction is added. False on any reading that
// can't be read or lies out of range, or on a result that is not finite.
bool CentrelineReader::leg(const Readings& shot, const Readings* fromStation,
                           const Readings* toStation, Leg& out) const {
    const ReadingUnits& u = settings_.units;
    const DataStyle style = settings_.columns.style;
    const auto present = [](const std::string* w) { return w != nullptr; };
    // A reading of the from-station or the to-station: on the station lines of interleaved
    // data, else in its own column of the shot line.
    const auto atStations = [&](Reading interleaved, Reading fromColumn, Reading toColumn,
                                Quantity q, double& change) {
        // The reading comes from the station lines when interleaved, else from the shot line's
        // from/to columns, and the change is to minus from: counters 120 and 132.5 give 12.5.
        const std::string* a = fromStation ? fromStation->get(interleaved) : shot.get(fromColumn);
        const std::string* b = toStation ? toStation->get(interleaved) : shot.get(toColumn);
        double va, vb;
        if (!present(a) || !present(b) || !u.length(q, *a, va) || !u.length(q, *b, vb)) {
            return false;
        }
        change = vb - va;
        return true;
    };

    bool backward = false;
    // A direction column takes only "f" or "b", in any case.
    if (const std::string* d = shot.get(Reading::Direction)) {
        if (equalsNoCase(*d, "b")) {
            backward = true;
        } else if (!equalsNoCase(*d, "f")) {
            return false;
        }
    }

    double length = 0, inclination = 0, bearing = 0;
    bool vertical = false;
    if (style == DataStyle::Cartesian) {
        double e, n, z;
        if (!u.length(Quantity::Easting, *shot.get(Reading::Easting), e) ||
            !u.length(Quantity::Northing, *shot.get(Reading::Northing), n) ||
            !u.length(Quantity::Altitude, *shot.get(Reading::Altitude), z)) {
            return false;
        }
        // e = 3, n = 4, z = 0 give a horizontal 5, length 5, inclination 0 and bearing atan2(3, 4)
        // ≈ 36.87°.
        const double horizontal = std::hypot(e, n);
        length = std::hypot(horizontal, z);
        inclination = std::atan2(z, horizontal) * kDegrees;
        bearing = std::atan2(e, n) * kDegrees;
    } else {
        // Length: tape, back tape or both (their mean); a topofil's counter difference.
        if (style == DataStyle::Topofil) {
            if (!atStations(Reading::Counter, Reading::FromCount, Reading::ToCount,
                            Quantity::Counter, length)) {
                return false;
            }
        } else {
            const std::string* fore = shot.get(Reading::Length);
            const std::string* back = shot.get(Reading::BackLength);
            double a = 0, b = 0;
            if ((present(fore) && !u.length(Quantity::Length, *fore, a)) ||
                (present(back) && !u.length(Quantity::Length, *back, b))) {
                return false;
            }
            // Tape 10.2 with back tape 10.0 gives 10.1; with neither, the length is 0.
            length = present(fore) && present(back) ? (a + b) / 2 : present(fore) ? a : b;
        }
        if (length < 0) return false;

        // Compass: "-" is no reading; with none at all Therion takes north.
        const std::string* fore = shot.get(Reading::Compass);
        const std::string* back = shot.get(Reading::BackCompass);
        const bool hasFore = present(fore) && *fore != "-", hasBack = present(back) && *back != "-";
        double a = 0, b = 0;
        if ((hasFore && !readCompass(u, *fore, a)) || (hasBack && !readCompass(u, *back, b))) {
            return false;
        }
        // A back bearing is turned by 180 first: fore 10 with back 192 gives meanBearing(10, 12) =
        // 11.
        bearing = hasFore && hasBack ? meanBearing(a, b - 180) : hasFore ? a : hasBack ? b - 180 : 0;

        if (style == DataStyle::Diving || style == DataStyle::Cylpolar) {
            double change;
            if (const std::string* dc = shot.get(Reading::DepthChange)) {
                if (!u.length(Quantity::Depth, *dc, change)) return false;
            } else if (style == DataStyle::Cylpolar) {
                // Therion places no station of a cylpolar shot with depths at both ends.
                return false;
            } else if (!atStations(Reading::Depth, Reading::FromDepth, Reading::ToDepth,
                                   Quantity::Depth, change)) {
                return false;
            }
            // Diving takes the tape as the slope length: tape 10 with a depth change of 5 gives
            // asin(0.5) = 30°. Cylpolar takes it as horizontal: 4 and 3 give 36.87° and a length
            // of 5.
            if (style == DataStyle::Diving) {
                // A depth change longer than the tape can't be placed.
                if (std::fabs(change) > length) return false;
                inclination = length > 0 ? std::asin(change / length) * kDegrees : 0;
            } else {
                inclination = std::atan2(change, length) * kDegrees;
                length = std::hypot(length, change);
            }
        } else {
            // Clino, back clino or both: a plumbed shot ("up", "down") takes no angle besides.
            const std::string* foreClino = shot.get(Reading::Clino);
            const std::string* backClino = shot.get(Reading::BackClino);
            Clino f, r;
            if ((present(foreClino) && !readClino(u, *foreClino, f)) ||
                (present(backClino) && !readClino(u, *backClino, r))) {
                return false;
            }
            // With both clinos, the reversed back reading must have the same kind as the fore one;
            // fore +10 and back -12 (reversed to +12) give 11. With neither, `r` keeps its default
            // and the shot is horizontal.
            if (present(backClino)) r = reversed(r);
            Clino c = present(foreClino) ? f : r;
            if (present(foreClino) && present(backClino)) {
                if (f.kind != r.kind) return false;
                c.degrees = (f.degrees + r.degrees) / 2;
            }
            vertical = c.kind != Clino::Kind::Angle;
            inclination = c.kind == Clino::Kind::Up ? 90 : c.kind == Clino::Kind::Down ? -90 : c.degrees;
        }
    }
    // A plumbed shot has no bearing and gets neither the backward turn nor a correction.
    if (vertical) bearing = 0;
    if (backward) {
        inclination = -inclination;
        if (!vertical) bearing += 180;
    }
    if (!vertical) {
        // Under the survey's declination, a ByDate table still turns the shot while no date has
        // been seen in this centreline yet; otherwise the degrees in the settings are added,
        // whichever correction they belong to.
        if (settings_.correction == Correction::Survey) {
            // Dated shots under a table by date are named, not turned (see addLeg).
            const bool byDate = survey_.kind == SurveyDeclination::Kind::ByDate;
            if (survey_.kind == SurveyDeclination::Kind::Value || (byDate && !dated_)) {
                bearing += survey_.degrees;
            }
        } else {
            bearing += settings_.degrees;
        }
    }
    out.length = length;
    out.inclination = inclination;
    out.bearing = bearing;
    // `out` is written even when the result is false.
    return std::isfinite(length) && std::isfinite(inclination) && std::isfinite(bearing);
}

void CentrelineReader::addLeg(Leg leg, std::vector<Leg>& legs) {
    const Settings& s = settings_;
    // Every shot not under a grid angle is counted; finish reports these only if some fix used a
    // geographic cs.
    if (s.correction != Correction::GridAngle) ++notOnGrid_;
    if (s.correction == Correction::Survey) {
        // A date dates the shots after it.
        if (survey_.kind == SurveyDeclination::Kind::ByDate && dated_) {
            report_.add(sprachtext("shots under a survey declination given by date, not turned by it",
                                   "Messstrecken unter einer Deklination der Vermessung nach Datum, "
                                   "nicht um sie gedreht"),
                        survey_.survey);
        } else if (survey_.kind == SurveyDeclination::Kind::None) {
            // Counted per centreline and kept by endCentreline only if a date appeared in it.
            ++undeclinedHere_;
        }
    }
    // Station names get their prefix and suffix only after the leg has been read, since leg does
    // not use them.
    leg.from = stationName(leg.from);
    leg.to = stationName(leg.to);
    legs.push_back(leg);
}

// A date anywhere in a centreline dates all of its shots.
void CentrelineReader::endCentreline() {
    // Shots without a declination count only in a dated centreline; an undated one drops its
    // count.
    if (dated_) undeclined_ += undeclinedHere_;
    undeclinedHere_ = 0;
    dated_ = false;
}

// endCentreline first, so the last centreline's count is kept. The grid reports need a geographic
// fix and name its cs with the first shot only; dated shots without a declination are reported
// once each, with no text.
void CentrelineReader::finish() {
    endCentreline();
    if (geographicCs_.empty()) return;
    for (long long i = 0; i < notOnGrid_; ++i) {
        report_.add(sprachtext("shots whose bearing Therion turns by the grid convergence of a "
                               "geographic coordinate system (cs), not turned here",
                               "Messstrecken, deren Richtung Therion um die Meridiankonvergenz "
                               "eines geographischen Koordinatensystems (cs) dreht, hier nicht "
                               "gedreht"),
                    i == 0 ? geographicCs_ : "");
    }
    for (long long i = 0; i < undeclined_; ++i) {
        report_.add(sprachtext("dated shots without declination, which Therion turns by the "
                               "magnetic declination it computes for the date, not turned here",
                               "Messstrecken mit Datum und ohne Deklination, die Therion um die "
                               "fuer das Datum berechnete magnetische Deklination dreht, hier "
                               "nicht gedreht"));
    }
}
