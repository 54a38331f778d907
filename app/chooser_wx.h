// Where the main window's choosers open, and the chosen path as the file system has it.
#pragma once

#include <string>

#include <wx/dialog.h>

enum class ChooserAnswer {
    Chosen,
    Cancelled,
    NoPath,  // OK on something that has no path on this computer; the user has been told
};

// The place a chooser opens at next. GTK forgets a hidden chooser's folder (shown again, it
// opens on its list of recent files, with Open greyed out), so the main window keeps each
// chooser's place here and hands it over before every showing.
class ChooserPlace {
public:
    // The chooser next opens in `folder` (bytes; relative to the working directory when
    // relative, and the working directory itself when empty).
    void openIn(const std::string& folder);

    // Shows `chooser` (a wxDirDialog or wxFileDialog) modally at this place. On OK the chosen
    // path, byte for byte as the file system has it, goes into `chosen`, and the chooser next
    // opens at that choice, selected in its folder. Cancelled, the place stays as it was.
    ChooserAnswer choose(wxDialog& chooser, std::string& chosen);

    // Where the chooser opens next, as an absolute path: the folder it shows, or, when
    // `selectsPath()`, the last choice, shown selected in its folder. Empty until set.
    const std::string& path() const { return path_; }
    bool selectsPath() const { return select_; }

private:
    std::string path_;
    bool select_ = false;
};
