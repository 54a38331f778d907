// The station list and the leg records. Still to come: until then the list holds one empty entry.
#include "survey3d/station_list.h"

#include <cmath>

int getGauss(const std::string&, StationRow* stationen, std::string* stationsnamen) {
    for (int k = 0; k < 8; ++k) stationen[0][k] = 0;
    stationsnamen[0].clear();
    return 1;
}

void writevonnach(FILE*) {}

double pytagoras(double a, double b) { return std::sqrt(a * a + b * b); }
