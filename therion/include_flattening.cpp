// The include flattening of the Therion import: the chosen file with every file it includes,
// as Therion's logical lines, into the work file.
#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <string>
#include <system_error>
#include <vector>

#include "app/file_system.h"
#include "app/language.h"
#include "app/outside_file.h"
#include "survey3d/line_reader.h"
#include "therion/fields.h"
#include "therion/import.h"
#include "therion/therion_syntax.h"

namespace {

namespace fs = std::filesystem;

// Therion reads a configuration (thconfig) and its survey files differently: a configuration
// names its survey files with "source" and takes "input" of further configuration; a survey
// file takes only "input". A "source" block of a configuration ("source" alone up to
// "endsource") holds survey-file lines.
enum class FileKind { Configuration, Survey };

// One file of the include stack, the folder its own includes are looked for in, and its name
// for the message ("" for the chosen file).
struct OpenFile {
    FILE* file;
    std::string folder;
    std::string name;
    TherionLineReader lines;
    FileKind kind;
    bool sourceBlock = false;  // in a configuration, between "source" and "endsource"
    bool centreline = false;   // in survey-file lines, between "centreline" and its end
    bool comment = false;      // in survey-file lines, between "comment" and "endcomment"
    std::vector<std::string> pending;  // names of an include line still to be read, in order
    FileKind pendingKind = FileKind::Survey;  // their kind

    bool surveyLines() const { return kind == FileKind::Survey || sourceBlock; }
};

// The chosen file is a configuration unless it is named as Therion's survey and map files are.
FileKind chosenKind(const std::string& chosenFile) {
    const std::string name = filesystemPath(chosenFile).filename().u8string();
    const auto endsWith = [&name](const std::string& end) {
        return name.size() >= end.size() && name.compare(name.size() - end.size(), end.size(), end) == 0;
    };
    return endsWith(".th") || endsWith(".th2") ? FileKind::Survey : FileKind::Configuration;
}

enum class Include { No, SourceBlock, Files };

// A line as the message names it: without the blank that a comment left.
std::string named(const std::string& line) {
    return line.substr(0, line.find_last_not_of(' ') + 1);
}

// What a line is to the include flattening: an include of the files it names (as Therion takes
// it, "input" and "source" in lower case, whole words), the start of a source block, or a line
// to copy. Follows the blocks of the file that decide it; `kind` receives the kind of the files
// named.
Include includeLine(OpenFile& f, const std::vector<std::string>& words, FileKind& kind,
                    ExchangeReport& report, const std::string& line) {
    if (words.empty()) return Include::No;
    const std::string& first = words[0];
    if (!f.surveyLines()) {
        if (first == "source" && words.size() == 1) {
            f.sourceBlock = true;
            return Include::SourceBlock;
        }
        kind = first == "source" ? FileKind::Survey : FileKind::Configuration;
        return first == "source" || first == "input" ? Include::Files : Include::No;
    }
    if (f.sourceBlock && first == "endsource") {
        f.sourceBlock = false;
        return Include::No;
    }
    // Inside a centreline a line may begin with a station called "source"; a comment block
    // includes nothing.
    if (f.comment) {
        f.comment = first != "endcomment";
        return Include::No;
    }
    kind = FileKind::Survey;
    if (f.centreline) {
        f.centreline = first != "endcentreline" && first != "endcenterline";
        return first == "input" ? Include::Files : Include::No;
    }
    f.centreline = first == "centreline" || first == "centerline";
    f.comment = first == "comment";
    if (first == "source") {
        report.add(sprachtext("source lines in a survey file, which Therion takes only in a "
                              "configuration (a survey file includes with input), read as input",
                              "source-Zeilen in einer Messdatei, die Therion nur in einer "
                              "Konfiguration nimmt (eine Messdatei bindet mit input ein), wie "
                              "input gelesen"),
                   named(line));
    }
    return first == "input" || first == "source" ? Include::Files : Include::No;
}

// Therion stops at a file that begins with a UTF-8 byte order mark, as at a command it doesn't
// know; read without it, the file means what its writer meant.
void dropByteOrderMark(std::string& line, const OpenFile& f, ExchangeReport& report) {
    static const char kMark[] = "\xEF\xBB\xBF";
    if (f.lines.firstLine() != 1 || line.compare(0, 3, kMark) != 0) return;
    const size_t rest = line.find_first_not_of(' ', 3);
    line.erase(0, rest == std::string::npos ? line.size() : rest);
    report.add(sprachtext("files that begin with a UTF-8 byte order mark, which Therion refuses, "
                          "read without it",
                          "Dateien, die mit einer UTF-8-Bytereihenfolgemarke beginnen, die Therion "
                          "ablehnt, ohne sie gelesen"),
               f.name.empty() ? sprachtext("the chosen file", "die gewaehlte Datei") : f.name);
}

// Opens an include for reading: a regular file only (a FIFO or a device would block the import
// or feed it without end), and never the work file, which is being written: read back while it
// grows, it would never end.
FILE* openInclude(const char* path, const std::string& workPath) {
    std::error_code ec;
    if (fs::equivalent(filesystemPath(path), filesystemPath(workPath), ec)) return nullptr;
    return openOutsideFile(path);
}

// Builds folder + "/" + name (the name alone when it is absolute) and `ext` into `path`. False
// when that would not fit the buffer: a cut path is never tried, rather than opening whatever
// it names.
bool includePath(char* path, const std::string& folder, const std::string& name, const char* ext) {
    path[0] = '\0';
    bool fits = true;
    if (!filesystemPath(name).is_absolute()) {
        fits = strcatuniversal(path, folder.c_str()) == 1 && strcatuniversal(path, "/") == 1;
    }
    fits = strcatuniversal(path, name.c_str()) == 1 && fits;
    return strcatuniversal(path, ext) == 1 && fits;
}

// Therion looks for an include beside the file that holds the include line, the name as it
// stands and then with ".th"; the cave directory comes after that, as a fall-back. `path` holds
// the path that opened, or the last one tried.
FILE* openIncludeOf(const std::string& folder, const std::string& caveDir, const std::string& name,
                    const std::string& workPath, char* path) {
    std::vector<std::string> tried;
    for (const std::string* dir : {&folder, &caveDir}) {
        for (const char* ext : {"", ".th"}) {
            if (!includePath(path, *dir, name, ext)) continue;
            if (std::find(tried.begin(), tried.end(), path) != tried.end()) continue;
            tried.emplace_back(path);
            if (FILE* f = openInclude(path, workPath)) return f;
        }
    }
    return nullptr;
}

std::string sizeText(long long bytes) {
    if (bytes > 0 && bytes % (1LL << 20) == 0) return std::to_string(bytes >> 20) + " MB";
    return std::to_string(bytes) + sprachtext(" bytes", " Bytes");
}

}  // namespace

