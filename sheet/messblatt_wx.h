// The survey sheet editor window.
#pragma once

#include <wx/frame.h>

class MessblattFrame : public wxFrame {
public:
    // Opens the survey sheet at `path`; anlegen 0 asks before creating a missing sheet, 1 writes
    // the new-sheet template without asking. Shows itself; destroys itself when closed.
    MessblattFrame(wxWindow* parent, const wxString& path, int anlegen);
};
