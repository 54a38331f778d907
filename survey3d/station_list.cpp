// The station list and the leg records, both built from the survey table of a raw read.
#include "survey3d/station_list.h"

#include <cmath>
#include <unordered_map>

#include "survey3d/reduction.h"
#include "therion/plan_writer.h"

namespace {

void clearRow(StationRow& row) {
    for (double& v : row) v = 0;
}

// The station list of the survey table as a raw read left it (`read` false: the read failed).
int listStations(bool read, StationRow* stationen, std::string* stationsnamen) {
    clearRow(stationen[0]);
    // After a failed read the table holds no survey of this sheet (an earlier cave's, or names
    // without coordinates): list nothing from it.
    const int rows = read ? lines : 0;
    stationsnamen[0] = rows > 0 ? vonNR[0] : std::string();
    int n = 1;
    std::unordered_map<std::string, int> listed;  // name -> entry, entries 1 and up
    auto take = [&](const std::string& name, const double* point, const std::string& other) {
        if (n >= kMaxStations) return;
        if (name.empty() || name == "-" || name == stationsnamen[0] || listed.count(name)) return;
        StationRow& row = stationen[n];
        clearRow(row);
        row[0] = (point[0] - von[0][0]) * 100;
        row[1] = (point[2] - von[0][2]) * 100;
        row[2] = (point[1] - von[0][1]) * 100;
        const auto previous = listed.find(other);
        const int k = previous == listed.end() ? 0 : previous->second;
        row[3] = pytagoras(row[0] - stationen[k][0], row[1] - stationen[k][1]) + stationen[k][3];
        stationsnamen[n] = name;
        listed.emplace(name, n);
        ++n;
    };
    for (int j = 0; j < rows; ++j) {
        take(nachNR[j], nach[j], vonNR[j]);
        take(vonNR[j], von[j], nachNR[j]);
    }
    return n;
}

}  // namespace

int getGauss(const std::string& dir, StationRow* stationen, std::string* stationsnamen) {
    return listStations(readGauss(dir, nullptr, 0) != -1, stationen, stationsnamen);
}

int getGaussFrom(FILE* sheet, StationRow* stationen, std::string* stationsnamen) {
    return listStations(readGaussFrom(sheet, nullptr, 0) != -1, stationen, stationsnamen);
}

void writevonnach(FILE* file) {
    for (int j = 0; j < lines; ++j) {
        if (vonNR[j].empty() || nachNR[j].empty()) continue;
        // Escaped like the station records, so both name a station alike.
        std::fprintf(file, "mp 0 100 %s %s\n", planWord(vonNR[j]).c_str(),
                     planWord(nachNR[j]).c_str());
    }
}

double pytagoras(double a, double b) { return std::sqrt(a * a + b * b); }
