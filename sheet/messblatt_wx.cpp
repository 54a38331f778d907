// The survey sheet editor window: opening, creating, loading, saving and leaving a sheet, and the
// menu commands that hand its text to the column tools.
#include "sheet/messblatt_wx.h"

#include <cstdio>
#include <cstdlib>
#include <vector>

#include <wx/icon.h>
#include <wx/menu.h>
#include <wx/textdlg.h>

#include "app/dialoge.h"
#include "app/file_replace.h"
#include "app/help_address.h"
#include "app/help_browser_wx.h"
#include "app/language.h"
#include "app/platform.h"
#include "app/scratch_wx.h"
#include "app/wxtext_wx.h"
#include "pictures/messblatt_xpm.xpm"
#include "sheet/columns.h"
#include "sheet/kommandos_wx.h"
#include "sheet/sheet_file.h"
#include "sheet/sheet_text.h"
#include "app/utf8_text.h"

namespace {

enum {
    ID_SPEICHERN = 2001,
    ID_SPEICHERNUNDENDE = 2002,
    ID_ENDE = 2003,
    ID_KOMMANDOS = 2004,
    ID_BEISPIEL = 2005,
    ID_HILFE = 2006,
    ID_SWITCH_LNR = 2014,
    ID_SWITCH_LRN = 2015,
    ID_SWITCH_NRL = 2016,
    ID_SWITCH_NLR = 2017,
    ID_SWITCH_RNL = 2018,
    ID_SWITCH_RLN = 2019,
    ID_SWITCH_FILL = 2020,
};

// The menus are made once per window, so the flag of that moment decides: 1 English, else German.
wxString text(const char* english, const char* german) {
    return wxFromBytes(sprache == 1 ? english : german);
}

const char* writeProtectMessage() {
    return sprachtext(
        "The volume is write protected!\n\nPlease remove write protection.\nOtherwise the content "
        "can be save by Copy&Paste.",
        "Der Datentraeger ist schreibgeschuetzt!\n\nWenn moeglich bitte Sperre aufheben.\n"
        "Ansonsten kann der Inhalt mit Copy&Paste gerettet werden.");
}

// The rewrites take the text as UTF-8 and give UTF-8 back. The new text is written behind the
// old one, which is then removed.
template <typename Rewrite>
void rewriteControl(wxTextCtrl* textfeld, Rewrite rewrite) {
    const wxString old = textfeld->GetValue();
    if (old.empty()) return;
    // The toolkit makes an empty text of invalid UTF-8; taken as Latin-1, a stray byte changes
    // only its own character and never how the rest of the text is read.
    const wxString result = wxString::FromUTF8(utf8OrLatin1(rewrite(old.utf8_string())));
    textfeld->SetInsertionPointEnd();
    const long end = textfeld->GetLastPosition();
    textfeld->WriteText(result);
    textfeld->Remove(0, end);
    textfeld->MarkDirty();
}

}  // namespace

bool SheetTextCtrl::DoSaveFile(const wxString& file, int) {
    // All of the text is converted before the file is touched.
    const EncodedSheet encoded =
        encodeSheetText(GetValue().utf8_string(),
                        sheetCharset(kPlatform, std::getenv("LC_ALL"), std::getenv("LC_CTYPE"),
                                     std::getenv("LANG")),
                        kPlatform);
    if (!replaceFile(bytesFromWx(file), encoded.bytes)) return false;
    DiscardEdits();
    if (encoded.unheld > 0) dialoge().meldung(kMessageCaption, unheldCharactersMessage(encoded));
    return true;
}

wxBEGIN_EVENT_TABLE(MessblattFrame, wxFrame)
    EVT_MENU(ID_SPEICHERN, MessblattFrame::OnMessblattSpeichern)
    EVT_MENU(ID_SPEICHERNUNDENDE, MessblattFrame::OnMessblattSpeichernundEnde)
    EVT_MENU(ID_ENDE, MessblattFrame::OnMessblattEnde)
    EVT_MENU(ID_KOMMANDOS, MessblattFrame::OnKommandos)
    EVT_MENU(ID_BEISPIEL, MessblattFrame::OnBeispiel)
    EVT_MENU(ID_HILFE, MessblattFrame::OnHilfe)
    EVT_MENU(ID_SWITCH_LNR, MessblattFrame::OnSwitchLNR)
    EVT_MENU(ID_SWITCH_LRN, MessblattFrame::OnSwitchLRN)
    EVT_MENU(ID_SWITCH_NRL, MessblattFrame::OnSwitchNRL)
    EVT_MENU(ID_SWITCH_NLR, MessblattFrame::OnSwitchNLR)
    EVT_MENU(ID_SWITCH_RNL, MessblattFrame::OnSwitchRNL)
    EVT_MENU(ID_SWITCH_RLN, MessblattFrame::OnSwitchRLN)
    EVT_MENU(ID_SWITCH_FILL, MessblattFrame::OnSwitchFILL)
    EVT_CLOSE(MessblattFrame::OnClose)
wxEND_EVENT_TABLE()

