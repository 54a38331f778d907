// The propagation of the survey reader done the plain way, pass after pass, each unplaced row
// searching every row in index order: the reference that the fast search must match exactly.
#pragma once

#include <vector>

#include "survey3d/reduction.h"

inline void literalPropagateSurvey(int rows, std::vector<char>& resolved) {
    bool placedAny = true;
    while (placedAny) {
        placedAny = false;
        for (int i = 0; i < rows; ++i) {
            if (resolved[i]) continue;
            for (int t = 0; t < rows; ++t) {
                if (!resolved[t]) continue;
                if (vonNR[t] == vonNR[i] || nachNR[t] == vonNR[i]) {
                    const double* from = vonNR[t] == vonNR[i] ? von[t] : nach[t];
                    for (int k = 0; k < 3; ++k) von[i][k] = from[k];
                    berechnenach(i);
                } else if (vonNR[t] == nachNR[i] || nachNR[t] == nachNR[i]) {
                    const double* to = vonNR[t] == nachNR[i] ? von[t] : nach[t];
                    for (int k = 0; k < 3; ++k) {
                        von[i][k] = nach[i][k];
                        nach[i][k] = to[k];
                    }
                    berechnevon(i);
                } else {
                    continue;
                }
                resolved[i] = 1;
                placedAny = true;
                break;
            }
        }
    }
}
