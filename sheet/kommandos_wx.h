// The read-only reference windows beside the editor: the commands overview and the example sheet.
#pragma once

#include <wx/frame.h>
#include <wx/textctrl.h>

class KommandosFrame : public wxFrame {
public:
    // beispiel 0: the commands overview (pale green), 1: the example (pale yellow); any other
    // kind, or a language flag other than 0 and 1, shows an empty text. Shows itself and
    // destroys itself when closed.
    KommandosFrame(wxWindow* parent, wxString title, int beispiel);
    ~KommandosFrame() override;

    void OnKommandosEnde(wxCommandEvent& event);
    void OnClose(wxCloseEvent& event);

    wxTextCtrl* textfeld = nullptr;

private:
    wxDECLARE_EVENT_TABLE();
};
