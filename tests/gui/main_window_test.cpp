// The main window as it is built: labels, pictures, layout and where the choosers start.
#include <cstring>

#include <wx/menu.h>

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
#include "tests/gui/main_window_support.h"

namespace {

// Compares the two pictures as RGB images: first their sizes, then 3 bytes per pixel. For a 130x48
// button that is 18720 bytes. Alpha and mask are not compared, so transparent areas count only
// through their RGB values.
bool samePicture(const wxBitmap& shown, const char* const* xpm) {
    const wxImage a = shown.ConvertToImage();
    const wxImage b = wxBitmap(xpm).ConvertToImage();
    return a.GetSize() == b.GetSize() &&
           std::memcmp(a.GetData(), b.GetData(), 3 * a.GetWidth() * a.GetHeight()) == 0;
}

// An absent id comes back as "(missing)", which shows up as a readable label mismatch.
std::string itemLabel(wxMenuBar* bar, int id) {
    wxMenuItem* item = bar->FindItem(id);
    return item ? bytesFromWx(item->GetItemLabel()) : "(missing)";
}

// Test parameter: flag is handed to open(), and english says which of the two label sets the test
// expects.
struct Labels {
    int flag;
    bool english;
};

}  // namespace

class MainWindowLanguage : public MainWindowTest, public ::testing::WithParamInterface<Labels> {};

TEST_P(MainWindowLanguage, EveryLabelMessageFilterAndPicture) {
    const bool en = GetParam().english;
    open(GetParam().flag);
    wxMenuBar* bar = frame->GetMenuBar();
    // ASSERT rather than EXPECT, because the checks below index menus 0 to 2.
    ASSERT_EQ(bar->GetMenuCount(), 3u);
    EXPECT_EQ(bytesFromWx(bar->GetMenuLabel(0)), en ? "&File" : "&Datei");
    EXPECT_EQ(bytesFromWx(bar->GetMenuLabel(1)), "&Nation");
    EXPECT_EQ(bytesFromWx(bar->GetMenuLabel(2)), en ? "&Help" : "&Hilfe");

    const struct {
        int id;
        const char* english;
        const char* german;
    } items[] = {
        {1024, "Import Therion-&Maps", "Import Therion-&Plan"},
        {1025, "E&xport as Therion-Map", "E&xport als Therion-Plan"},
        {1022, "&Exit", "&Ende"},
        {1033, "&Deutsch", "&Deutsch"},
        {1034, "&English", "&English"},
        {1026, "on &Map", "zu - &Plan"},
        {1027, "on &Area", "zu - &Gebiet"},
        {1028, "on &Survey", "zu - &Messblatt"},
        {1029, "on &3D", "zu - &3D"},
        {1030, "&Info", "&Info"},
        {1031, "&New in speoline 1.5.1", "&Neu in speoline 1.5.1"},
        {1032, "&Help", "&Hilfe"},
    };
    // Each item is looked up by id across all menus; its label must match the language, and its
    // help string must be empty in both languages.
    for (const auto& item : items) {
        EXPECT_EQ(itemLabel(bar, item.id), en ? item.english : item.german) << item.id;
        EXPECT_EQ(bytesFromWx(bar->FindItem(item.id)->GetHelp()), "");
    }
    // File: import, export, exit; Help: four boxes, a separator, info, news, help.
    EXPECT_EQ(bar->GetMenu(0)->GetMenuItemCount(), 3u);
    EXPECT_EQ(bar->GetMenu(2)->GetMenuItemCount(), 8u);
    // Positions 0 to 3 hold the four boxes, so the separator must sit at position 4, just before
    // info, news and help.
    EXPECT_TRUE(bar->GetMenu(2)->FindItemByPosition(4)->IsSeparator());

    // The three choosers are built with the frame, so their messages and filters must already
    // follow the language when the window first opens.
    EXPECT_EQ(bytesFromWx(frame->caveDirDialog->GetMessage()),
              en ? "Please select CaveDirectory" : "Bitte einen Hoehlenordner aussuchen");
    EXPECT_EQ(bytesFromWx(frame->rspFileDialog->GetMessage()),
              en ? "Please select AreaFile (rsp)" : "Bitte Uebersichts-Datei (rsp) auswaehlen");
    EXPECT_EQ(bytesFromWx(frame->rspFileDialog->GetWildcard()), "*.rsp");
    EXPECT_EQ(bytesFromWx(frame->thconfigFileDialog->GetMessage()),
              en ? "Please select thconfig" : "Bitte thconfig auswaehlen");
    EXPECT_EQ(bytesFromWx(frame->thconfigFileDialog->GetWildcard()),
              en ? "thconfig (*thconfig*)|*thconfig*|Therion Survey (*.th)|*.th|Therion Map "
                   "(*.th2)|*.th2|any (*)|*"
                 : "thconfig (*thconfig*)|*thconfig*|Therion Messblatt (*.th)|*.th|Therion Plan "
                   "(*.th2)|*.th2|Alles (*)|*");

    // Each button picture is compared against the XPM for its language. The 3D button and the two
    // flags use the same picture in both languages.
    EXPECT_TRUE(samePicture(frame->planButton->GetBitmapLabel(), en ? button_map_XPM : button_plan_XPM));
    EXPECT_TRUE(samePicture(frame->overviewButton->GetBitmapLabel(),
                            en ? button_area_XPM : button_gebiet_XPM));
    EXPECT_TRUE(samePicture(frame->surveyButton->GetBitmapLabel(),
                            en ? button_survey_XPM : button_messblatt_XPM));
    EXPECT_TRUE(samePicture(frame->newButton->GetBitmapLabel(), en ? button_new_XPM : button_neu_XPM));
    EXPECT_TRUE(samePicture(frame->threeDButton->GetBitmapLabel(), button_3d_XPM));
    EXPECT_TRUE(samePicture(frame->exitButton->GetBitmapLabel(), en ? button_exit_XPM : button_ende_XPM));
    EXPECT_TRUE(samePicture(frame->germanFlagButton->GetBitmapLabel(), german_flag_XPM));
    EXPECT_TRUE(samePicture(frame->englishFlagButton->GetBitmapLabel(), english_flag_XPM));
    EXPECT_EQ(bytesFromWx(frame->GetTitle()), "speoline 1.5.1");
}

