// The lines of a Therion centreline read as Therion reads them: data declarations, units,
// calibration, declination and station names, and every shot turned into its length, its
// inclination from the horizontal and its bearing from true north, as the survey sheet takes
// them. What it can't read that way goes into the import's report.
#pragma once

#include <string>
#include <vector>

#include "therion/data_columns.h"
#include "therion/exchange_report.h"
#include "therion/reading_units.h"

// One shot as the survey sheet takes it: forward, metres and degrees.
struct Leg {
    std::string from;
    std::string to;
    double length;
    double inclination;  // from the horizontal, up positive
    double bearing;      // clockwise from north, declination applied
};

// A station that a "fix" places, in metres. Under a coordinate system other than "local" the
// numbers are that system's, which Therion converts.
struct FixedStation {
    std::string station;  // as the centreline names it (station-names applied)
    double east;
    double north;
    double up;
    std::string cs;  // "" for local coordinates
};

// The declination that a survey gives the centrelines in it ("-declination [10 deg]").
struct SurveyDeclination {
    enum class Kind { None, Value, ByDate };
    Kind kind = Kind::None;
    double degrees = 0;  // the value; of a table by date, what its undated shots are turned by
    std::string survey;  // the survey that gave it, for the message
};

// The declination of a survey from the words of its "survey" line; without one of its own (or
// with "[]") it is `outer`, that of the survey around it. A table by date ("[<date> <value> ...
// <units>]", "-" for the undated shots) turns undated shots by its "-" entry, or without one
// by the mean of its values, as Therion does. `refused` tells an option that Therion refuses
// ("[-]", "[10]"); the declination is `outer` then.
SurveyDeclination surveyDeclination(const std::vector<std::string>& words,
                                    const SurveyDeclination& outer, const std::string& survey,
                                    bool& refused);

class CentrelineReader {
public:
    explicit CentrelineReader(ExchangeReport& report) : report_(report) {}

    // A centreline starts: Therion's defaults (from to tape compass clino, metres and degrees,
    // no calibration, no station names), with the declination of its survey.
    void start(const SurveyDeclination& survey);

    enum class Line { Command, Declaration, Data };
    // One line inside the centreline, as words and as written (for the message). A data line
    // adds its shot, if it has one, to `legs`; a declaration whose shots are read is told apart.
    Line read(const std::vector<std::string>& words, const std::string& text, std::vector<Leg>& legs);

    // A station name as the centreline's "station-names <prefix> <suffix>" makes it.
    std::string stationName(const std::string& name) const;

    // After the last line of the text: what Therion does to the whole cave and this reader
    // leaves undone, into the report.
    void finish();

    // The fixes read so far, in the order of the text.
    const std::vector<FixedStation>& fixes() const { return fixes_; }

private:
    enum class Correction { Survey, Declination, GridAngle };
    // What a group ... endgroup keeps and gives back.
    struct Settings {
        DataColumns columns = defaultDataColumns();
        bool columnsRead = true;   // false after a declaration that can't be read
        std::string declaration;   // that declaration, for the message
        ReadingUnits units;
        Correction correction = Correction::Survey;
        double degrees = 0;        // of the declination or the grid angle
        bool geographic = false;   // a coordinate system other than "local" is in force
        std::string cs;
    };
    // The readings of one shot, by the column they came from.
    struct Readings {
        const std::string* of[static_cast<int>(Reading::IgnoreAll) + 1] = {};
        const std::string* get(Reading r) const { return of[static_cast<int>(r)]; }
    };

    bool command(const std::string& keyword, const std::vector<std::string>& words,
                 const std::string& text);
    void dataLine(std::vector<std::string> words, const std::string& text, std::vector<Leg>& legs);
    bool leg(const Readings& shot, const Readings* fromStation, const Readings* toStation,
             Leg& out) const;
    void addLeg(Leg leg, std::vector<Leg>& legs);
    void unreadable(const std::string& text);
    void endCentreline();

    ExchangeReport& report_;
    SurveyDeclination survey_;
    Settings settings_;
    std::vector<Settings> groups_;
    std::string prefix_, suffix_;
    bool dated_ = false;
    // Interleaved data: the last station line and the readings after it.
    std::vector<std::string> station_, between_;
    bool haveStation_ = false, haveBetween_ = false;
    // Over the whole text.
    std::string geographicCs_;  // a fixed station in it: Therion turns every bearing by its grid convergence
    long long notOnGrid_ = 0;   // shots that Therion would turn so
    long long undeclinedHere_ = 0;  // shots of this centreline without any declination
    long long undeclined_ = 0;  // dated shots without declination: Therion computes one for them
    std::vector<FixedStation> fixes_;
};
