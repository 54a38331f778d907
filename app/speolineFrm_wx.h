// The main window: six picture buttons, two flags, the File/Nation/Help menus and the three
// choosers that its commands share.
#pragma once

#include <string>

#include <wx/bmpbuttn.h>
#include <wx/dirdlg.h>
#include <wx/filedlg.h>
#include <wx/frame.h>
#include <wx/statbmp.h>

#include "app/chooser_wx.h"

// No resize border and no maximise box: the window keeps its size.
inline constexpr long kMainWindowStyle = wxCAPTION | wxSYSTEM_MENU | wxCLOSE_BOX | wxMINIMIZE_BOX;

enum MainWindowId {
    ID_PLANBUTTON = 1008,
    ID_OVERVIEWBUTTON = 1009,
    ID_SURVEYBUTTON = 1010,
    ID_EXITBUTTON = 1011,
    ID_NEWBUTTON = 1012,
    ID_THREEDBUTTON = 1013,
    ID_BACKGROUNDPICTURE = 1017,
    ID_MNU_EXIT = 1022,
    ID_MNU_THERIONIMPORT = 1024,
    ID_MNU_THERIONEXPORT = 1025,
    ID_MNU_HELPPLAN = 1026,
    ID_MNU_HELPAREA = 1027,
    ID_MNU_HELPSURVEY = 1028,
    ID_MNU_HELP3D = 1029,
    ID_MNU_INFO = 1030,
    ID_MNU_NEWS = 1031,
    ID_MNU_HELP = 1032,
    ID_MNU_DEUTSCH = 1033,
    ID_MNU_ENGLISH = 1034,
    ID_GERMANFLAG = 1040,
    ID_ENGLISHFLAG = 1041,
};

class speolineFrm : public wxFrame {
public:
    speolineFrm(wxWindow* parent, wxWindowID id, const wxString& title, const wxPoint& pos,
                const wxSize& size, long style);
    ~speolineFrm() override;

    // Made once with the window and shown again on every use, each at its place: where it was
    // left, or where a command pointed it.
    wxDirDialog* caveDirDialog = nullptr;
    wxFileDialog* rspFileDialog = nullptr;
    wxFileDialog* thconfigFileDialog = nullptr;
    ChooserPlace caveDirPlace;
    ChooserPlace rspFilePlace;
    ChooserPlace thconfigFilePlace;
    wxBitmapButton* threeDButton = nullptr;
    wxBitmapButton* newButton = nullptr;
    wxBitmapButton* exitButton = nullptr;
    wxBitmapButton* surveyButton = nullptr;
    wxBitmapButton* overviewButton = nullptr;
    wxBitmapButton* planButton = nullptr;
    wxBitmapButton* germanFlagButton = nullptr;
    wxBitmapButton* englishFlagButton = nullptr;
    wxStaticBitmap* backgroundPicture = nullptr;

    void PlanClick(wxCommandEvent& event);
    void UebersichtClick(wxCommandEvent& event);
    void MessblattClick(wxCommandEvent& event);
    void dreiDClick(wxCommandEvent& event);
    void NeuClick(wxCommandEvent& event);
    void EndeClick(wxCommandEvent& event);
    void OnClose(wxCloseEvent& event);
    void MenueLanguageEnglish(wxCommandEvent& event);
    void MenueLanguageDeutsch(wxCommandEvent& event);
    void MenueHilfePlan(wxCommandEvent& event);
    void MenueHilfeGebiet(wxCommandEvent& event);
    void MenueHilfeMessblatt(wxCommandEvent& event);
    void MenueHilfe3D(wxCommandEvent& event);
    void MenueInfo(wxCommandEvent& event);
    void MenueNeues(wxCommandEvent& event);
    void MenueHilfe(wxCommandEvent& event);
    void MenueTherionExportPlan(wxCommandEvent& event);
    void MenueTherionImportPlan(wxCommandEvent& event);

private:
    void CreateGUIControls();
    // Points the cave directory chooser and the Therion chooser, and with `overviewToo` the
    // overview chooser, at `folder`.
    void repointChoosers(const std::string& folder, bool overviewToo);
    // The cave directory chooser: true with the chosen directory's bytes.
    bool chooseCaveDir(std::string& dir);
    void switchLanguage(int flag);

    wxDECLARE_EVENT_TABLE();
};
