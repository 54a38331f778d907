// Message boxes and questions through the toolkit: modal, centred, without parent.
#include "app/dialoge_wx.h"

#include <wx/msgdlg.h>

#include "app/wxtext_wx.h"

void WxDialoge::meldung(const std::string& caption, const std::string& text) {
    wxMessageBox(wxFromBytes(text), wxFromBytes(caption), wxOK | wxCENTRE, nullptr);
}

Antwort WxDialoge::frage(const std::string& caption, const std::string& message) {
    wxMessageDialog dlg(nullptr, wxFromBytes(message), wxFromBytes(caption),
                        wxYES_NO | wxCANCEL | wxICON_INFORMATION | wxCENTRE);
    // Any result but Yes or No, including closing the box, counts as Abbrechen, as the Dialoge
    // interface promises.
    switch (dlg.ShowModal()) {
        case wxID_YES: return Antwort::Ja;
        case wxID_NO: return Antwort::Nein;
        default: return Antwort::Abbrechen;
    }
}

// A function-local static, made on the first call and kept until the program ends, so every caller
// gets and installs the same instance.
WxDialoge& wxDialoge() {
    static WxDialoge instance;
    return instance;
}
