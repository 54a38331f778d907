// Station positions for the peer tests: Therion's own, from the SQL of its `export database`,
// and those of a plan file's station records, and their comparison.
#pragma once

#include <gtest/gtest.h>

#include <cstdio>
#include <map>
#include <regex>
#include <sstream>
#include <string>

#include "survey3d/line_reader.h"
#include "survey3d/sheet_format.h"

struct Position {
    double east, north, up;  // m
};

// The easting, northing and altitude that the header of the survey sheet at `path` gives (0
// where it gives none).
inline Position sheetLocation(const std::string& path) {
    FILE* sheet = std::fopen(path.c_str(), "rb");
    SheetState state;
    Shot shot;
    char line[kLineBuffer];
    while (sheet != nullptr && readlinefromfile(sheet, line) != -1) interpretSheetLine(line, state, shot);
    if (sheet != nullptr) std::fclose(sheet);
    return {state.rechtswert, state.hochwert, state.hoehe};
}

// An SQL string's text: a quote within it stands twice.
inline std::string sqlText(const std::string& quoted) {
    std::string out;
    for (size_t i = 0; i < quoted.size(); ++i) {
        out += quoted[i];
        if (quoted[i] == '\'' && i + 1 < quoted.size() && quoted[i + 1] == '\'') ++i;
    }
    return out;
}

// Therion's stations by full name, "station@inner.outer"; the anonymous ends of splays ("-"
// and ".") are left out.
inline std::map<std::string, Position> therionStations(const std::string& sql) {
    std::map<std::string, std::string> surveys;  // id to full name
    const std::regex survey(R"(insert into SURVEY values \((\d+), \d+, '(?:[^']|'')*', '((?:[^']|'')*)')");
    for (std::sregex_iterator m(sql.begin(), sql.end(), survey), end; m != end; ++m) {
        surveys[(*m)[1]] = sqlText((*m)[2]);
    }
    std::map<std::string, Position> out;
    const std::regex station(
        R"(insert into STATION values \(\d+, '((?:[^']|'')*)', (\d+), ([-.\d]+), ([-.\d]+), ([-.\d]+)\))");
    for (std::sregex_iterator m(sql.begin(), sql.end(), station), end; m != end; ++m) {
        const std::string name = sqlText((*m)[1]), path = surveys[(*m)[2]];
        if (name == "-" || name == ".") continue;
        out[path.empty() ? name : name + "@" + path] = {std::stod((*m)[3]), std::stod((*m)[4]),
                                                        std::stod((*m)[5])};
    }
    return out;
}

// The plan file's station records in metres (offsets from its reference station, which
// `reference` receives).
inline std::map<std::string, Position> planStations(const std::string& gp, std::string& reference) {
    std::map<std::string, Position> out;
    std::istringstream lines(gp);
    const std::string referenceLine = "global h_Gaussmesspunkt;set h_Gaussmesspunkt ";
    for (std::string line; std::getline(lines, line);) {
        if (line.rfind(referenceLine, 0) == 0) reference = line.substr(referenceLine.size());
        std::istringstream words(line);
        std::string record, name;
        char brace;
        Position p;
        if (words >> record >> name >> brace >> p.east >> p.north >> p.up && record == "mp_set" &&
            brace == '{') {
            out[name] = {p.east / 100, p.north / 100, p.up / 100};
        }
    }
    return out;
}

// Expects every station of `want` in `got` at the same place, each set taken relative to its own
// origin, and no station in `got` besides.
inline void expectSamePlaces(const std::map<std::string, Position>& want, const Position& wantOrigin,
                             const std::map<std::string, Position>& got, const Position& gotOrigin,
                             double tolerance) {
    EXPECT_EQ(got.size(), want.size());
    for (const auto& [name, w] : want) {
        const auto found = got.find(name);
        if (found == got.end()) {
            ADD_FAILURE() << name << " is missing";
            continue;
        }
        const Position& g = found->second;
        EXPECT_NEAR(g.east - gotOrigin.east, w.east - wantOrigin.east, tolerance) << name;
        EXPECT_NEAR(g.north - gotOrigin.north, w.north - wantOrigin.north, tolerance) << name;
        EXPECT_NEAR(g.up - gotOrigin.up, w.up - wantOrigin.up, tolerance) << name;
    }
}
