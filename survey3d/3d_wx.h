// The 3D window of a cave.
#pragma once

#include <wx/frame.h>

class dreiDFrame : public wxFrame {
public:
    // Builds, shows and fills the 3D window of the cave directory `dir` (no trailing separator).
    // With a parent it closes with it; without one the program ends when it is closed.
    dreiDFrame(wxWindow* parent, const wxString& dir);
};
