// Readers of the profile and tube models: points through the line reader, cell lists and
// diameters token by token from the same file, every write checked against the tables.
#include "survey3d/models.h"

#include <cstdio>

#include "app/dialoge.h"
#include "app/file_system.h"
#include "app/language.h"
#include "survey3d/ascii_fold.h"
#include "survey3d/cave_file.h"
#include "survey3d/line_reader.h"
#include "survey3d/reduction.h"
#include "survey3d/view.h"

double tri[kModelSlots][3];
int trip[kModelSlots];
int tripoints = 0;
int tubepoints = 0;
int tubelinepointsstart = 0;
float durchmesser[kModelSlots];

namespace {

void tooManyPoints() {
    dialoge().meldung(kMessageCaption,
                      sprachtext("Too many Trianglepoints!!!", "Zu viele Trianglepoints!!!"));
}

// Reads point lines into tri from index `first` until a line begins with `endKeyword` or the file
// ends. Returns one past the last point, or -1 when the 10000th point of the tables turns up.
int readPoints(FILE* file, int first, const char* endKeyword) {
    char line[kLineBuffer];
    int i = first;
    while (readlinefromfile(file, line) != -1) {
        double x, y, z;
        if (std::sscanf(line, "%lf %lf %lf", &x, &y, &z) == 3) {
            if (i >= kMaxModelPoints) return -1;
            // The file's y is north and z up; the tables keep up on axis 1.
            tri[i][0] = x;
            tri[i][1] = z;
            tri[i][2] = y;
            ++i;
        } else if (startsWithNoCase(line, endKeyword)) {
            break;
        }
    }
    return i;
}

// Raw points (cm) into the survey's frame: centred on the survey box, moved by the location point,
// scaled by absmax, north negated.
void normalise(int first, int end) {
    for (int i = first; i < end; ++i) {
        for (int k = 0; k < 3; ++k) {
            tri[i][k] = (tri[i][k] / 100 - (max[k] + min[k]) / 2 + gaussmp[k]) / absmax;
        }
        tri[i][2] = -tri[i][2];
    }
}

// Reads integers into trip from `start`, keeping the last slot for the closing 0. Returns the index
// after that 0; with no slot left at all the list is empty and nothing is written.
int readCellList(FILE* file, int start) {
    if (start < 0 || start >= kModelSlots) return start;
    int i = start;
    while (i < kModelSlots - 1 && std::fscanf(file, "%d", &trip[i]) == 1) ++i;
    trip[i] = 0;
    return i + 1;
}

// The model makes the box when the survey has none: no sheet could be read (the table then holds
// an earlier cave's legs, which are switched off), or the sheet holds no shot.
void boxFromModelWithoutSurvey(int first, int end) {
    if (absmax == -1.0) {
        messzug = false;
    } else if (!boxIsEmpty()) {
        return;
    }
    max_und_min_ermitteln(first, end);
}

}  // namespace

std::string secondProfileName(const std::string& dir) {
    // Directory choosers give absolute paths without a trailing separator; for a trailing
    // separator or a bare relative name the last name is still the directory's own.
    std::string::size_type end = dir.find_last_not_of("/\\");
    if (end == std::string::npos) return dir + "-profile.vtk";
    const std::string trimmed = dir.substr(0, end + 1);
    const std::string::size_type sep = trimmed.find_last_of("/\\");
    if (sep == std::string::npos) return trimmed + "/" + trimmed + "-profile.vtk";
    return trimmed + trimmed.substr(sep) + "-profile.vtk";
}

int readTriangles(const std::string& dir) {
    FILE* file = openCaveFile(dir + "/profile.vtk");
    if (file == nullptr) file = openCaveFile(secondProfileName(dir));
    if (file == nullptr) {
        tripoints = 0;
        return -1;
    }
    const int end = readPoints(file, 0, "TRIANGLE_STRIPS");
    if (end < 0) {
        tooManyPoints();
        std::fclose(file);
        tripoints = 0;
        return -1;
    }
    tripoints = end;
    boxFromModelWithoutSurvey(0, tripoints);
    normalise(0, tripoints);
    tubelinepointsstart = readCellList(file, 0);
    std::fclose(file);
    return 1;
}

int readTubes(const std::string& dir) {
    tubepoints = tripoints;
    FILE* file = openCaveFile(dir + "/tube.vtk");
    if (file == nullptr) return -1;
    const int end = readPoints(file, tripoints, "LINES");
    if (end < 0) {
        tooManyPoints();
        std::fclose(file);
        return -1;
    }
    tubepoints = end;
    boxFromModelWithoutSurvey(tripoints, tubepoints);
    normalise(tripoints, tubepoints);
    readCellList(file, tubelinepointsstart);

    char line[kLineBuffer];
    while (readlinefromfile(file, line) != -1) {
        if (startsWithNoCase(line, "LOOKUP_TABLE")) break;
    }
    float d;
    for (int i = 0; i < kModelSlots && std::fscanf(file, "%f", &d) == 1; ++i) {
        durchmesser[i] = static_cast<float>(d / (absmax * 100));
    }
    std::fclose(file);
    return 1;
}

void max_und_min_ermitteln(int first, int end) {
    if (first >= end) return;
    if (first < 0) first = 0;
    if (end > kModelSlots) end = kModelSlots;
    for (int k = 0; k < 3; ++k) {
        max[k] = -9999999;
        min[k] = 9999999;
    }
    for (int i = first; i < end; ++i) {
        for (int k = 0; k < 3; ++k) {
            const double v = tri[i][k] / 100;
            if (v > max[k]) max[k] = v;
            if (v < min[k]) min[k] = v;
        }
    }
    absmax = halfLargestExtent();
}

void forEachCell(int start, int points, const std::function<void(const int*, int)>& cell) {
    int k = start;
    while (k >= 0 && k < kModelSlots && trip[k] > 0) {
        const int count = trip[k];
        if (count > kModelSlots - 1 - k) return;
        const int* indices = &trip[k + 1];
        bool valid = true;
        for (int j = 0; j < count; ++j) valid = valid && indices[j] >= 0 && indices[j] < points;
        if (valid) cell(indices, count);
        k += count + 1;
    }
}
