// The main window's commands: launches, new caves, the windows it opens, Exit, the language
// switch, help boxes and pages, and the chooser side of the Therion commands.
#include <cstdlib>
#include <optional>

#include <wx/msgdlg.h>

#include "app/help_address.h"
#include "app/help_browser_wx.h"
#include "tests/gui/main_window_support.h"

namespace {

// Titles of the editor placeholder and the real editor alike carry the sheet's path.
bool anyTitleContains(const std::vector<std::string>& titles, const std::string& part) {
    for (const std::string& t : titles) {
        if (t.find(part) != std::string::npos) return true;
    }
    return false;
}

// Addresses passed to recordingBrowser, in call order; a test clears the list before it uses it.
std::vector<std::string> recordedAddresses;
// What recordingBrowser returns: false makes the window treat the page as not opened.
bool browserAnswer = true;
// Used as launchBrowser: records the address and starts nothing, so no real browser is involved.
bool recordingBrowser(const wxString& address) {
    recordedAddresses.push_back(bytesFromWx(address));
    return browserAnswer;
}

}  // namespace

// The cave name holds blanks, quotes, $, &, ;, backticks and a UTF-8 letter; any shell reading of
// it on the way to the script would split or change the recorded single argument.
TEST_F(MainWindowTest, PlanAndAreaHandTheChoiceToTheLaunchScriptUnchanged) {
    writeRecordingStub(dir / "programme/speoline-linux.sh", dir / "args");
    const std::string cave = dir / "caves/a b \"q\" $HOME & x; 'y' `z` H\xc3\xb6hle";
    makeDir("caves");
    makeDir("caves/a b \"q\" $HOME & x; 'y' `z` H\xc3\xb6hle");
    // Flag 1 gives English, so the script's second argument reads "english".
    open(1);
    {
        DialogScript script;
        script.dir(wxFromBytes(cave));
        click(ID_PLANBUTTON);
    }
    // Two arguments: the path as chosen, then the language.
    EXPECT_EQ(waitForFile(dir / "args"), "2\n[" + cave + "]\n[english]\n");

    ::unlink((dir / "args").c_str());
    // In a folder of its own: the GTK chooser takes a file path on asynchronously and, in the
    // folder with the odd cave name, not within the script's wait.
    makeDir("areas");
    const std::string rsp = dir / "areas/area & $x.rsp";
    writeFile(rsp, "caves/x\n");
    {
        DialogScript script;
        script.file(wxFromBytes(rsp));
        click(ID_OVERVIEWBUTTON);
    }
    EXPECT_EQ(waitForFile(dir / "args"), "2\n[" + rsp + "]\n[english]\n");
}

// Four cancelled choosers, one for each click in order. Nothing may open, the frame stays alive,
// and the recorder never creates args.
TEST_F(MainWindowTest, CancelledChoosersDoNothing) {
    writeRecordingStub(dir / "programme/speoline-linux.sh", dir / "args");
    open();
    DialogScript script;
    script.dirCancel().fileCancel().dirCancel().dirCancel();
    click(ID_PLANBUTTON);
    click(ID_OVERVIEWBUTTON);
    click(ID_SURVEYBUTTON);
    click(ID_THREEDBUTTON);
    EXPECT_TRUE(newWindowTitles().empty());
    EXPECT_TRUE(frameAlive());
    // A failing stat means that args does not exist.
    struct stat st;
    EXPECT_NE(::stat((dir / "args").c_str(), &st), 0);
}

// No launch script is written, so the plan launch cannot run, yet no box may come up. The Info box
// at the end shows that the window still answers its menu.
TEST_F(MainWindowTest, AMissingLaunchScriptShowsNothingAndTheWindowStaysUsable) {
    makeDir("caves");
    open();
    {
        DialogScript script;  // any box that came up would fail the test
        script.dir(wxFromBytes(dir / "caves"));
        click(ID_PLANBUTTON);
    }
    EXPECT_TRUE(frameAlive());
    DialogScript script;
    script.message();
    menu(ID_MNU_INFO);
}

