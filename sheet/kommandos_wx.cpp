// The reference windows: one read-only text in the editor's font, and an Exit item.
#include "sheet/kommandos_wx.h"

#include <wx/icon.h>
#include <wx/menu.h>

#include "app/language.h"
#include "app/scratch_wx.h"
#include "app/wxtext_wx.h"
#include "pictures/messblatt_xpm.xpm"
#include "sheet/kommandos_text.h"

namespace {
enum { ID_KOMMANDOSENDE = 3003 };
}

// Both the Exit item and closing the window end in OnKommandosEnde, which destroys the frame.
wxBEGIN_EVENT_TABLE(KommandosFrame, wxFrame)
    EVT_MENU(ID_KOMMANDOSENDE, KommandosFrame::OnKommandosEnde)
    EVT_CLOSE(KommandosFrame::OnClose)
wxEND_EVENT_TABLE()

KommandosFrame::KommandosFrame(wxWindow* parent, wxString title, int beispiel)
    : wxFrame(parent, wxID_ANY, title, wxDefaultPosition, wxSize(800, 600), wxDEFAULT_FRAME_STYLE,
              "frame") {
    textfeld = new wxTextCtrl(this, wxID_ANY, wxEmptyString, wxDefaultPosition, wxDefaultSize,
                              wxTE_MULTILINE, wxDefaultValidator, "text");

    auto* datei = new wxMenu;
    sp = wxFromBytes(sprachtext("&Exit", "&Ende"));
    datei->Append(ID_KOMMANDOSENDE, sp, wxEmptyString, wxITEM_NORMAL);
    auto* bar = new wxMenuBar;
    sp = wxFromBytes(sprachtext("&File", "&Datei"));
    bar->Append(datei, sp);
    SetMenuBar(bar);

    Show();
    SetIcon(wxIcon(messblatt_xpm));
    textfeld->SetFocus();
    textfeld->SetEditable(false);
    // Only kind 0 gets the pale green background; every other kind, including unknown ones, gets
    // pale yellow.
    textfeld->SetBackgroundColour(beispiel == 0 ? wxColour(155, 255, 150)
                                                : wxColour(255, 255, 150));
    textfeld->SetFont(wxFont(10, wxFONTFAMILY_MODERN, wxFONTSTYLE_NORMAL, wxFONTWEIGHT_NORMAL,
                             false, wxEmptyString, wxFONTENCODING_DEFAULT));
    textfeld->Clear();
    // A null text, for an unknown language flag or kind, leaves the control empty instead of
    // failing.
    if (const char* text = kommandosText(sprache, beispiel)) {
        textfeld->AppendText(wxString::FromUTF8(text));
    }
    // The caret goes back to the start after appending, so the window opens at the top of the text
    // and not at its end.
    textfeld->SetInsertionPoint(0);
}

KommandosFrame::~KommandosFrame() = default;

void KommandosFrame::OnKommandosEnde(wxCommandEvent&) {
    textfeld->SetFocus();
    Destroy();
}

// The close is neither vetoed nor skipped; the window is destroyed through the Exit handler.
void KommandosFrame::OnClose(wxCloseEvent&) {
    wxCommandEvent none;
    OnKommandosEnde(none);
}
