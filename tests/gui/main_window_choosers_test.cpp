// The main window's choosers as GTK really shows them: the folder each opens in, every time it
// is shown, and the chosen path handed on byte for byte, also when it is not UTF-8.
#include <wx/dialog.h>

#include "tests/gui/main_window_support.h"

namespace {

using OnScreen = DialogScript::OnScreen;

// Sheet contents written as the cave's daten.txt, so that the survey command finds an existing
// sheet and asks no question.
const char kSheet[] =
    "Name: Laengs\nEinmesspunkt: 1\nkommando: messung sunto\n1 2 3.5 -10 45\n2 3 4 5 120\n";

}  // namespace

// Every showing is cancelled, so nothing chosen can move a chooser; each of the six showings must
// still list the caves folder.
TEST_F(MainWindowTest, EachChooserOpensInTheCaveFolderEveryTimeItIsShown) {
    makeDir("caves");
    makeDir("caves/A");
    makeDir("caves/B");
    open();
    // One entry per showing: index 0 is the first click, index 1 the second.
    OnScreen plan[2], area[2], therion[2];
    {
        DialogScript script;
        // Steps are taken in the order dialogs come up, so this order must match the clicks below:
        // both plan dirs, both area files, then each Therion file with the message that follows
        // it.
        script.onScreen("dir", "", &plan[0]).onScreen("dir", "", &plan[1]);
        script.onScreen("file", "", &area[0]).onScreen("file", "", &area[1]);
        // The Therion import answers a cancelled chooser with a message.
        script.onScreen("file", "", &therion[0]).message();
        script.onScreen("file", "", &therion[1]).message();
        click(ID_PLANBUTTON);
        click(ID_PLANBUTTON);
        click(ID_OVERVIEWBUTTON);
        click(ID_OVERVIEWBUTTON);
        menu(ID_MNU_THERIONIMPORT);
        menu(ID_MNU_THERIONIMPORT);
    }
    for (int i = 0; i < 2; ++i) {
        EXPECT_EQ(plan[i].folder, dir / "caves") << "Plan, showing " << i + 1;
        EXPECT_EQ(area[i].folder, dir / "caves") << "Area, showing " << i + 1;
        EXPECT_EQ(therion[i].folder, dir / "caves") << "Therion import, showing " << i + 1;
    }
}

// The first showing of each chooser picks a path. The second, cancelled, records where it
// reopened: the picked entry's parent folder, with that entry selected.
TEST_F(MainWindowTest, AChooserOpensAtItsLastChoiceAndANewCaveRepointsAllThree) {
    writeRecordingStub(dir / "programme/speoline-linux.sh", dir / "args");
    makeDir("caves");
    makeDir("caves/A");
    makeDir("caves/B");
    makeDir("areas");
    // The area file names caves/A, yet the area chooser must reopen beside x.rsp, not at the cave
    // it lists.
    writeFile(dir / "areas/x.rsp", "caves/A\n");
    open();
    OnScreen plan, area;
    {
        DialogScript script;
        script.onScreen("dir", dir / "caves/B").onScreen("dir", "", &plan);
        script.onScreen("file", dir / "areas/x.rsp").onScreen("file", "", &area);
        click(ID_PLANBUTTON);
        click(ID_PLANBUTTON);
        click(ID_OVERVIEWBUTTON);
        click(ID_OVERVIEWBUTTON);
    }
    EXPECT_EQ(plan.folder, dir / "caves");
    EXPECT_EQ(plan.selected, dir / "caves/B");
    EXPECT_EQ(area.folder, dir / "areas");
    EXPECT_EQ(area.selected, dir / "areas/x.rsp");

    // After a new cave is made, every chooser opens inside it, and the last choices made above no
    // longer count.
    OnScreen afterNew[3];
    {
        DialogScript script;
        script.text("C");
        click(ID_NEWBUTTON);
        // Steps added after the New click still queue behind the text step, which that click has
        // already used up.
        script.onScreen("dir", "", &afterNew[0]).onScreen("file", "", &afterNew[1]);
        script.onScreen("file", "", &afterNew[2]).message();
        click(ID_PLANBUTTON);
        click(ID_OVERVIEWBUTTON);
        menu(ID_MNU_THERIONIMPORT);
    }
    for (const OnScreen& shown : afterNew) EXPECT_EQ(shown.folder, dir / "caves/C");
}

