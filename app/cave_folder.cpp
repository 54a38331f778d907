// Cave folder lookup and the creation of a new cave directory.
#include "app/cave_folder.h"

#include <cerrno>
#include <cstring>

#include <sys/stat.h>

#include "app/language.h"

namespace {

const char* const kCaveFolders[] = {"caves-hoehlen/", "caves/", "hoehlen/"};

bool isDirectory(const std::string& path) {
    struct stat st;
    return ::stat(path.c_str(), &st) == 0 && S_ISDIR(st.st_mode);
}

}  // namespace

std::string existingCaveFolder(const std::string& dir) {
    for (const char* folder : kCaveFolders) {
        if (isDirectory(dir + folder)) return folder;
    }
    return std::string();
}

std::string chooserStartFolder(const std::string& dir) { return dir + existingCaveFolder(dir); }

std::string createCaveDirectory(const std::string& dir, const std::string& name, Dialoge& ui) {
    // A "/" would make a directory elsewhere ("../x" beside the program) or none at all.
    if (name.find('/') != std::string::npos) {
        ui.meldung(kMessageCaption,
                   std::string(sprachtext("A cave name can not contain \"/\": ",
                                          "Ein Hoehlenname darf kein \"/\" enthalten: ")) +
                       name);
        return std::string();
    }
    std::string folder = existingCaveFolder(dir);
    if (folder.empty()) {
        folder = kCaveFolders[0];
        // A failure shows up as the failure of the cave directory itself, just below.
        ::mkdir((dir + folder).c_str(), 0777);
    }
    const std::string path = dir + folder + name;
    if (::mkdir(path.c_str(), 0777) != 0) {
        const int err = errno;
        ui.meldung(kMessageCaption,
                   std::string(sprachtext("Can not create the cave directory\n",
                                          "Der Hoehlenordner kann nicht angelegt werden\n")) +
                       path + "\n(" + std::strerror(err) + ")");
        return std::string();
    }
    return path;
}
