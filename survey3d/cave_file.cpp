// The 3D readers' opener: outside files only as regular files of a sane size, with a message on
// what is refused.
#include "survey3d/cave_file.h"

#include "app/dialoge.h"
#include "app/language.h"
#include "app/outside_file.h"

std::FILE* openCaveFile(const std::string& path) {
    OutsideFile why = OutsideFile::Missing;
    std::FILE* file = openOutsideFile(path, &why);
    if (why == OutsideFile::NotRegular) {
        dialoge().meldung(kMessageCaption,
                          sprachtext("Not read: ", "Nicht gelesen: ") + path +
                              sprachtext(" is a folder, a device or a pipe, not a file.",
                                         " ist ein Ordner, ein Geraet oder eine Pipe, keine Datei."));
    } else if (why == OutsideFile::TooLarge) {
        dialoge().meldung(kMessageCaption,
                          sprachtext("Not read: ", "Nicht gelesen: ") + path +
                              sprachtext(" is larger than ", " ist groesser als ") +
                              std::to_string(kMaxOutsideBytes >> 20) + " MB.");
    }
    return file;
}