// Survey opens the editor on the chosen cave's sheet; 3D adds one top-level child to the frame.
TEST_F(MainWindowTest, SurveyOpensTheEditorOnTheSheetAnd3DAChildWindow) {
    makeDir("caves");
    makeDir("caves/Blue");
    writeFile(dir / "caves/Blue/daten.txt",
              "Name: Blue\nEinmesspunkt: 1\nkommando: messung sunto\n1 2 3.5 -10 45\n2 3 4 5 120\n");
    open();
    {
        DialogScript script;
        script.dir(wxFromBytes(dir / "caves/Blue"));
        click(ID_SURVEYBUTTON);
    }
    EXPECT_TRUE(anyTitleContains(newWindowTitles(), dir / "caves/Blue/daten.txt"));

    // Counted before 3D, so that exactly one new child can be required afterwards.
    const size_t children = frame->GetChildren().GetCount();
    {
        DialogScript script;
        script.dir(wxFromBytes(dir / "caves/Blue"));
        click(ID_THREEDBUTTON);
    }
    wxWindow* threeD = nullptr;
    for (wxWindow* w : frame->GetChildren()) {
        if (w->IsTopLevel() && !dynamic_cast<wxDialog*>(w)) threeD = w;
    }
    ASSERT_NE(threeD, nullptr);
    EXPECT_EQ(frame->GetChildren().GetCount(), children + 1);

    // Exit takes the 3D window along and leaves the editor open.
    click(ID_EXITBUTTON);
    // Exit closes the frame, destroys its 3D child window and leaves the separate editor window as
    // it is.
    EXPECT_FALSE(frameAlive());
    EXPECT_FALSE(isTopLevel(threeD));
    EXPECT_TRUE(anyTitleContains(newWindowTitles(), dir / "caves/Blue/daten.txt"));
}

// A fresh frame for each of the three ways; with an empty script, any question box would fail the
// test.
TEST_F(MainWindowTest, ExitButtonExitMenuAndCloseBoxEndTheWindowWithoutAQuestion) {
    for (int how = 0; how < 3; ++how) {
        open();
        DialogScript script;  // no question may come
        if (how == 0) click(ID_EXITBUTTON);
        if (how == 1) menu(ID_MNU_EXIT);
        if (how == 2) {
            // A vetoable close, as from the close box; flushEvents then runs the idle handling
            // that carries out the destroy.
            frame->Close(false);
            flushEvents();
        }
        EXPECT_FALSE(frameAlive()) << how;
    }
}

// A name of three blanks is neither trimmed nor refused: the folder "hoehlen/   " is made inside
// the existing hoehlen, and no caves-hoehlen is created.
TEST_F(MainWindowTest, NewCaveWithBlanksInTheNameOpensItsSheetAndRepointsTheChoosers) {
    makeDir("hoehlen");
    open();
    {
        DialogScript script;
        script.text("   ");
        click(ID_NEWBUTTON);
        ASSERT_EQ(script.seen().size(), 1u);
        EXPECT_EQ(script.seen()[0].title, "Neue Hoehle");
        EXPECT_EQ(script.seen()[0].message, "Bitte den Namen der neuen Hoehle eingeben:");
    }
    const std::string cave = dir / "hoehlen/   ";
    struct stat st;
    ASSERT_EQ(::stat(cave.c_str(), &st), 0);
    EXPECT_TRUE(S_ISDIR(st.st_mode));
    EXPECT_NE(::stat((dir / "caves-hoehlen").c_str(), &st), 0);
    EXPECT_TRUE(anyTitleContains(newWindowTitles(), cave + "/daten.txt"));
    // All three places point at the new cave folder itself, with no entry selected in it.
    for (const ChooserPlace* place :
         {&frame->caveDirPlace, &frame->rspFilePlace, &frame->thconfigFilePlace}) {
        EXPECT_EQ(place->path(), cave);
        EXPECT_FALSE(place->selectsPath());
    }
}

// With no cave folder present, the new cave goes into a newly made caves-hoehlen, and the name's
// UTF-8 bytes are kept.
TEST_F(MainWindowTest, NewCaveWithoutCaveFolderMakesCavesHoehlen) {
    open(1);
    {
        DialogScript script;
        script.text(wxString::FromUTF8("Gro\xc3\x9f" "e H\xc3\xb6hle"));
        click(ID_NEWBUTTON);
        ASSERT_EQ(script.seen().size(), 1u);
        EXPECT_EQ(script.seen()[0].title, "New Cave");
        EXPECT_EQ(script.seen()[0].message, "Please type Name of new Cave:");
    }
    struct stat st;
    EXPECT_EQ(::stat((dir / "caves-hoehlen/Gro\xc3\x9f" "e H\xc3\xb6hle").c_str(), &st), 0);
    EXPECT_EQ(frame->caveDirPlace.path(), dir / "caves-hoehlen/Gro\xc3\x9f" "e H\xc3\xb6hle");
}

