// The plan file records of the Therion import. The file is written in binary mode: every line
// ends with one line feed on every platform, and numbers use the decimal point (POSIX locale).
#include "therion/plan_writer.h"

#include <cstring>

std::string planWord(const std::string& name) {
    std::string out;
    out.reserve(name.size());
    for (char c : name) {
        if (std::strchr(kPlanEscaped, c) != nullptr && c != '\0') out += '\\';
        out += c;
    }
    return out;
}

void writePlanPrologue(FILE* file, const StationRow* stationen, const std::string* names, int n) {
    std::fputs("global h_Zeichner;set h_Zeichner Therion\n", file);
    std::fprintf(file, "global h_Gaussmesspunkt;set h_Gaussmesspunkt %s\n",
                 planWord(names[0]).c_str());
    for (int i = 0; i < n; ++i) {
        std::fprintf(file, "mp_set %s ", planWord(names[i]).c_str());
        std::fprintf(file, "{%lf %lf %lf %lf}\n", stationen[i][0], stationen[i][1],
                     stationen[i][2], stationen[i][3]);
    }
    std::fputs("set_ende_vorspann\n", file);
}

void writeRecordHeader(FILE* file, const char* type, int etage) {
    std::fprintf(file, "\n%s %d ", type, etage);
}

void writePoint(FILE* file, double x, double y) { std::fprintf(file, "{%0.0lf %0.0lf} ", x, y); }

void writeLabel(FILE* file, int etage, double x, double y, const std::string& text) {
    std::fprintf(file, "\ntextout mp %d %0.0lf %0.0lf \"%s\"", etage, x, y,
                 planWord(text).c_str());
}