MessblattFrame::MessblattFrame(wxWindow* parent, const wxString& path, int anlegen)
    : wxFrame(parent, wxID_ANY, path, wxDefaultPosition, wxSize(800, 600), wxDEFAULT_FRAME_STYLE,
              "frame") {
    textfeld = new SheetTextCtrl(this, wxID_ANY, wxEmptyString, wxDefaultPosition, wxDefaultSize,
                                 wxTE_MULTILINE, wxDefaultValidator, "text");

    // Menus left to right, each item with its id; a zero id is a separator.
    struct Item {
        int id;
        const char* english;
        const char* german;
    };
    struct Menu {
        const char* english;
        const char* german;
        std::vector<Item> items;
    };
    const Menu menus[] = {
        {"&File",
         "&Datei",
         {{ID_SPEICHERN, "&Save", "&Speichern"},
          {ID_SPEICHERNUNDENDE, "Save &and Exit", "Speichern &und Ende"},
          {ID_ENDE, "&Exit", "&Ende"}}},
        {"&Commands",
         "&Kommandos",
         {{ID_KOMMANDOS, "&Commands Overview", "&Kommandos \xC3\x9C" "bersicht"},
          {ID_BEISPIEL, "&Example", "&Beispiel"},
          {ID_HILFE, "&Help", "&Hilfe"}}},
        {"&Switch Columns",
         "&Spalten tauschen",
         {{ID_SWITCH_LNR, "&Length - Inclination - Bearing (proper)",
           "&L\xC3\xA4nge - Neigung - Richtung (richtig)"},
          {0, nullptr, nullptr},
          {ID_SWITCH_LRN, "&Length - Bearing - Inclination", "&L\xC3\xA4nge - Richtung - Neigung"},
          {ID_SWITCH_NRL, "&Inclination - Bearing -  Length", "&Neigung - Richtung - L\xC3\xA4nge"},
          {ID_SWITCH_NLR, "&Inclination - Length - Bearing", "&Neigung - L\xC3\xA4nge - Richtung"},
          {ID_SWITCH_RNL, "&Bearing - Inclination - Length", "&Richtung - Neigung - L\xC3\xA4nge"},
          {ID_SWITCH_RLN, "&Bearing - Length - Inclination",
           "&Richtung - L\xC3\xA4nge - Neigung"}}},
        {"&Fill Column",
         "&Spalte auff\xC3\xBCllen",
         {{ID_SWITCH_FILL, "&Fill Column Nr.2", "&Spalte Nr.2 auff\xC3\xBCllen"}}},
    };
    auto* bar = new wxMenuBar;
    for (const Menu& m : menus) {
        auto* menu = new wxMenu;
        if (m.items.front().id == ID_SWITCH_LNR) {
            // GTK replaces this title by the menu-bar label when the menu is added; Windows
            // shows it as a heading.
            menu->SetTitle(text("&Sequence before Switching", "&Reihenfolge vor dem Vertauschen"));
        }
        for (const Item& item : m.items) {
            if (item.id == 0) {
                menu->AppendSeparator();
            } else {
                menu->Append(item.id, text(item.english, item.german), wxEmptyString,
                             wxITEM_NORMAL);
            }
        }
        bar->Append(menu, text(m.english, m.german));
    }
    SetMenuBar(bar);

    Show();
    SetIcon(wxIcon(messblatt_xpm));
    textfeld->SetFocus();
    textfeld->SetInsertionPointEnd();
    textfeld->SetFont(wxFont(10, wxFONTFAMILY_MODERN, wxFONTSTYLE_NORMAL, wxFONTWEIGHT_NORMAL,
                             false, wxEmptyString, wxFONTENCODING_DEFAULT));

    filename = bytesFromWx(path);

    switch (const SheetAccess access = openSheet(filename, &datei)) {
        case SheetAccess::ReadOnly:
            dialoge().meldung(
                kMessageCaption,
                sprachtext("ATTENTION!\n\nThe survey data are write protected.\n\nAny changes can "
                           "not be saved.",
                           "ACHTUNG!\n\nDie Messblattdaten sind schreibgeschuetzt.\n\nWenn Sie "
                           "Aenderungen vornehmen,\nkoennen diese nicht gespeichert werden."));
            load();
            return;
        case SheetAccess::Writable: load(); return;
        case SheetAccess::Missing: break;
        case SheetAccess::Unreadable:
        case SheetAccess::NotRegular:
        case SheetAccess::TooLarge:
            dialoge().meldung(kMessageCaption, sheetRefusedMessage(access, filename));
            Destroy();
            return;
    }

    bool create = anlegen == 1;
    if (anlegen == 0) {
        create =
            dialoge().frage(sprachtext("Create survey sheet?", "Messblatt anlegen?"),
                            sprachtext("Do you want to create a new survey sheet?",
                                       "Soll ein neues Messblatt angelegt werden?")) == Antwort::Ja;
    }
    if (!create) {
        Destroy();
        return;
    }
    createFromTemplate();
}

MessblattFrame::~MessblattFrame() {
    if (datei != nullptr) std::fclose(datei);
}

