// The survey sheet "daten.txt" as its reader understands it: which cleaned line is a shot, and
// what command, method and header lines set. Every reader and writer of sheets shares this.
#pragma once

#include <string>

// Method of measurement: how the inclination column is to be read.
enum class Messmethode {
    NichtAngegeben,  // not given yet: the first shot warns and takes Sunto
    Sunto,           // inclination as read: horizontal 0, down -90, up 90
    Normal,          // clinometer reads 90 for horizontal ("normal", "haengezeug")
};

// Direction of measurement: backward shots were taken from the to-station back.
enum class Messrichtung { Vorwaerts, Rueckwaerts };

// One data line: from-station, to-station, length (m), inclination and bearing (degrees).
struct Shot {
    std::string von;
    std::string nach;
    double laenge = 0;
    double neigung = 0;
    double richtung = 0;
};

// The to-station "-" is the sheet's splay: the end of a shot that is no station, so no other
// shot meets it there.
inline bool isSplayEnd(const std::string& name) { return name == "-"; }

// What the lines of one read set; a read starts from these values.
struct SheetState {
    Messmethode messmethode = Messmethode::NichtAngegeben;
    Messrichtung messrichtung = Messrichtung::Vorwaerts;
    double rechtswert = 0;     // easting (m)
    double hochwert = 0;       // northing (m)
    double hoehe = 0;          // altitude (m)
    std::string einmesspunkt;  // location point: the station that the coordinates name
};

// True when the line scans as "%s%s%lf%lf%lf" into five items (what follows them is ignored).
// Exactly the standard library's scanning under the POSIX locale, with room for any name.
bool scanDataLine(const char* line, Shot& shot);

// True for a line that begins with "kommando:" or "command:", case of A-Z ignored.
bool isCommandLine(const char* line);

enum class SheetLine { Shot, Other };

// Takes one cleaned line (from readlinefromfile). A data line fills `shot` and changes nothing
// else. Any other line applies what it says to `state`: a command line, a method line, a header
// key; everything else is ignored.
SheetLine interpretSheetLine(const char* line, SheetState& state, Shot& shot);

// The shot's inclination and bearing as the current method and direction mean them: the method's
// correction first, then the direction's. The bearing is not brought back into 0..360.
void adjustForMethod(const SheetState& state, Shot& shot);
