// Where a survey adjusted by Therion parts from the sheet's reduction, which places every station
// from one shot and ties it to nothing else: loops that do not close, shots measured again and
// stations fixed beyond the first of a connected cave, each with the size of the difference.
// Shared by the export and the import, which tell them in their messages.
#pragma once

#include <string>
#include <vector>

#include "therion/exchange_report.h"

// A shot between two stations of the network (indices), as its vector (m).
struct NetworkShot {
    int from;
    int to;
    double east;
    double north;
    double up;
};

// A station that a fix places (m).
struct NetworkFix {
    int station;
    double east;
    double north;
    double up;
};

// A shot or a fix (by its index in the caller's list) and how far it parts from the survey (m).
struct NetworkGap {
    int index;
    double metres;
};

// Each list holds only the gaps of kGapShown or more, the largest first.
struct NetworkGaps {
    // Shots that close a loop: the first shot, in the caller's order, whose two stations the
    // shots before it join already; its misclosure against the way those shots give.
    std::vector<NetworkGap> loops;
    // Shots between two stations that an earlier shot joins directly: the difference from the
    // way the earlier shots give.
    std::vector<NetworkGap> repeats;
    // Fixes beyond the first one of a connected part: how far the survey, from the station of
    // that first fix, puts the fixed station from its fix.
    std::vector<NetworkGap> fixes;
    // All gaps added up, the small ones too. Therion's adjustment spreads each over the survey,
    // so that one station may take parts of several: none moves farther than this (m).
    double total = 0;
};

// Differences below a centimetre are Therion's rounding and the sheet's, and go untold.
inline constexpr double kGapShown = 0.005;  // m: what shows as 0.01 m or more

// The gaps of a network of `stations` stations. The stations are placed along the shots that
// join them first, as the sheet's reduction places them.
NetworkGaps networkGaps(int stations, const std::vector<NetworkShot>& shots,
                        const std::vector<NetworkFix>& fixes);

// Tells the gaps in `report`, each list as one kind with its entries, largest first, named
// "<shot or station>: <metres> m", and, where several gaps may add up at one station, how far
// Therion's stations may lie from ours at most. `shotNames` and `fixNames` name the caller's
// shots and fixes; `ours` says what leaves the gaps open ("the plan"), in both languages.
void reportNetworkGaps(const NetworkGaps& gaps, const std::vector<std::string>& shotNames,
                       const std::vector<std::string>& fixNames, const char* oursEnglish,
                       const char* oursGerman, ExchangeReport& report);