// Three New clicks: cancelled, empty name, existing name. Only the existing name brings a box, and
// that box names the folder; sheet and cave place stay as they were.
TEST_F(MainWindowTest, NewCaveCancelledEmptyOrExistingChangesNothing) {
    makeDir("caves");
    makeDir("caves/Blue");
    writeFile(dir / "caves/Blue/daten.txt", "1 2 3 4 5\n");
    open();
    // Taken before the clicks, so that any repointing would show.
    const std::string start = frame->caveDirPlace.path();
    {
        DialogScript script;
        // Four steps for three clicks: the third text step is followed by the box about the
        // existing cave.
        script.text("ignored", wxID_CANCEL).text("").text("Blue").message();
        click(ID_NEWBUTTON);
        click(ID_NEWBUTTON);
        click(ID_NEWBUTTON);
        ASSERT_EQ(script.seen().size(), 4u);
        EXPECT_EQ(script.seen()[3].title, "Message");
        EXPECT_NE(script.seen()[3].message.find(dir / "caves/Blue"), std::string::npos);
    }
    EXPECT_TRUE(newWindowTitles().empty());
    EXPECT_EQ(frame->caveDirPlace.path(), start);
    EXPECT_EQ(readFile(dir / "caves/Blue/daten.txt"), "1 2 3 4 5\n");
}

// Each parameter holds the event type, the button or menu id, and the flag the choice stands for.
class LanguageSwitch : public MainWindowTest,
                       public ::testing::WithParamInterface<std::tuple<wxEventType, int, int>> {};

TEST_P(LanguageSwitch, StoresTheFlagRestartsAndClosesTheWindow) {
    const auto [type, id, flag] = GetParam();
    // The restart program: it is run with no arguments, which the record shows as "0".
    writeRecordingStub(dir / "speolineLINUX", dir / "restarted");
    // Choosing the language in use runs the same steps.
    writeFile(dir / "programme/sprache.txt", flag == 1 ? "1\n" : "0\n");
    open(flag);
    DialogScript script;
    if (type == wxEVT_BUTTON) {
        click(id);
    } else {
        menu(id);
    }
    EXPECT_EQ(readFile(dir / "programme/sprache.txt"), flag == 1 ? "1\n" : "0\n");
    EXPECT_EQ(waitForFile(dir / "restarted"), "0\n");
    EXPECT_FALSE(frameAlive());
    // The global language flag is switched to the chosen one as well.
    EXPECT_EQ(sprache, flag);
}

INSTANTIATE_TEST_SUITE_P(
    FlagsAndMenu, LanguageSwitch,
    ::testing::Values(std::make_tuple(wxEVT_BUTTON, int(ID_ENGLISHFLAG), 1),
                      std::make_tuple(wxEVT_MENU, int(ID_MNU_ENGLISH), 1),
                      std::make_tuple(wxEVT_BUTTON, int(ID_GERMANFLAG), 0),
                      std::make_tuple(wxEVT_MENU, int(ID_MNU_DEUTSCH), 0)));

TEST_F(MainWindowTest, OtherLanguageSwitchFromGermanWritesOne) {
    writeRecordingStub(dir / "speolineLINUX", dir / "restarted");
    open(0);
    DialogScript script;
    click(ID_ENGLISHFLAG);
    EXPECT_EQ(readFile(dir / "programme/sprache.txt"), "1\n");
    EXPECT_EQ(waitForFile(dir / "restarted"), "0\n");
    EXPECT_FALSE(frameAlive());
}

// Removing programme leaves no place for sprache.txt; the rmdir succeeding requires that directory
// to be empty.
TEST_F(MainWindowTest, ALanguageFileThatCanNotBeWrittenKeepsTheWindowAndItsLanguage) {
    writeRecordingStub(dir / "speolineLINUX", dir / "restarted");
    ASSERT_EQ(::rmdir((dir / "programme").c_str()), 0);
    open(0);
    {
        DialogScript script;
        script.message();
        menu(ID_MNU_ENGLISH);
        ASSERT_EQ(script.seen().size(), 1u);
        EXPECT_EQ(script.seen()[0].title, "Message");
    }
    EXPECT_TRUE(frameAlive());
    // The refused write leaves the German flag in place.
    EXPECT_EQ(sprache, 0);
}

