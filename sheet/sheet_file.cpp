// Opening the editor's sheet through the outside-file opener, and the messages of a refusal.
#include "sheet/sheet_file.h"

#include <filesystem>
#include <system_error>

#include "app/file_system.h"
#include "app/language.h"
#include "app/outside_file.h"

SheetAccess openSheet(const std::string& path, std::FILE** file) {
    OutsideFile why = OutsideFile::Missing;
    *file = openOutsideFile(path, &why);
    if (*file != nullptr) {
        // Only a regular file gets this far, so the probe for writing can't block. The save
        // refuses a file with the Windows read-only attribute even where the probe opens it
        // (Wine run by root does): such a sheet is read only.
        if (fileStatus(path).readOnly) return SheetAccess::ReadOnly;
        std::FILE* writable = openFile(path, "rb+");
        if (writable == nullptr) return SheetAccess::ReadOnly;
        std::fclose(writable);
        return SheetAccess::Writable;
    }
    switch (why) {
        case OutsideFile::NotRegular: return SheetAccess::NotRegular;
        case OutsideFile::TooLarge: return SheetAccess::TooLarge;
        case OutsideFile::Ok:
        case OutsideFile::Missing: break;
    }
    // Only a file that is certainly not there may be created: a file without read permission,
    // or one behind a directory that can't be searched, would be emptied by the creation.
    std::error_code ec;
    const auto type = std::filesystem::status(filesystemPath(path), ec).type();
    return type == std::filesystem::file_type::not_found ? SheetAccess::Missing
                                                         : SheetAccess::Unreadable;
}

std::string sheetRefusedMessage(SheetAccess access, const std::string& path) {
    const bool english = sprache == 1;
    switch (access) {
        case SheetAccess::NotRegular:
            return english ? path + "\nis not a survey sheet but a directory, a device or a "
                                    "pipe: it is not opened."
                           : path + "\nist kein Messblatt, sondern ein Ordner, ein Geraet oder "
                                    "eine Pipe: es wird nicht geoeffnet.";
        case SheetAccess::TooLarge: {
            std::error_code ec;
            const std::string size =
                std::to_string(std::filesystem::file_size(filesystemPath(path), ec));
            const std::string bound = std::to_string(kMaxOutsideBytes >> 20);
            return english ? path + "\nis " + size + " bytes long, more than a survey sheet can " +
                                 "be (" + bound + " MB): it is not opened."
                           : path + "\nist " + size + " Bytes lang, mehr als ein Messblatt sein " +
                                 "kann (" + bound + " MB): es wird nicht geoeffnet.";
        }
        default: break;
    }
    return english ? "The survey sheet\n" + path +
                         "\ncan not be read. It is left as it is, and no new sheet is made in "
                         "its place."
                   : "Das Messblatt\n" + path +
                         "\nkann nicht gelesen werden. Es bleibt, wie es ist, und es wird kein "
                         "neues an seiner Stelle angelegt.";
}