// Only flag 1 gives English. 0, 2 and the negative -1 all give German, so any value other than 1
// among these falls back to German.
INSTANTIATE_TEST_SUITE_P(Flags, MainWindowLanguage,
                         ::testing::Values(Labels{1, true}, Labels{0, false}, Labels{2, false},
                                           Labels{-1, false}));

// Checks the frame's id, its fixed 300x399 size, the frame styles, centring on the display, its
// one 48-wide icon, and each control's id, rectangle and name.
TEST_F(MainWindowTest, FixedSizeCentredWithButtonsWhereTheyBelong) {
    open();
    EXPECT_EQ(frame->GetId(), 1);
    EXPECT_EQ(frame->GetSize(), wxSize(300, 399));
    EXPECT_FALSE(frame->HasFlag(wxRESIZE_BORDER));
    EXPECT_FALSE(frame->HasFlag(wxMAXIMIZE_BOX));
    EXPECT_TRUE(frame->HasFlag(wxMINIMIZE_BOX) && frame->HasFlag(wxCLOSE_BOX));
    // Centring is judged by the midpoints. On a 1920-pixel-wide display a 300-wide frame must have
    // its middle at 960, allowing one pixel for odd rounding.
    const wxRect screen(wxPoint(0, 0), wxGetDisplaySize());
    const wxRect r = frame->GetScreenRect();
    EXPECT_NEAR(r.x + r.width / 2, screen.width / 2, 1);
    EXPECT_NEAR(r.y + r.height / 2, screen.height / 2, 1);
    // A single icon that is 48 wide, the width that pictures_test expects of speoline_xpm.
    ASSERT_EQ(frame->GetIcons().GetIconCount(), 1u);
    EXPECT_EQ(frame->GetIcons().GetIconByIndex(0).GetWidth(), 48);

    const struct {
        wxWindow* w;
        int id;
        wxRect rect;
        const char* name;
    } controls[] = {
        {frame->planButton, 1008, {75, 64, 130, 48}, "Plan"},
        {frame->overviewButton, 1009, {75, 124, 130, 48}, "Uebersicht"},
        {frame->surveyButton, 1010, {25, 200, 100, 48}, "Messblatt"},
        {frame->newButton, 1012, {25, 256, 100, 48}, "Neu"},
        {frame->threeDButton, 1013, {175, 200, 100, 48}, "3D"},
        {frame->exitButton, 1011, {175, 256, 100, 48}, "Ende"},
        {frame->germanFlagButton, 1040, {8, 8, 41, 27}, "Deutsch"},
        {frame->englishFlagButton, 1041, {56, 8, 41, 27}, "English"},
        {frame->backgroundPicture, 1017, {0, 0, 300, 374}, "staticBitmap"},
    };
    // Rectangles are relative to the parent, so they pin the layout independently of where the
    // frame lands on screen.
    for (const auto& c : controls) {
        ASSERT_NE(c.w, nullptr) << c.name;
        EXPECT_EQ(c.w->GetId(), c.id) << c.name;
        EXPECT_EQ(c.w->GetRect(), c.rect) << c.name;
        EXPECT_EQ(bytesFromWx(c.w->GetName()), c.name);
    }
    // The flags show their whole picture only as flat buttons.
    EXPECT_TRUE(frame->germanFlagButton->HasFlag(wxBORDER_NONE));
    EXPECT_TRUE(frame->englishFlagButton->HasFlag(wxBORDER_NONE));
}