// Flag 2 gets the German captions as flag 0 does, so any flag other than 1 shows German here.
TEST_F(MainWindowTest, HelpBoxesInTheLanguageOfTheFlag) {
    const struct {
        int flag;
        std::vector<const char*> captions;
    } cases[] = {
        {1, {"help on map", "help on area", "Help on Survey and New", "help on 3D", "Info speoline"}},
        {0, {"Hilfe zu Plan", "Hilfe zu Gebiet", "Hilfe zu Messblatt und Neu", "Hilfe zu 3D",
             "Info speoline"}},
        {2, {"Hilfe zu Plan", "Hilfe zu Gebiet", "Hilfe zu Messblatt und Neu", "Hilfe zu 3D",
             "Info speoline"}},
    };
    for (const auto& c : cases) {
        open(c.flag);
        DialogScript script;
        for (int id : {ID_MNU_HELPPLAN, ID_MNU_HELPAREA, ID_MNU_HELPSURVEY, ID_MNU_HELP3D,
                       ID_MNU_INFO}) {
            script.message();
            menu(id);
        }
        ASSERT_EQ(script.seen().size(), 5u);
        for (size_t i = 0; i < 5; ++i) {
            EXPECT_EQ(script.seen()[i].title, c.captions[i]);
            EXPECT_FALSE(script.seen()[i].message.empty()) << c.captions[i];
            EXPECT_TRUE(script.seen()[i].style & wxOK);
        }
        // The survey box names every cover-page key but the 7th.
        EXPECT_NE(script.seen()[2].message.find("Deckblattangabe9:"), std::string::npos);
        EXPECT_EQ(script.seen()[2].message.find("Deckblattangabe7:"), std::string::npos);
        // Destroyed and flushed, so that the next open starts without the old frame.
        frame->Destroy();
        flushEvents();
    }
}

TEST_F(MainWindowTest, HelpAndNewsPagesGoToTheBrowserAndAFailureIsReported) {
    const BrowserLauncher saved = launchBrowser;
    launchBrowser = recordingBrowser;
    recordedAddresses.clear();
    browserAnswer = true;
    open(1);
    menu(ID_MNU_HELP);
    menu(ID_MNU_NEWS);
    // Changing sprache between commands switches the page language without reopening the window.
    sprache = 0;
    menu(ID_MNU_HELP);
    ASSERT_EQ(recordedAddresses.size(), 3u);
    // Each address is programDir's local file under programme/x.trovadex; English pages end in
    // -en.
    EXPECT_EQ(recordedAddresses[0], "file:///" + programDir() + "programme/x.trovadex/hilfe-en.html");
    EXPECT_EQ(recordedAddresses[1], "file:///" + programDir() + "programme/x.trovadex/neues-en.html");
    EXPECT_EQ(recordedAddresses[2], "file:///" + programDir() + "programme/x.trovadex/hilfe.html");
    {
        // With the launcher reporting failure, each command brings one box in the language in
        // effect at that moment.
        browserAnswer = false;
        DialogScript script;
        script.message().message();
        menu(ID_MNU_NEWS);
        sprache = 1;
        menu(ID_MNU_HELP);
        ASSERT_EQ(script.seen().size(), 2u);
        EXPECT_EQ(script.seen()[0].title, "Message");
        EXPECT_EQ(script.seen()[0].message, "Leider kein Standardbrowser gefunden");
        EXPECT_EQ(script.seen()[1].message, "Sorry, could not open default browser");
    }
    EXPECT_TRUE(frameAlive());
    launchBrowser = saved;
}

// Sets an environment variable for the life of the object.
class ScopedEnv {
public:
    // Only the name pointer is kept, so the string must outlive the object; old_ stays empty when
    // the variable was unset.
    ScopedEnv(const char* name, const std::string& value) : name_(name) {
        if (const char* old = std::getenv(name)) old_ = old;
        ::setenv(name, value.c_str(), 1);
    }
    // A variable that was unset before is removed again instead of being left set to an empty
    // value.
    ~ScopedEnv() {
        if (old_) ::setenv(name_, old_->c_str(), 1);
        else ::unsetenv(name_);
    }

private:
    const char* name_;
    std::optional<std::string> old_;
};

// PATH names only an empty folder, so the toolkit's launcher finds nothing to run; exactly one
// box, the window's own, may result.
TEST_F(MainWindowTest, WhenNoBrowserStartsTheUserSeesOneMessage) {
    // The toolkit's own launcher: with no browser and no xdg-open to be found it fails.
    TempDir nothing;
    ScopedEnv path("PATH", nothing.path());
    open(1);
    DialogScript script;
    script.message();
    menu(ID_MNU_HELP);
    flushEvents();  // a box of the toolkit's own would come up here
    ASSERT_EQ(script.seen().size(), 1u);
    EXPECT_EQ(script.seen()[0].title, "Message");
    EXPECT_EQ(script.seen()[0].message, "Sorry, could not open default browser");
    EXPECT_TRUE(frameAlive());
}

