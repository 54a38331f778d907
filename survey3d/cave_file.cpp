// The 3D readers' opener: outside files only as regular files of a sane size, with a message on
// what is refused.
#include "survey3d/cave_file.h"

#include "app/dialoge.h"
#include "app/language.h"
#include "app/outside_file.h"

std::FILE* openCaveFile(const std::string& path) {
    OutsideFile why = OutsideFile::Missing;
    std::FILE* file = openOutsideFile(path, &why);
    const std::string refused = refusedFileMessage(path, why);
    if (!refused.empty()) dialoge().meldung(kMessageCaption, refused);
    return file;
}
