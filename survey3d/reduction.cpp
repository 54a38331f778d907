// The survey table. The reader itself is still to come: until then no sheet can be read.
#include "survey3d/reduction.h"

double von[kMaxRows][3];
double nach[kMaxRows][3];
std::string vonNR[kMaxRows];
std::string nachNR[kMaxRows];
int lines = 0;
double ganglaenge = 0;
double max[3];
double min[3];
double absmax = -1.0;
double gaussmp[3];

int readGauss(const std::string&, FILE*, int) {
    absmax = -1.0;
    return -1;
}

void berechnenach(int) {}
void berechnevon(int) {}
