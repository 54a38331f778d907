// The plan file records of the Therion import. The file is written in binary mode: every line
// ends with one line feed on every platform; its numbers are fixedText's, the same bytes on
// every build.
#include "therion/plan_writer.h"

#include <cstring>

#include "app/number_text.h"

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
        std::fprintf(file, "{%s %s %s %s}\n", fixedText(stationen[i][0], 6).c_str(),
                     fixedText(stationen[i][1], 6).c_str(), fixedText(stationen[i][2], 6).c_str(),
                     fixedText(stationen[i][3], 6).c_str());
    }
    std::fputs("set_ende_vorspann\n", file);
}

void writeRecordHeader(FILE* file, const char* type, int etage) {
    std::fprintf(file, "\n%s %d ", type, etage);
}

void writePoint(FILE* file, double x, double y) {
    std::fprintf(file, "{%s %s} ", fixedText(x, 0).c_str(), fixedText(y, 0).c_str());
}

void writeLabel(FILE* file, int etage, double x, double y, const std::string& text) {
    std::fprintf(file, "\ntextout mp %d %s %s \"%s\"", etage, fixedText(x, 0).c_str(),
                 fixedText(y, 0).c_str(), planWord(text).c_str());
}