// Debian's xdg-open where no browser is installed prints this and exits with 3 ("a required tool
// could not be found"); where the page opens it exits with 0. The stand-in records its process
// id and its arguments.
void writeOpener(const std::string& path, const std::string& record, int exitStatus) {
    // The record is written to a .tmp file and then moved into place, so waitForFile never reads
    // half of it. It holds the process id, the argument count, then each argument in brackets; a
    // nonzero status also prints the error line to stderr.
    writeFile(path, "#!/bin/sh\n{ echo \"$$\"; echo \"$#\"; printf '[%s]\\n' \"$@\"; } > '" +
                        record + ".tmp' && mv '" + record + ".tmp' '" + record + "'\n" +
                        (exitStatus == 0 ? std::string()
                                         : "echo \"xdg-open: no method available for opening "
                                           "'$1'\" >&2\n") +
                        "exit " + std::to_string(exitStatus) + "\n");
    ::chmod(path.c_str(), 0755);
}

// Gone and reaped: a zombie keeps its /proc entry.
bool reaped(long pid) {
    struct stat st;
    // A missing /proc entry means the process has ended and been reaped.
    return ::stat(("/proc/" + std::to_string(pid)).c_str(), &st) != 0;
}

// Status 3 or 4 brings a box in the flag's language, while 0 brings none; in every case the opener
// must be reaped rather than left as a zombie.
TEST_F(MainWindowTest, TheOpenersExitStatusDecidesWhetherTheUserIsTold) {
    const struct {
        int exitStatus;
        int flag;
        const char* message;  // nullptr: no message
    } cases[] = {
        {3, 1, "Sorry, could not open default browser"},
        {3, 0, "Leider kein Standardbrowser gefunden"},
        {4, 1, "Sorry, could not open default browser"},
        {0, 1, nullptr},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.exitStatus);
        TempDir bin;
        writeOpener(bin / "xdg-open", bin / "record", c.exitStatus);
        // Ahead of the real one; the rest of PATH for the stand-in's own tools.
        ScopedEnv path("PATH", bin.path() + ":/usr/bin:/bin");
        open(c.flag);
        DialogScript script;
        if (c.message) script.message();
        menu(ID_MNU_HELP);
        const std::string record = waitForFile(bin / "record");
        // Drops the pid line: exactly one argument, the help page address for this flag.
        EXPECT_EQ(record.substr(record.find('\n') + 1),
                  "1\n[" + helpPageAddress(helpPagePath(c.flag)) + "]\n");
        const long pid = std::atol(record.c_str());
        ASSERT_GT(pid, 0);
        // The opener is not waited for: its end is reported from the event loop.
        const size_t boxes = c.message ? 1 : 0;
        // Up to 1000 rounds of 10 ms, about ten seconds, until the opener is reaped and the
        // expected number of boxes has come.
        for (int i = 0; i < 1000 && !(reaped(pid) && script.seen().size() == boxes); ++i) {
            flushEvents();
            wxMilliSleep(10);
        }
        // One more flush, so that a late extra box would still be counted.
        flushEvents();
        EXPECT_TRUE(reaped(pid)) << "the opener is left behind as a zombie";
        ASSERT_EQ(script.seen().size(), boxes);
        if (c.message) {
            EXPECT_EQ(script.seen()[0].title, "Message");
            EXPECT_EQ(script.seen()[0].message, c.message);
        }
        EXPECT_TRUE(frameAlive());
        frame->Destroy();
        flushEvents();
    }
}

// A cancelled chooser in either Therion command brings a box; the English wording differs only in
// the capital C of the import.
TEST_F(MainWindowTest, TherionCommandsCancelledSayTheFileCanNotBeOpened) {
    const struct {
        int flag;
        const char* exportText;
        const char* importText;
    } cases[] = {
        {1, "can not open file", "Can not open file"},
        {0, "File kann nicht geoeffnet werden", "File kann nicht geoeffnet werden"},
    };
    for (const auto& c : cases) {
        open(c.flag);
        DialogScript script;
        script.dirCancel().message().fileCancel().message();
        menu(ID_MNU_THERIONEXPORT);
        menu(ID_MNU_THERIONIMPORT);
        ASSERT_EQ(script.seen().size(), 4u);
        EXPECT_EQ(script.seen()[1].title, "Message");
        EXPECT_EQ(script.seen()[1].message, c.exportText);
        EXPECT_EQ(script.seen()[3].title, "Message");
        EXPECT_EQ(script.seen()[3].message, c.importText);
        frame->Destroy();
        flushEvents();
    }
}