void MessblattFrame::load() {
    const std::string text = loadSheetText(datei);
    std::fclose(datei);
    datei = nullptr;
    // The whole text at once: appended in pieces, each piece has the control lay out and scroll
    // through everything before it, and a long sheet takes minutes to open.
    textfeld->ChangeValue(wxString::FromUTF8(text));
    textfeld->SetInsertionPointEnd();
    textfeld->DiscardEdits();
}

void MessblattFrame::createFromTemplate() {
    std::FILE* f = std::fopen(filename.c_str(), "wb");
    if (f == nullptr) {
        dialoge().meldung(kMessageCaption,
                          sprachtext("A new survey sheet can not be created\nbecause the directory "
                                     "is write protected.",
                                     "Ein neues Messblatt kann nicht angelegt werden,\nweil der "
                                     "Ordner schreibgeschuetzt ist."));
        Destroy();
        return;
    }
    std::fclose(f);
    textfeld->Clear();
    // Shown with line feeds; the file gets the template's exact bytes, whatever the locale says,
    // so every sheet starts the same.
    textfeld->AppendText(wxFromBytes(newSheetTemplate(Platform::Linux, sprache)));
    if (replaceFile(filename, newSheetTemplate(kPlatform, sprache))) {
        textfeld->DiscardEdits();
    } else {
        // The file stays empty: keep the text marked as changed, so leaving asks to save it.
        textfeld->MarkDirty();
        dialoge().meldung(kMessageCaption, writeProtectMessage());
    }
}

bool MessblattFrame::save() { return textfeld->SaveFile(wxString::FromUTF8(filename)); }

void MessblattFrame::OnMessblattSpeichern(wxCommandEvent&) {
    if (!save()) dialoge().meldung(kMessageCaption, writeProtectMessage());
}

void MessblattFrame::OnMessblattSpeichernundEnde(wxCommandEvent&) {
    if (save()) {
        Destroy();
    } else {
        dialoge().meldung(kMessageCaption, writeProtectMessage());
    }
}

void MessblattFrame::OnMessblattEnde(wxCommandEvent&) {
    textfeld->SetFocus();
    if (!textfeld->IsModified()) {
        Destroy();
        return;
    }
    switch (dialoge().frage(
        sprachtext("Save changes?", "Aenderungen speichern?"),
        sprachtext("Save changes before exiting?", "Aenderungen vor dem Beenden speichern?"))) {
        case Antwort::Ja:
            if (save()) {
                Destroy();
            } else {
                dialoge().meldung(kMessageCaption, writeProtectMessage());
            }
            break;
        case Antwort::Nein: Destroy(); break;
        case Antwort::Abbrechen: break;
    }
}

// Never vetoed and never passed on: a cancelled question leaves the window as it was.
void MessblattFrame::OnClose(wxCloseEvent&) {
    wxCommandEvent none;
    OnMessblattEnde(none);
}

void MessblattFrame::OnKommandos(wxCommandEvent&) {
    sp = text("Commands Overview", "Kommandos \xC3\x9C" "bersicht");
    new KommandosFrame(nullptr, sp, 0);
}

void MessblattFrame::OnBeispiel(wxCommandEvent&) {
    sp = text("Example", "Beispiel");
    new KommandosFrame(nullptr, sp, 1);
}

// The same page, address rule and browser as the main window's Help item.
void MessblattFrame::OnHilfe(wxCommandEvent&) { openHelpPage(helpPagePath(sprache)); }

void MessblattFrame::setRowAndSwitch(int length, int inclination, int bearing) {
    row[0] = length;
    row[1] = inclination;
    row[2] = bearing;
    wxCommandEvent none;
    switchrow(none);
}

void MessblattFrame::OnSwitchLNR(wxCommandEvent&) { setRowAndSwitch(0, 1, 2); }
void MessblattFrame::OnSwitchLRN(wxCommandEvent&) { setRowAndSwitch(0, 2, 1); }
void MessblattFrame::OnSwitchNRL(wxCommandEvent&) { setRowAndSwitch(1, 2, 0); }
void MessblattFrame::OnSwitchNLR(wxCommandEvent&) { setRowAndSwitch(1, 0, 2); }
void MessblattFrame::OnSwitchRNL(wxCommandEvent&) { setRowAndSwitch(2, 1, 0); }
void MessblattFrame::OnSwitchRLN(wxCommandEvent&) { setRowAndSwitch(2, 0, 1); }

void MessblattFrame::switchrow(wxCommandEvent&) {
    rewriteControl(textfeld, [](const std::string& old) { return switchText(old); });
}

void MessblattFrame::OnSwitchFILL(wxCommandEvent&) {
    sp = text("Prefix", "Pr\xC3\xA4" "fix");
    spp = text("Please input unique prefix ", "Bitte eindeutiges Pr\xC3\xA4" "fix eingeben");
    const wxString prefix =
        wxGetTextFromUser(spp, sp, "x", nullptr, wxDefaultCoord, wxDefaultCoord, true);
    row[0] = 0;
    row[1] = 1;
    row[2] = 2;
    const std::string prefixBytes = prefix.utf8_string();
    rewriteControl(textfeld,
                   [&prefixBytes](const std::string& old) { return fillText(old, prefixBytes); });
}