bool flattenIncludes(FILE* chosen, const std::string& chosenFile, FILE* work,
                     const std::string& caveDir, Dialoge& ui, ExchangeReport& report,
                     const FlattenLimits& limits) {
    const std::string workPath = caveDir + "/therion2speoline.tmp";
    std::vector<OpenFile> stack{{chosen, filesystemPath(chosenFile).parent_path().u8string(), "",
                                 TherionLineReader(chosen), chosenKind(chosenFile)}};
    auto closeIncludes = [&stack] {
        for (size_t i = 1; i < stack.size(); ++i) std::fclose(stack[i].file);
    };
    int files = 0;
    long long bytes = 0;
    std::string line;
    char path[kLineBuffer];
    while (!stack.empty()) {
        OpenFile& top = stack.back();
        if (top.pending.empty()) {
            if (!top.lines.next(line)) {
                if (stack.size() > 1) std::fclose(top.file);
                stack.pop_back();
                continue;
            }
            if (top.lines.cut()) {
                report.add(sprachtext("lines longer than 999 characters, cut after 999",
                                      "Zeilen laenger als 999 Zeichen, nach 999 abgeschnitten"),
                           (top.name.empty() ? sprachtext("the chosen file", "die gewaehlte Datei")
                                             : top.name) +
                               sprachtext(", line ", ", Zeile ") +
                               std::to_string(top.lines.firstLine()));
            }
            dropByteOrderMark(line, top, report);
            const std::vector<std::string> words = therionWords(line);
            FileKind kind = FileKind::Survey;
            const Include include = includeLine(top, words, kind, report, line);
            if (include == Include::No) {
                std::fwrite(line.data(), 1, line.size(), work);
                std::fputs("\r\n", work);
            } else if (include == Include::Files) {
                if (words.size() != 2) {
                    report.add(words.size() < 2
                                   ? sprachtext("include lines without a file name, which "
                                                "Therion refuses, passed over",
                                                "Include-Zeilen ohne Dateinamen, die Therion "
                                                "ablehnt, uebergangen")
                                   : sprachtext("include lines with more than one file name, "
                                                "which Therion refuses (it takes one), every file "
                                                "read",
                                                "Include-Zeilen mit mehr als einem Dateinamen, die "
                                                "Therion ablehnt (es nimmt einen), jede Datei "
                                                "gelesen"),
                               named(line));
                }
                top.pending.assign(words.begin() + 1, words.end());
                top.pendingKind = kind;
            }
            continue;
        }
        const std::string name = top.pending.front();
        top.pending.erase(top.pending.begin());
        const FileKind kind = top.pendingKind;
        if (static_cast<int>(stack.size()) == kMaxIncludeLevels) {
            ui.meldung(kMessageCaption, sprachtext("too many SubFiles!!!", "zu viele SubFiles!!!"));
            closeIncludes();
            return false;
        }
        FILE* f = openIncludeOf(top.folder, caveDir, name, workPath, path);
        if (f == nullptr) {
            ui.meldung(kMessageCaption, sprachtext("following SubFile can not be opened:",
                                                   "folgender SubFile kann nicht gelesen werden:"));
            ui.meldung(kMessageCaption, path);
            continue;
        }
        std::error_code ec;
        const auto size = fs::file_size(filesystemPath(path), ec);
        bytes += ec ? 0 : static_cast<long long>(size);
        std::string tooMuch;
        if (++files > limits.files) {
            tooMuch = sprachtext("The includes open more than ", "Die Includes oeffnen mehr als ") +
                      std::to_string(limits.files) + sprachtext(" files", " Dateien");
        } else if (bytes > limits.bytes) {
            tooMuch = sprachtext("The included files hold more than ",
                                 "Die eingebundenen Dateien enthalten mehr als ") +
                      sizeText(limits.bytes);
        }
        if (!tooMuch.empty()) {
            ui.meldung(kMessageCaption, tooMuch + sprachtext("; the import stops at ",
                                                             "; der Import bricht ab bei ") +
                                            path);
            std::fclose(f);
            closeIncludes();
            return false;
        }
        stack.push_back({f, filesystemPath(path).parent_path().u8string(), name,
                         TherionLineReader(f), kind});
    }
    // A full disk or the file-size limit shows here: read back cut short, the work file would
    // give a smaller cave without a word.
    if (std::fflush(work) != 0 || std::ferror(work) != 0) {
        ui.meldung(kMessageCaption,
                   sprachtext("therion2speoline.tmp could not be written completely",
                              "therion2speoline.tmp konnte nicht vollstaendig geschrieben werden"));
        return false;
    }
    return true;
}
