// The main window's commands: picture buttons, Exit, language, help boxes and pages, and the
// chooser half of the Therion export and import.
#include <wx/filename.h>
#include <wx/msgdlg.h>
#include <wx/textdlg.h>

#include "app/cave_folder.h"
#include "app/dialoge.h"
#include "app/help_address.h"
#include "app/help_browser_wx.h"
#include "app/help_texts.h"
#include "app/language.h"
#include "app/launcher_wx.h"
#include "app/scratch_wx.h"
#include "app/speolineFrm_wx.h"
#include "app/wxtext_wx.h"
#include "sheet/messblatt_wx.h"
#include "survey3d/3d_wx.h"
#include "therion/export.h"
#include "therion/import.h"

namespace {

// Text and caption come from helpBox for the current language flag and pass through the scratch
// strings into a modal box with one OK button.
void showHelpBox(HelpTopic topic) {
    const HelpBox box = helpBox(topic, sprache);
    sp = wxFromBytes(box.text);
    spp = wxFromBytes(box.caption);
    wxMessageBox(sp, spp, wxOK | wxCENTRE, nullptr);
}

}  // namespace

// The windows and the launcher take a path as a toolkit string: wxFromPath keeps its bytes.
bool speolineFrm::chooseCaveDir(std::string& dir) {
    // True only for a Chosen answer, with the folder in `dir`; every other answer leaves the
    // caller nothing to do.
    return caveDirPlace.choose(*caveDirDialog, dir) == ChooserAnswer::Chosen;
}

void speolineFrm::PlanClick(wxCommandEvent&) {
    std::string dir;
    // The drawing program is started on the cave folder and left to run; nothing comes back to
    // this window.
    if (chooseCaveDir(dir)) aufrufzorvansprogramm(wxFromPath(dir));
}

void speolineFrm::UebersichtClick(wxCommandEvent&) {
    std::string file;
    // As PlanClick, but on the chosen .rsp file rather than a folder.
    if (rspFilePlace.choose(*rspFileDialog, file) == ChooserAnswer::Chosen)
        aufrufzorvansprogramm(wxFromPath(file));
}

void speolineFrm::MessblattClick(wxCommandEvent&) {
    std::string dir;
    // The survey sheet window opens on the cave's daten.txt with 0 as its last argument; New
    // passes 1 for a cave it has just made.
    if (chooseCaveDir(dir)) new MessblattFrame(nullptr, wxFromPath(dir + "/daten.txt"), 0);
}

void speolineFrm::dreiDClick(wxCommandEvent&) {
    std::string dir;
    // Unlike the sheet window, the 3D window gets this frame as its parent.
    if (chooseCaveDir(dir)) new dreiDFrame(this, wxFromPath(dir));
}

void speolineFrm::NeuClick(wxCommandEvent&) {
    sp = wxFromBytes(sprachtext("Please type Name of new Cave:",
                                "Bitte den Namen der neuen Hoehle eingeben:"));
    spp = wxFromBytes(sprachtext("New Cave", "Neue Hoehle"));
    const wxString name = wxGetTextFromUser(sp, spp, wxEmptyString, nullptr, wxDefaultCoord,
                                            wxDefaultCoord, true);
    // An empty answer, which Cancel also gives, ends here.
    if (name.empty()) return;
    // The folder is made under konsolenfilename; an empty result means none was made, and nothing
    // is repointed or opened.
    const std::string caveDir = createCaveDirectory(konsolenfilename, bytesFromWx(name), dialoge());
    if (caveDir.empty()) return;
    // All three choosers, the overview one too, now open in the new cave.
    repointChoosers(caveDir, true);
    new MessblattFrame(nullptr, wxFromPath(caveDir + "/daten.txt"), 1);
}

void speolineFrm::EndeClick(wxCommandEvent&) { Destroy(); }

// Closing by the window frame goes the same way as Exit, with no veto.
void speolineFrm::OnClose(wxCloseEvent&) {
    wxCommandEvent none;
    EndeClick(none);
}

// Stores the new flag with writelanguage and, only if that worked, closes this window as Exit
// does.
void speolineFrm::switchLanguage(int flag) {
    const int previous = sprache;
    sprache = flag;
    if (!writelanguage()) {
        // Nothing was stored and nothing restarted: keep this window and its language.
        sprache = previous;
        return;
    }
    wxCommandEvent none;
    EndeClick(none);
}

// English is flag 1 and German flag 0, as CreateGUIControls reads it.
void speolineFrm::MenueLanguageEnglish(wxCommandEvent&) { switchLanguage(1); }

void speolineFrm::MenueLanguageDeutsch(wxCommandEvent&) { switchLanguage(0); }

void speolineFrm::MenueHilfePlan(wxCommandEvent&) { showHelpBox(HelpTopic::Plan); }
void speolineFrm::MenueHilfeGebiet(wxCommandEvent&) { showHelpBox(HelpTopic::Gebiet); }
void speolineFrm::MenueHilfeMessblatt(wxCommandEvent&) { showHelpBox(HelpTopic::Messblatt); }
void speolineFrm::MenueHilfe3D(wxCommandEvent&) { showHelpBox(HelpTopic::DreiD); }
void speolineFrm::MenueInfo(wxCommandEvent&) { showHelpBox(HelpTopic::Info); }

void speolineFrm::MenueNeues(wxCommandEvent&) { openHelpPage(newsPagePath(sprache)); }

void speolineFrm::MenueHilfe(wxCommandEvent&) { openHelpPage(helpPagePath(sprache)); }

void speolineFrm::MenueTherionExportPlan(wxCommandEvent&) {
    std::string caveDir;
    const ChooserAnswer answer = caveDirPlace.choose(*caveDirDialog, caveDir);
    // Only a Cancelled answer gets a message; any answer other than Chosen then returns without
    // one.
    if (answer == ChooserAnswer::Cancelled) {
        dialoge().meldung(kMessageCaption,
                          sprachtext("can not open file", "File kann nicht geoeffnet werden"));
    }
    if (answer != ChooserAnswer::Chosen) return;
    // After a successful export every chooser, the overview one included, opens in that cave.
    if (therionExport(caveDir, dialoge())) repointChoosers(caveDir, true);
}

void speolineFrm::MenueTherionImportPlan(wxCommandEvent&) {
    std::string chosen;
    const ChooserAnswer answer = thconfigFilePlace.choose(*thconfigFileDialog, chosen);
    if (answer == ChooserAnswer::Cancelled) {
        dialoge().meldung(kMessageCaption,
                          sprachtext("Can not open file", "File kann nicht geoeffnet werden"));
    }
    if (answer != ChooserAnswer::Chosen) return;
    // The chosen file's folder, without trailing separator.
    const std::string caveDir = bytesFromWx(wxFileName(wxFromPath(chosen)).GetPath());
    // The import repoints without the overview chooser, which keeps its folder.
    if (therionImport(chosen, caveDir, dialoge())) repointChoosers(caveDir, false);
}
