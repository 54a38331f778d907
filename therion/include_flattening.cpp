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
#include "survey3d/ascii_fold.h"
#include "survey3d/line_reader.h"
#include "therion/fields.h"
#include "therion/import.h"
#include "therion/therion_syntax.h"

namespace {

namespace fs = std::filesystem;

// One file of the include stack, the folder its own includes are looked for in, and its name
// for the message ("" for the chosen file).
struct OpenFile {
    FILE* file;
    std::string folder;
    std::string name;
    TherionLineReader lines;
};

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

bool flattenIncludes(FILE* chosen, FILE* work, const std::string& caveDir, Dialoge& ui,
                     ExchangeReport& report, const FlattenLimits& limits) {
    const std::string workPath = caveDir + "/therion2speoline.tmp";
    std::vector<OpenFile> stack{{chosen, caveDir, "", TherionLineReader(chosen)}};
    auto closeIncludes = [&stack] {
        for (size_t i = 1; i < stack.size(); ++i) std::fclose(stack[i].file);
    };
    int files = 0;
    long long bytes = 0;
    std::string line;
    char path[kLineBuffer];
    while (!stack.empty()) {
        OpenFile& top = stack.back();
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
                           sprachtext(", line ", ", Zeile ") + std::to_string(top.lines.firstLine()));
        }
        if (!startsWithNoCase(line.c_str(), "source") && !startsWithNoCase(line.c_str(), "input")) {
            std::fwrite(line.data(), 1, line.size(), work);
            std::fputs("\r\n", work);
            continue;
        }
        const std::vector<std::string> words = therionWords(line);
        if (words.size() < 2) continue;
        const std::string name = words[1];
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
        stack.push_back({f, filesystemPath(path).parent_path().u8string(), name, TherionLineReader(f)});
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
