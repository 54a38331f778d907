// The main window's construction: menus, pictures, buttons, choosers and the event table.
#include "app/speolineFrm_wx.h"

#include <wx/icon.h>
#include <wx/menu.h>

#include "app/cave_folder.h"
#include "app/language.h"
#include "app/main_window_rules.h"
#include "app/scratch_wx.h"
#include "app/wxtext_wx.h"

#include "pictures/button_3d_XPM.xpm"
#include "pictures/button_area_XPM.xpm"
#include "pictures/button_ende_XPM.xpm"
#include "pictures/button_exit_XPM.xpm"
#include "pictures/button_gebiet_XPM.xpm"
#include "pictures/button_map_XPM.xpm"
#include "pictures/button_messblatt_XPM.xpm"
#include "pictures/button_neu_XPM.xpm"
#include "pictures/button_new_XPM.xpm"
#include "pictures/button_plan_XPM.xpm"
#include "pictures/button_survey_XPM.xpm"
#include "pictures/english_flag_XPM.xpm"
#include "pictures/german_flag_XPM.xpm"
#include "pictures/speolineFrm_WxStaticBitmap8_XPM.xpm"
#include "pictures/speoline_xpm.xpm"

// clang-format off
wxBEGIN_EVENT_TABLE(speolineFrm, wxFrame)
    EVT_MENU(ID_MNU_EXIT, speolineFrm::EndeClick)
    EVT_MENU(ID_MNU_INFO, speolineFrm::MenueInfo)
    EVT_MENU(ID_MNU_HELPPLAN, speolineFrm::MenueHilfePlan)
    EVT_MENU(ID_MNU_HELPAREA, speolineFrm::MenueHilfeGebiet)
    EVT_MENU(ID_MNU_HELPSURVEY, speolineFrm::MenueHilfeMessblatt)
    EVT_MENU(ID_MNU_HELP3D, speolineFrm::MenueHilfe3D)
    EVT_MENU(ID_MNU_NEWS, speolineFrm::MenueNeues)
    EVT_MENU(ID_MNU_HELP, speolineFrm::MenueHilfe)
    EVT_MENU(ID_MNU_THERIONIMPORT, speolineFrm::MenueTherionImportPlan)
    EVT_MENU(ID_MNU_THERIONEXPORT, speolineFrm::MenueTherionExportPlan)
    EVT_MENU(ID_MNU_DEUTSCH, speolineFrm::MenueLanguageDeutsch)
    EVT_MENU(ID_MNU_ENGLISH, speolineFrm::MenueLanguageEnglish)
    EVT_CLOSE(speolineFrm::OnClose)
    EVT_BUTTON(ID_THREEDBUTTON, speolineFrm::dreiDClick)
    EVT_BUTTON(ID_NEWBUTTON, speolineFrm::NeuClick)
    EVT_BUTTON(ID_EXITBUTTON, speolineFrm::EndeClick)
    EVT_BUTTON(ID_SURVEYBUTTON, speolineFrm::MessblattClick)
    EVT_BUTTON(ID_OVERVIEWBUTTON, speolineFrm::UebersichtClick)
    EVT_BUTTON(ID_PLANBUTTON, speolineFrm::PlanClick)
    EVT_BUTTON(ID_GERMANFLAG, speolineFrm::MenueLanguageDeutsch)
    EVT_BUTTON(ID_ENGLISHFLAG, speolineFrm::MenueLanguageEnglish)
wxEND_EVENT_TABLE()
// clang-format on

namespace {

// A label of two forms, chosen by the language flag, through sp.
const wxString& label(const char* english, const char* german) {
    // Writes the chosen text into the global sp and returns sp itself, so the result holds only
    // until the next label call; each caller here hands it to one toolkit call before calling
    // label again.
    sp = wxFromBytes(sprachtext(english, german));
    return sp;
}

// A plain item with no help string.
void appendItem(wxMenu* menu, int id, const wxString& text) {
    menu->Append(id, text, wxEmptyString, wxITEM_NORMAL);
}

}  // namespace

// The menus read the language flag once, here: a window keeps the labels of the language it was
// built under. The controls are made only after the menu bar is set.
speolineFrm::speolineFrm(wxWindow* parent, wxWindowID id, const wxString& title,
                         const wxPoint& pos, const wxSize& size, long style)
    : wxFrame(parent, id, title, pos, size, style) {
    // Each menu goes to the bar below, and the bar to the frame through SetMenuBar.
    auto* file = new wxMenu(0L);
    appendItem(file, ID_MNU_THERIONIMPORT, label("Import Therion-&Maps", "Import Therion-&Plan"));
    appendItem(file, ID_MNU_THERIONEXPORT,
               label("E&xport as Therion-Map", "E&xport als Therion-Plan"));
    appendItem(file, ID_MNU_EXIT, label("&Exit", "&Ende"));

    auto* nation = new wxMenu(0L);
    // The language names stay in their own language whatever the flag.
    appendItem(nation, ID_MNU_DEUTSCH, "&Deutsch");
    appendItem(nation, ID_MNU_ENGLISH, "&English");

    auto* help = new wxMenu(0L);
    appendItem(help, ID_MNU_HELPPLAN, label("on &Map", "zu - &Plan"));
    appendItem(help, ID_MNU_HELPAREA, label("on &Area", "zu - &Gebiet"));
    appendItem(help, ID_MNU_HELPSURVEY, label("on &Survey", "zu - &Messblatt"));
    appendItem(help, ID_MNU_HELP3D, label("on &3D", "zu - &3D"));
    help->AppendSeparator();
    appendItem(help, ID_MNU_INFO, "&Info");
    // The version here matches the title that CreateGUIControls sets.
    appendItem(help, ID_MNU_NEWS, label("&New in speoline 1.5.1", "&Neu in speoline 1.5.1"));
    appendItem(help, ID_MNU_HELP, label("&Help", "&Hilfe"));

    auto* bar = new wxMenuBar();
    // The bar's titles also go through label one at a time, each used before the next call
    // overwrites sp.
    bar->Append(file, label("&File", "&Datei"));
    bar->Append(nation, "&Nation");
    bar->Append(help, label("&Help", "&Hilfe"));
    SetMenuBar(bar);

    CreateGUIControls();
}

