// The propagation of the survey reader done the plain way, pass after pass, each unplaced row
// searching every row in index order: the reference that the fast search must match exactly.
#pragma once

#include <vector>

#include "survey3d/reduction.h"
#include "survey3d/sheet_format.h"

inline void literalPropagateSurvey(int rows, std::vector<char>& resolved) {
    // A splay end ("-") is no station: no two rows meet there.
    auto meet = [](const std::string& a, const std::string& b) { return a == b && !isSplayEnd(a); };
    bool placedAny = true;
    while (placedAny) {
        placedAny = false;
        for (int i = 0; i < rows; ++i) {
            if (resolved[i]) continue;
            for (int t = 0; t < rows; ++t) {
                if (!resolved[t]) continue;
                if (meet(vonNR[t], vonNR[i]) || meet(nachNR[t], vonNR[i])) {
                    const double* from = meet(vonNR[t], vonNR[i]) ? von[t] : nach[t];
                    for (int k = 0; k < 3; ++k) von[i][k] = from[k];
                    berechnenach(i);
                } else if (meet(vonNR[t], nachNR[i]) || meet(nachNR[t], nachNR[i])) {
                    const double* to = meet(vonNR[t], nachNR[i]) ? von[t] : nach[t];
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