// Paths whose bytes are not UTF-8 must reach the launch script, the editor, the 3D window and the
// Therion export unchanged.
TEST_F(MainWindowTest, ACaveWhoseNameIsNotUtf8ReachesEachCommandByteForByte) {
    writeRecordingStub(dir / "programme/speoline-linux.sh", dir / "args");
    makeDir("caves");
    // Latin-1, as on caves copied from older systems: not valid UTF-8.
    const std::string cave = dir / "caves/L\xe4ngs";
    makeDir("caves/L\xe4ngs");
    writeFile(cave + "/daten.txt", kSheet);
    writeFile(cave + "/gp", "");
    // The area file's name carries the same non-UTF-8 byte, and its content is the cave path.
    const std::string area = dir / "caves/Geb\xe4ude.rsp";
    writeFile(area, cave + "\n");
    open();

    {
        DialogScript script;
        script.onScreen("dir", cave);
        click(ID_PLANBUTTON);
    }
    // The record holds two arguments: the cave path byte for byte, then the language word for the
    // German default.
    EXPECT_EQ(waitForFile(dir / "args"), "2\n[" + cave + "]\n[deutsch]\n");
    ::unlink((dir / "args").c_str());
    {
        DialogScript script;
        script.onScreen("file", area);
        click(ID_OVERVIEWBUTTON);
    }
    EXPECT_EQ(waitForFile(dir / "args"), "2\n[" + area + "]\n[deutsch]\n");

    {
        DialogScript script;  // the sheet exists: no question may come
        script.onScreen("dir", cave);
        click(ID_SURVEYBUTTON);
    }
    // Only the editor comes up, and its title must spell the sheet path in the cave's own bytes.
    const std::vector<std::string> titles = newWindowTitles();
    EXPECT_EQ(titles, std::vector<std::string>{cave + "/daten.txt"});

    {
        DialogScript script;
        script.onScreen("dir", cave);
        click(ID_THREEDBUTTON);
    }
    std::vector<std::string> threeD;
    // The 3D window is the frame's top-level child that is no dialog; its label is read back as
    // bytes.
    for (wxWindow* w : frame->GetChildren()) {
        if (w->IsTopLevel() && !dynamic_cast<wxDialog*>(w))
            threeD.push_back(bytesFromWx(w->GetLabel()));
    }
    EXPECT_EQ(threeD, std::vector<std::string>{cave});

    {
        DialogScript script;
        script.onScreen("dir", cave).message();  // the export's report
        menu(ID_MNU_THERIONEXPORT);
    }
    // The export writes its .th file into the cave, and the Therion chooser's place keeps the cave
    // path exactly.
    EXPECT_FALSE(readFile(cave + "/speoline2therion.th").empty());
    EXPECT_EQ(frame->thconfigFilePlace.path(), cave);
}

TEST_F(MainWindowTest, AChooserThatGivesNoPathIsRefusedWithAMessage) {
    // A chooser never shown nor pointed anywhere holds no path, as one does on a place that is
    // not on this computer.
    wxDirDialog chooser(nullptr, "x");
    ChooserPlace place;
    std::string chosen = "unchanged";
    // Flag 1 is English and 0 German, and each has its own wording of the refusal.
    for (int flag : {1, 0}) {
        sprache = flag;
        DialogScript script;
        // OK on the empty chooser, then the refusal box that follows it.
        script.okAsItIs("dir").message();
        EXPECT_EQ(place.choose(chooser, chosen), ChooserAnswer::NoPath);
        ASSERT_EQ(script.seen().size(), 2u);
        EXPECT_EQ(script.seen()[1].title, "Message");
        EXPECT_EQ(script.seen()[1].message,
                  flag == 1 ? "This has no path on this computer: please choose a folder or "
                              "file on it."
                            : "Dies hat keinen Pfad auf diesem Rechner: bitte einen Ordner oder "
                              "eine Datei darauf auswaehlen.");
    }
    // A refused answer leaves the place without any path.
    EXPECT_TRUE(place.path().empty());
}

// Valid and invalid byte sequences, mixed ones and the empty path must all come back unchanged
// after the round trip through wxString.
TEST(PathText, APathKeepsItsBytesThroughTheToolkitsString) {
    for (const std::string path :
         {"/caves/Blue", "/caves/H\xc3\xb6hle", "/caves/L\xe4ngs", "/c/\xff\xfe \xc3\xa4 \xe4\xc3",
          "/caves/\xf0\x9f\xa6\x87", ""}) {
        EXPECT_EQ(bytesFromWx(wxFromPath(path)), path) << testing::PrintToString(path);
    }
    // Valid UTF-8 reads as its characters, as in any other text.
    EXPECT_EQ(wxFromPath("/caves/H\xc3\xb6hle"), wxString::FromUTF8("/caves/H\xc3\xb6hle"));
}
