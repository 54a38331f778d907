// The survey sheet editor window: one sheet opened or created, edited as plain text, saved, with
// the column tools and the reference windows in its menus.
#pragma once

#include <string>

#include <wx/frame.h>
#include <wx/textctrl.h>

// A text control whose SaveFile writes the character set and line ends of the build (the
// toolkit's own always writes UTF-8) and never leaves a half-written file behind. A save in
// Latin-1 writes the characters Latin-1 can't hold in UTF-8 and tells the user.
class SheetTextCtrl : public wxTextCtrl {
public:
    using wxTextCtrl::wxTextCtrl;

protected:
    bool DoSaveFile(const wxString& file, int fileType) override;
};

class MessblattFrame : public wxFrame {
public:
    // Opens the survey sheet at `path`; anlegen 0 asks before creating a missing sheet, 1 writes
    // the new-sheet template without asking. Shows itself; destroys itself when closed, or at
    // once when the sheet can neither be opened nor created.
    MessblattFrame(wxWindow* parent, const wxString& path, int anlegen);
    ~MessblattFrame() override;

    void OnMessblattSpeichern(wxCommandEvent& event);
    void OnMessblattSpeichernundEnde(wxCommandEvent& event);
    void OnMessblattEnde(wxCommandEvent& event);
    void OnClose(wxCloseEvent& event);
    void OnKommandos(wxCommandEvent& event);
    void OnBeispiel(wxCommandEvent& event);
    void OnHilfe(wxCommandEvent& event);

    void OnSwitchLNR(wxCommandEvent& event);
    void OnSwitchLRN(wxCommandEvent& event);
    void OnSwitchNRL(wxCommandEvent& event);
    void OnSwitchNLR(wxCommandEvent& event);
    void OnSwitchRNL(wxCommandEvent& event);
    void OnSwitchRLN(wxCommandEvent& event);
    void switchrow(wxCommandEvent& event);
    void OnSwitchFILL(wxCommandEvent& event);

    // The sheet's path as given, in full: a cut path would save into another file.
    std::string filename;
    // The sheet's open stream; only inside the constructor.
    FILE* datei = nullptr;
    wxTextCtrl* textfeld = nullptr;

private:
    bool save();
    void load();
    void createFromTemplate();
    void setRowAndSwitch(int length, int inclination, int bearing);

    wxDECLARE_EVENT_TABLE();
};
