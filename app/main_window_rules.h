// What the main window's build-dependent sizes, the Therion chooser's filter and the names that
// New takes are, per build.
#pragma once

#include "app/platform.h"

struct PixelSize {
    int width;
    int height;
};

// The frame: 300 x 399 on Linux, 300 x 396 on Mac OS X, 300 x 406 on Windows.
inline constexpr PixelSize mainWindowSize(Platform p) {
    return p == Platform::Windows ? PixelSize{300, 406}
           : p == Platform::MacOSX ? PixelSize{300, 396}
                                   : PixelSize{300, 399};
}

// The flag buttons: 41 x 27 on Linux, the picture's 37 x 19 elsewhere.
inline constexpr PixelSize flagButtonSize(Platform p) {
    return p == Platform::Linux ? PixelSize{41, 27} : PixelSize{37, 19};
}

// The Therion chooser's wildcard; on Mac OS X its first filter matches every file.
inline const char* therionFilter(int flag, Platform p) {
    if (p == Platform::MacOSX) {
        return flag == 1
                   ? "thconfig (*thconfig*)|*|Therion Survey (*.th)|*.th|Therion Map (*.th2)|*.th2|any (*)|*"
                   : "thconfig (*thconfig*)|*|Therion Messblatt (*.th)|*.th|Therion Plan (*.th2)|*.th2|Alles (*)|*";
    }
    return flag == 1
               ? "thconfig (*thconfig*)|*thconfig*|Therion Survey (*.th)|*.th|Therion Map (*.th2)|*.th2|any (*)|*"
               : "thconfig (*thconfig*)|*thconfig*|Therion Messblatt (*.th)|*.th|Therion Plan (*.th2)|*.th2|Alles (*)|*";
}

// What a cave name typed into New must not be, per build. Windows refuses these bytes in a name
// or reads them as another path, makes a device of the reserved names (CON, PRN, AUX, NUL,
// CONIN$, CONOUT$, COM0 to COM9, LPT0 to LPT9 and COM or LPT with a superscript 1, 2 or 3; in
// any case, also with an extension), drops a trailing dot or blank, so that the name would be
// another, and holds no name of more than 255 UTF-16 units.
struct CaveNameRule {
    const char* forbidden;    // bytes no name may hold
    bool controlCharacters;   // the bytes 0 to 31 as well
    bool deviceNames;
    bool trailingDotOrBlank;
    unsigned longestName;     // in UTF-16 units; 0: the file system says
};

inline constexpr CaveNameRule caveNameRule(Platform p) {
    return p == Platform::Windows ? CaveNameRule{"\\/:*?\"<>|", true, true, true, 255}
                                  : CaveNameRule{"/", false, false, false, 0};
}