// When several cave folders exist, the choosers start in caves-hoehlen before caves, and in caves
// before hoehlen, as the cases below show.
TEST_F(MainWindowTest, ChoosersStartInTheFirstExistingCaveFolder) {
    const struct {
        std::vector<const char*> dirs;
        const char* start;
    } cases[] = {
        {{"caves", "hoehlen"}, "caves/"},
        {{"caves", "hoehlen", "caves-hoehlen"}, "caves-hoehlen/"},
        {{"hoehlen"}, "hoehlen/"},
    };
    for (const auto& c : cases) {
        // A new TempDir per case keeps the folders of one case out of the next. It replaces the
        // fixture's program directory, which TearDown then clears.
        TempDir other;
        for (const char* d : c.dirs) ASSERT_EQ(::mkdir((other / d).c_str(), 0755), 0);
        setProgramDirectory(other.path() + "/");
        open();
        const std::string start = other.path() + "/" + c.start;
        for (const ChooserPlace* place :
             {&frame->caveDirPlace, &frame->rspFilePlace, &frame->thconfigFilePlace}) {
            // path() has no trailing slash, so one is added before comparing with the expected
            // folder.
            EXPECT_EQ(place->path() + "/", start);
        }
        // Each frame is destroyed and flushed before the next open(), which overwrites the frame
        // pointer.
        frame->Destroy();
        flushEvents();
    }
}

// When none of the three cave folders exists, the choosers fall back to the program directory, and
// opening the window creates none of them.
TEST_F(MainWindowTest, WithoutCaveFolderTheChoosersStartInTheProgramDirectoryAndNothingIsMade) {
    open();
    EXPECT_EQ(frame->caveDirPlace.path() + "/", programDir());
    EXPECT_EQ(frame->rspFilePlace.path() + "/", programDir());
    struct stat st;
    for (const char* name : {"caves-hoehlen", "caves", "hoehlen"}) {
        // stat fails for each name, which shows that none of the three folders was created.
        EXPECT_NE(::stat((dir / name).c_str(), &st), 0) << name;
    }
}
