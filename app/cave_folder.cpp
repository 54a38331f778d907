// Cave folder lookup and the creation of a new cave directory.
#include "app/cave_folder.h"

#include <cerrno>
#include <cstring>

#include "app/file_system.h"
#include "app/language.h"
#include "app/platform.h"

namespace {

const char* const kCaveFolders[] = {"caves-hoehlen/", "caves/", "hoehlen/"};

}  // namespace

std::string existingCaveFolder(const std::string& dir) {
    for (const char* folder : kCaveFolders) {
        if (isDirectory(dir + folder)) return folder;
    }
    return std::string();
}

std::string chooserStartFolder(const std::string& dir) { return dir + existingCaveFolder(dir); }

std::string createCaveDirectory(const std::string& dir, const std::string& name, Dialoge& ui) {
    // A separator would make a directory elsewhere ("../x" beside the program) or none at all;
    // on Windows the backslash is one as well.
    const bool windows = kPlatform == Platform::Windows;
    if (name.find_first_of(windows ? "/\\" : "/") != std::string::npos) {
        const char* why =
            windows ? sprachtext("A cave name can not contain \"/\" or \"\\\": ",
                                 "Ein Hoehlenname darf kein \"/\" oder \"\\\" enthalten: ")
                    : sprachtext("A cave name can not contain \"/\": ",
                                 "Ein Hoehlenname darf kein \"/\" enthalten: ");
        ui.meldung(kMessageCaption, why + name);
        return std::string();
    }
    std::string folder = existingCaveFolder(dir);
    if (folder.empty()) {
        folder = kCaveFolders[0];
        // A failure shows up as the failure of the cave directory itself, just below.
        makeDirectory(dir + folder);
    }
    const std::string path = dir + folder + name;
    if (!makeDirectory(path)) {
        const int err = errno;
        ui.meldung(kMessageCaption,
                   std::string(sprachtext("Can not create the cave directory\n",
                                          "Der Hoehlenordner kann nicht angelegt werden\n")) +
                       path + "\n(" + std::strerror(err) + ")");
        return std::string();
    }
    return path;
}