speolineFrm::~speolineFrm() = default;

void speolineFrm::CreateGUIControls() {
    // Flag 1 picks the English pictures; any other value picks the German ones.
    const bool english = sprache == 1;

    // Made before the buttons, which lie on top of it.
    backgroundPicture =
        new wxStaticBitmap(this, ID_BACKGROUNDPICTURE, wxBitmap(speolineFrm_WxStaticBitmap8_XPM),
                           wxPoint(0, 0), wxSize(300, 374), 0);

    // Only a folder that exists can be chosen.
    caveDirDialog = new wxDirDialog(
        this, label("Please select CaveDirectory", "Bitte einen Hoehlenordner aussuchen"),
        wxEmptyString, wxDD_DIR_MUST_EXIST | wxRESIZE_BORDER);

    SetTitle("speoline 1.5.1");
    SetIcon(wxIcon(speoline_xpm));
    // From the platform rules, for example 300 x 399 on Linux; Center then places a frame of that
    // size.
    const PixelSize frameSize = mainWindowSize(kPlatform);
    SetSize(frameSize.width, frameSize.height);
    Center();

    // Shows only files matching *.rsp.
    rspFileDialog = new wxFileDialog(
        this, label("Please select AreaFile (rsp)", "Bitte Uebersichts-Datei (rsp) auswaehlen"),
        wxEmptyString, wxEmptyString, "*.rsp", wxFD_OPEN);

    // The filter goes into spp because label, in the same call, writes sp. With flag 1 on Mac OS X
    // the first filter matches "*", elsewhere "*thconfig*".
    spp = wxFromBytes(therionFilter(sprache, kPlatform));
    thconfigFileDialog =
        new wxFileDialog(this, label("Please select thconfig", "Bitte thconfig auswaehlen"),
                         wxEmptyString, wxEmptyString, spp, wxFD_OPEN);

    // Every button is a bitmap button at a fixed position and size in the frame, with the given
    // style and window name.
    auto button = [this](int id, const char* const* picture, int x, int y, int w, int h,
                         long style, const char* name) {
        return new wxBitmapButton(this, id, wxBitmap(picture), wxPoint(x, y), wxSize(w, h),
                                  style, wxDefaultValidator, name);
    };
    // The language picks the pictures of five buttons; the 3D button has one picture for both.
    planButton = button(ID_PLANBUTTON, english ? button_map_XPM : button_plan_XPM, 75, 64, 130,
                        48, wxBU_AUTODRAW, "Plan");
    overviewButton = button(ID_OVERVIEWBUTTON, english ? button_area_XPM : button_gebiet_XPM, 75,
                            124, 130, 48, wxBU_AUTODRAW, "Uebersicht");
    surveyButton = button(ID_SURVEYBUTTON, english ? button_survey_XPM : button_messblatt_XPM, 25,
                          200, 100, 48, wxBU_AUTODRAW, "Messblatt");
    newButton = button(ID_NEWBUTTON, english ? button_new_XPM : button_neu_XPM, 25, 256, 100, 48,
                       wxBU_AUTODRAW, "Neu");
    threeDButton =
        button(ID_THREEDBUTTON, button_3d_XPM, 175, 200, 100, 48, wxBU_AUTODRAW, "3D");
    exitButton = button(ID_EXITBUTTON, english ? button_exit_XPM : button_ende_XPM, 175, 256, 100,
                        48, wxBU_AUTODRAW, "Ende");

    // GTK pads a bordered button and would clip the 37 x 19 flag at this size.
    const PixelSize flag = flagButtonSize(kPlatform);
    // The two flags sit 48 pixels apart: on Linux the German one covers x 8 to 48 and the English
    // one starts at 56; elsewhere each is 37 wide.
    germanFlagButton = button(ID_GERMANFLAG, german_flag_XPM, 8, 8, flag.width, flag.height,
                              wxBU_AUTODRAW | wxBORDER_NONE, "Deutsch");
    englishFlagButton = button(ID_ENGLISHFLAG, english_flag_XPM, 56, 8, flag.width, flag.height,
                               wxBU_AUTODRAW | wxBORDER_NONE, "English");

    // The choosers start in the folder that chooserStartFolder derives from konsolenfilename, the
    // overview chooser included.
    repointChoosers(chooserStartFolder(konsolenfilename), true);
}

// Points the cave-folder and thconfig choosers at `folder`, and the rsp chooser only when
// `overviewToo` is set; the import leaves that one where it was.
void speolineFrm::repointChoosers(const std::string& folder, bool overviewToo) {
    caveDirPlace.openIn(folder);
    if (overviewToo) rspFilePlace.openIn(folder);
    thconfigFilePlace.openIn(folder);
}
