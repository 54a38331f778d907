// Finding the survey sheet that an editor window opens: one to edit, one to read only, none yet
// (to be created), or something that is no sheet and must be neither read nor replaced.
#pragma once

#include <cstdio>
#include <string>

enum class SheetAccess {
    Writable,
    ReadOnly,
    Missing,     // nothing of that name: creating the sheet can't empty a file
    Unreadable,  // something is there (or may be) that can't be opened for reading
    NotRegular,  // a directory, FIFO, socket or device
    TooLarge,    // larger than any survey sheet could be
};

// Opens the sheet at `path` for reading, regular files of a sane size only, and says how it
// stands. `*file` gets the open stream (byte mode) for Writable and ReadOnly, else nullptr.
SheetAccess openSheet(const std::string& path, std::FILE** file);

// What the user is told when the sheet at `path` is refused (Unreadable, NotRegular, TooLarge);
// the language flag chooses English or German.
std::string sheetRefusedMessage(SheetAccess access, const std::string& path);
