// Fuzzes the whole Therion import of a project (every question answered Yes) and the Therion
// export of the cave it made, and checks what a reader of the files relies on: a plan file with
// its reference station and every record on a line of its own, none empty or non-finite; a
// survey file with balanced blocks, names that Therion takes, readings in Therion's ranges and
// its map line; a map whose stations are named as Therion takes them.
//
// An input is a project: its parts, split at zero bytes, become the chosen file and the files of
// a small tree beside it (kTree), written anew for every input, so that include lines of any
// part are resolved for real, beside the including file or in the cave directory.
#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <sstream>
#include <string>
#include <vector>

#include <unistd.h>

#include "therion/export.h"
#include "therion/import.h"

namespace {

namespace fs = std::filesystem;

class YesDialoge : public Dialoge {
public:
    void meldung(const std::string&, const std::string&) override {}
    Antwort frage(const std::string&, const std::string&) override { return Antwort::Ja; }
};

// Where each part of an input goes; the first is the chosen file.
const char* const kTree[] = {"cave.th",     "sub/a.th",         "sub/b.th2",
                             "sub/deep/c.th", "d.th",           "sub/deep/e"};

// What the import and the export write into the cave directory.
const char* const kWritten[] = {"daten.txt", "gp", "therion2speoline.tmp", "speoline2therion.thconfig",
                                "speoline2therion.th", "speoline2therion.th2"};

// The import stops on a runaway fan-out of includes only at bounds no real cave comes near
// (10000 files, 256 MB), which would take the fuzzer minutes per input: a project whose includes
// go beyond these small bounds is passed over (the flattening itself is fuzzed on the way).
const FlattenLimits kLimits{64, 1 << 20};

// Where the cave directory goes: memory where the system has it, since the import makes its
// files durable (fsync) before it replaces the old ones, which on a disk costs more than the
// whole run.
fs::path scratchFolder() {
    std::error_code ec;
    if (fs::is_directory("/dev/shm", ec) && access("/dev/shm", W_OK) == 0) return "/dev/shm";
    return fs::temp_directory_path();
}

// The cave directory of this fuzzer process, with a file that includes itself and a link to
// the work file beside the tree. Removed when the fuzzer exits.
struct CaveDir {
    CaveDir() : path(scratchFolder() / ("fuzz_import_" + std::to_string(getpid()))) {
        fs::create_directories(path / "sub/deep");
        put("loop.th", "x\ninput loop.th\ninput loop\n");
        std::error_code ec;
        fs::create_symlink("therion2speoline.tmp", path / "work.th", ec);
    }
    ~CaveDir() {
        std::error_code ec;
        fs::remove_all(path, ec);
    }
    // A fresh file each time: ext4 flushes a file that was emptied and written again on its
    // close (or replaced by a rename), which would slow the fuzzer down tenfold.
    void put(const std::string& name, const std::string& bytes) const {
        std::remove((path / name).c_str());
        FILE* f = std::fopen((path / name).c_str(), "wb");
        if (f == nullptr) std::abort();
        std::fwrite(bytes.data(), 1, bytes.size(), f);
        std::fclose(f);
    }
    std::string read(const std::string& name) const {
        std::string bytes;
        if (FILE* f = std::fopen((path / name).c_str(), "rb")) {
            char buffer[65536];
            for (size_t n; (n = std::fread(buffer, 1, sizeof buffer, f)) > 0;) bytes.append(buffer, n);
            std::fclose(f);
        }
        return bytes;
    }
    bool exists(const std::string& name) const { return fs::exists(path / name); }
    fs::path path;
};

const CaveDir& caveDir() {
    static const CaveDir dir;
    return dir;
}

void check(bool ok) {
    if (!ok) std::abort();
}

std::vector<std::string> linesOf(const std::string& text) {
    std::vector<std::string> out;
    std::istringstream in(text);
    for (std::string line; std::getline(in, line);) out.push_back(line);
    return out;
}

std::vector<std::string> fieldsOf(const std::string& line, char separator) {
    std::vector<std::string> out;
    std::istringstream in(line);
    for (std::string field; std::getline(in, field, separator);) out.push_back(field);
    return out;
}

bool finiteNumber(const std::string& text) {
    char* end = nullptr;
    const double v = std::strtod(text.c_str(), &end);
    return !text.empty() && *end == '\0' && std::isfinite(v);
}

// Therion's rule, as therion 6.1 applies it: a survey is named by letters, digits and "_-/",
// not beginning with "-"; a station likewise, and after its first byte also "+*.,'", and not
// "-" or "." alone (those are anonymous stations).
const std::string kKeyword = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789_-/";

bool surveyName(const std::string& s) {
    return !s.empty() && s[0] != '-' && s.find_first_not_of(kKeyword) == std::string::npos;
}

bool stationName(const std::string& s) {
    return !s.empty() && s != "-" && kKeyword.find(s[0]) != std::string::npos &&
           s.find_first_not_of(kKeyword + "+*.,'") == std::string::npos;
}

// "station@inner.outer" with every part named as Therion takes it.
bool fullName(const std::string& s) {
    const size_t at = s.find('@');
    if (at == std::string::npos || !stationName(s.substr(0, at))) return false;
    const std::string path = s.substr(at + 1);
    if (path.empty() || path.back() == '.') return false;
    for (const std::string& survey : fieldsOf(path, '.')) {
        if (!surveyName(survey)) return false;
    }
    return true;
}

// The numbers of "{x y} {x y} ..." (or "{a b c d}"), each finite; -1 when `text` is not such a
// list.
int bracedNumbers(const std::string& text) {
    int numbers = 0;
    std::istringstream groups(text);
    for (std::string open; groups >> open;) {
        if (open.empty() || open[0] != '{') return -1;
        std::string group = open.substr(1);
        while (group.empty() || group.back() != '}') {
            std::string next;
            if (!(groups >> next)) return -1;
            group += " " + next;
        }
        group.pop_back();
        for (const std::string& n : fieldsOf(group, ' ')) {
            if (!finiteNumber(n)) return -1;
            ++numbers;
        }
    }
    return numbers;
}

// The rest of `line` after its first `count` words.
std::string afterWords(const std::string& line, int count) {
    size_t at = 0;
    for (int i = 0; i < count && at != std::string::npos; ++i) {
        at = line.find_first_not_of(' ', at);
        at = at == std::string::npos ? at : line.find(' ', at);
    }
    return at == std::string::npos ? "" : line.substr(at);
}

// ` "text"` as the plan writes a label's text: every quote, brace, bracket, dollar and
// backslash inside it behind a backslash, and nothing after its closing quote.
bool quotedText(const std::string& rest) {
    if (rest.size() < 3 || rest.compare(0, 2, " \"") != 0 || rest.back() != '"') return false;
    for (size_t i = 2; i + 1 < rest.size(); ++i) {
        if (rest[i] == '\\') {
            if (++i + 1 == rest.size()) return false;  // the closing quote escaped
        } else if (std::strchr("\"{}[]$", rest[i]) != nullptr) {
            return false;
        }
    }
    return true;
}

// The plan file as the import writes it: the drawer, the reference station with its record of
// zeros, station records of a name and four finite numbers up to the end of the prologue, then
// every record on a line of its own: leg records of two names, line and area records of a
// header and at least one point of finite numbers, labels at finite places that end with their
// text (the points of a record glued onto a label, or standing without a header, would be lost
// to the drawing program).
void checkPlan(const std::string& gp) {
    const std::vector<std::string> lines = linesOf(gp);
    check(lines.size() >= 4 && lines[0] == "global h_Zeichner;set h_Zeichner Therion");
    const std::string referenceLine = "global h_Gaussmesspunkt;set h_Gaussmesspunkt ";
    check(lines[1].rfind(referenceLine, 0) == 0);
    const std::string reference = lines[1].substr(referenceLine.size());
    check(!reference.empty() && reference.find(' ') == std::string::npos);
    check(lines[2] == "mp_set " + reference + " {0.000000 0.000000 0.000000 0.000000}");
    bool prologue = true;
    for (size_t i = 2; i < lines.size(); ++i) {
        const std::string& line = lines[i];
        std::istringstream words(line);
        std::string record, name, other, more;
        words >> record;
        if (prologue) {
            prologue = line != "set_ende_vorspann";
            check(!prologue || (record == "mp_set" && bracedNumbers(afterWords(line, 2)) == 4));
        } else if (record == "ml" || record == "mfill") {
            check(bracedNumbers(afterWords(line, 3)) >= 2);
        } else if (record == "mp") {
            check(static_cast<bool>(words >> name >> name >> name >> other) && !(words >> more));
        } else if (record == "textout") {
            std::string level, x, y;
            check(static_cast<bool>(words >> name >> level >> x >> y));
            check(finiteNumber(x) && finiteNumber(y) && quotedText(afterWords(line, 5)));
        } else {
            check(line.empty());
        }
    }
    check(!prologue);
}

// The survey file: every line one the export writes, survey and centreline blocks balanced
// (a centreline never inside another), every name as Therion takes it, readings in Therion's
// ranges, and the map's input line last.
void checkSurvey(const std::string& th) {
    const std::vector<std::string> lines = linesOf(th);
    check(lines.size() >= 3 && lines[0] == "encoding  iso8859-2");
    check(lines.back() == "input speoline2therion.th2");
    int surveys = 0;
    bool centreline = false;
    for (size_t i = 1; i + 1 < lines.size(); ++i) {
        const std::string& line = lines[i];
        if (line.rfind("survey ", 0) == 0) {
            check(!centreline);
            const std::string name = line.substr(7);
            check(surveyName(i == 1 ? name.substr(0, name.find(' ')) : name));
            ++surveys;
        } else if (line == "endsurvey") {
            check(!centreline && surveys > 0);
            --surveys;
        } else if (line == "centreline" || line == "  centreline") {
            check(!centreline);
            centreline = true;
        } else if (line == "  endcentreline") {
            check(centreline);
            centreline = false;
        } else if (line == "\tunits compass clino degrees" ||
                   line == "\tdata normal from to compass clino tape") {
            check(centreline);
        } else {
            check(centreline);
            const std::vector<std::string> f = fieldsOf(line, '\t');
            if (f.size() == 6 && f[0].empty() && f[1] == "fix") {
                // the header's place, on the station it anchors
                check(surveys == 0 ? fullName(f[2]) : stationName(f[2]));
                for (size_t k = 3; k < 6; ++k) check(finiteNumber(f[k]));
                continue;
            }
            const bool equate = f.size() == 3 && f[0] == "equate";
            check(equate || (f.size() == 6 && f[0].empty()));
            // At the top level of the file a station is named with its surveys.
            for (const std::string& name : {f[1], f[2]}) {
                check(surveys == 0 ? fullName(name) : stationName(name));
            }
            check(f[1] != f[2]);
            if (equate) continue;
            for (size_t k = 3; k < 6; ++k) check(finiteNumber(f[k]));
            const double bearing = std::strtod(f[3].c_str(), nullptr);
            const double clino = std::strtod(f[4].c_str(), nullptr);
            check(bearing >= -360 && bearing < 720 && std::fabs(clino) <= 90 &&
                  std::strtod(f[5].c_str(), nullptr) >= 0);
        }
    }
    check(surveys == 0 && !centreline);
}

// The map names its station points as Therion takes them.
void checkMap(const std::string& th2) {
    const std::string key = " station -name ";
    for (const std::string& line : linesOf(th2)) {
        const size_t at = line.find(key);
        if (at != std::string::npos) check(fullName(line.substr(at + key.size())));
    }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const CaveDir& dir = caveDir();
    const std::string input(reinterpret_cast<const char*>(data), size);
    size_t start = 0;
    for (const char* name : kTree) {
        const size_t end = std::min(input.find('\0', start), input.size());
        dir.put(name, start < input.size() ? input.substr(start, end - start) : "");
        start = end + 1;
    }
    for (const char* name : kWritten) std::remove((dir.path / name).c_str());
    const std::string caveDirPath = dir.path.string();
    const std::string chosenPath = (dir.path / kTree[0]).string();
    YesDialoge ui;

    FILE* chosen = std::fopen(chosenPath.c_str(), "rb");
    FILE* work = std::tmpfile();
    check(chosen != nullptr && work != nullptr);
    ExchangeReport report;
    const bool small = flattenIncludes(chosen, chosenPath, work, caveDirPath, ui, report, kLimits);
    std::fclose(chosen);
    std::fclose(work);
    if (!small) return 0;

    if (therionImport(chosenPath, caveDirPath, ui)) checkPlan(dir.read("gp"));
    if (!dir.exists("daten.txt")) return 0;
    therionExport(caveDirPath, ui);
    if (dir.exists("speoline2therion.th")) checkSurvey(dir.read("speoline2therion.th"));
    if (dir.exists("speoline2therion.th2")) checkMap(dir.read("speoline2therion.th2"));
    return 0;
}
