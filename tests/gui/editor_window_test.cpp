// The survey sheet editor under the virtual display: opening, creating, saving and leaving a
// sheet, its menus, and the wiring of the column commands and the reference windows.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <iterator>
#include <optional>
#include <string>
#include <vector>

#include <sys/resource.h>
#include <sys/stat.h>

#include <wx/app.h>
#include <wx/menu.h>

#include "app/help_address.h"
#include "app/help_browser_wx.h"
#include "app/language.h"
#include "sheet/kommandos_wx.h"
#include "sheet/messblatt_wx.h"
#include "tests/gui/gui_support.h"
#include "tests/support/temp_files.h"

namespace {

// Lists the top-level windows of type T that are not queued for deletion. Destroy on a frame only
// schedules the deletion, so without this check a closed editor would still be counted until the
// next idle pass.
template <typename T>
std::vector<T*> windowsOf() {
    std::vector<T*> out;
    for (wxWindow* w : wxTopLevelWindows) {
        if (auto* t = dynamic_cast<T*>(w);
            t != nullptr && !wxTheApp->IsScheduledForDestruction(t)) {
            out.push_back(t);
        }
    }
    return out;
}

// Delivers the menu command synchronously through the frame's handler, as a click on the item
// would. Its effects, and any dialogs it raises through the active DialogScript, are therefore
// done by the next line.
void sendMenu(wxFrame* frame, int id) {
    wxCommandEvent ev(wxEVT_MENU, id);
    ev.SetEventObject(frame);
    frame->GetEventHandler()->ProcessEvent(ev);
}

// The text of the control as Latin-1 bytes (all loaded text is Latin-1).
std::string latin1Text(wxTextCtrl* t) {
    std::string out;
    // Each character code is narrowed to one byte, which equals its Latin-1 byte for codes up to
    // 0xFF.
    for (wxUniChar c : t->GetValue()) out += static_cast<char>(c.GetValue());
    return out;
}

// Every test starts German, without windows of its own, and leaves none behind.
class Editor : public testing::Test {
protected:
    // sprache is a global shared by every window, so it is reset here to stop one test's language
    // from leaking into the next.
    void SetUp() override { sprache = 0; }
    void TearDown() override {
        // Destroys every top-level window still alive, editors and reference windows alike. The
        // flush makes the deletions happen before the next test counts windows.
        for (wxTopLevelWindow* w : windowsOf<wxTopLevelWindow>()) w->Destroy();
        flushEvents();
        sprache = 0;
    }
    // Builds an editor for path with the given anlegen flag and flushes events. If no editor
    // window is left alive afterwards, nullptr is returned and the caller never touches the
    // pointer of a frame that may already be gone.
    MessblattFrame* open(const std::string& path, int anlegen) {
        auto* frame = new MessblattFrame(nullptr, wxString::FromUTF8(path), anlegen);
        flushEvents();
        const std::vector<MessblattFrame*> open = windowsOf<MessblattFrame>();
        return open.empty() ? nullptr : frame;
    }
    // daten.txt holding "a\n", open, with "b\n" typed at its end.
    MessblattFrame* openEdited() {
        writeFile(dir / "daten.txt", "a\n");
        MessblattFrame* frame = open(dir / "daten.txt", 0);
        if (frame != nullptr) {
            // MarkDirty follows the append so the control reports unsaved changes, and the Exit
            // and close paths then ask whether to save.
            frame->textfeld->AppendText("b\n");
            frame->textfeld->MarkDirty();
        }
        return frame;
    }
    // A fresh temporary directory for each test; daten.txt and the other fixtures are created
    // inside it.
    TempDir dir;
};

// Sets the locale variables for one test and puts them back.
class ScopedLocaleEnv {
public:
    // Saves LC_ALL, LC_CTYPE and LANG, then unsets all three. LANG alone is set when lang is
    // given; nullptr leaves all three unset.
    explicit ScopedLocaleEnv(const char* lang) {
        for (const char* name : kNames) {
            const char* v = std::getenv(name);
            saved_.push_back(v ? std::optional<std::string>(v) : std::nullopt);
            ::unsetenv(name);
        }
        if (lang != nullptr) ::setenv("LANG", lang, 1);
    }
    // Puts back each variable that had a value and unsets the others, so later tests see the
    // environment they started with.
    ~ScopedLocaleEnv() {
        for (size_t i = 0; i < 3; ++i) {
            if (saved_[i]) {
                ::setenv(kNames[i], saved_[i]->c_str(), 1);
            } else {
                ::unsetenv(kNames[i]);
            }
        }
    }

private:
    // The destructor indexes saved_ by these positions, so their order must stay the same as the
    // order of saving.
    static constexpr const char* kNames[3] = {"LC_ALL", "LC_CTYPE", "LANG"};
    std::vector<std::optional<std::string>> saved_;
};

// The English text the tests expect whenever a save fails: a read-only file, a directory in the
// sheet's place, or a file-size limit.
const char* kWriteProtectEnglish =
    "The volume is write protected!\n\nPlease remove write protection.\nOtherwise the content can "
    "be save by Copy&Paste.";

// The file has CR LF line ends and no final line end. The control shows LF only, adds no final
// line end, and shows the one high byte as a different Latin-1 code.
TEST_F(Editor, OpensASheetAndLeavesWithoutQuestionWhenUnchanged) {
    const std::string path = dir / "daten.txt";
    writeFile(path, "Name: M\x81hle\r\n\r\n1 2 3 4 5\r\nlast");
    MessblattFrame* frame = open(path, 0);
    ASSERT_NE(frame, nullptr);
    EXPECT_EQ(latin1Text(frame->textfeld), "Name: M\xFChle\n\n1 2 3 4 5\nlast");
    EXPECT_FALSE(frame->textfeld->IsModified());
    EXPECT_EQ(frame->GetTitle().utf8_string(), path);
    EXPECT_EQ(frame->GetSize(), wxSize(800, 600));
    EXPECT_EQ(frame->textfeld->GetFont().GetPointSize(), 10);
    EXPECT_TRUE(frame->textfeld->IsMultiLine());
    EXPECT_EQ(frame->filename, path);
    ASSERT_TRUE(frame->GetIcon().IsOk());
    EXPECT_EQ(frame->GetIcon().GetWidth(), 32);
    // 2003 is Exit. With unchanged text the window closes at once.
    sendMenu(frame, 2003);
    flushEvents();
    EXPECT_TRUE(windowsOf<MessblattFrame>().empty());
    // Nothing was saved, so the file keeps its bytes, CR LF included.
    EXPECT_EQ(readFile(path), "Name: M\x81hle\r\n\r\n1 2 3 4 5\r\nlast");
}

TEST_F(Editor, EmptySheetLoadsUnmodified) {
    writeFile(dir / "daten.txt", "");
    MessblattFrame* frame = open(dir / "daten.txt", 0);
    ASSERT_NE(frame, nullptr);
    EXPECT_TRUE(frame->textfeld->IsEmpty());
    EXPECT_FALSE(frame->textfeld->IsModified());
}

TEST_F(Editor, MenuLabelsAndIdsInBothLanguages) {
    struct Item {
        int id;
        const char* english;
        const char* german;
    };
    // Ids 2001 to 2006 are the File and Commands items, and 2014 to 2020 are the column commands;
    // every item is a plain entry with no help string.
    const Item items[] = {
        {2001, "&Save", "&Speichern"},
        {2002, "Save &and Exit", "Speichern &und Ende"},
        {2003, "&Exit", "&Ende"},
        {2004, "&Commands Overview",
         "&Kommandos \xC3\x9C"
         "bersicht"},
        {2005, "&Example", "&Beispiel"},
        {2006, "&Help", "&Hilfe"},
        {2014, "&Length - Inclination - Bearing (proper)",
         "&L\xC3\xA4nge - Neigung - Richtung (richtig)"},
        {2015, "&Length - Bearing - Inclination", "&L\xC3\xA4nge - Richtung - Neigung"},
        {2016, "&Inclination - Bearing -  Length", "&Neigung - Richtung - L\xC3\xA4nge"},
        {2017, "&Inclination - Length - Bearing", "&Neigung - L\xC3\xA4nge - Richtung"},
        {2018, "&Bearing - Inclination - Length", "&Richtung - Neigung - L\xC3\xA4nge"},
        {2019, "&Bearing - Length - Inclination", "&Richtung - L\xC3\xA4nge - Neigung"},
        {2020, "&Fill Column Nr.2", "&Spalte Nr.2 auff\xC3\xBCllen"},
    };
    const char* menusEnglish[] = {"&File", "&Commands", "&Switch Columns", "&Fill Column"};
    const char* menusGerman[] = {"&Datei", "&Kommandos", "&Spalten tauschen",
                                 "&Spalte auff\xC3\xBCllen"};
    writeFile(dir / "daten.txt", "x\n");
    // Flag 2 is neither English nor German and is expected to show the German labels, as flag 0
    // does.
    for (int flag : {1, 0, 2}) {
        SCOPED_TRACE(flag);
        sprache = flag;
        MessblattFrame* frame = open(dir / "daten.txt", 0);
        ASSERT_NE(frame, nullptr);
        wxMenuBar* bar = frame->GetMenuBar();
        ASSERT_EQ(bar->GetMenuCount(), 4u);
        for (size_t m = 0; m < 4; ++m) {
            EXPECT_EQ(bar->GetMenuLabel(m).utf8_string(),
                      flag == 1 ? menusEnglish[m] : menusGerman[m]);
        }
        for (const Item& item : items) {
            wxMenuItem* mi = bar->FindItem(item.id);
            ASSERT_NE(mi, nullptr) << item.id;
            EXPECT_EQ(mi->GetItemLabel().utf8_string(), flag == 1 ? item.english : item.german);
            EXPECT_EQ(mi->GetKind(), wxITEM_NORMAL);
            EXPECT_TRUE(mi->GetHelp().empty());
        }
        // No item may use the ids between the help item and the first column command.
        for (int unassigned = 2007; unassigned <= 2013; ++unassigned) {
            EXPECT_EQ(bar->FindItem(unassigned), nullptr);
        }
        // The separator after the proper order.
        wxMenu* switchMenu = bar->GetMenu(2);
        ASSERT_EQ(switchMenu->GetMenuItemCount(), 7u);
        EXPECT_TRUE(switchMenu->FindItemByPosition(1)->IsSeparator());
        // The frame is destroyed and the events flushed before the next round, so the live-window
        // check in open sees only the new frame.
        frame->Destroy();
        flushEvents();
    }
}

// anlegen 1 creates the sheet without asking, 0 asks first, and any other value neither asks nor
// creates. bytes is the size of the template, which differs by language.
struct CreateCase {
    const char* name;
    int sprache;
    int anlegen;
    int answer;    // 0: no question expected
    size_t bytes;  // 0: no file expected
};

// Joins the Editor fixture, with its directory and teardown, to a CreateCase parameter.
class EditorCreate : public Editor, public testing::WithParamInterface<CreateCase> {};

TEST_P(EditorCreate, MissingSheet) {
    const CreateCase& c = GetParam();
    sprache = c.sprache;
    const std::string path = dir / "daten.txt";
    DialogScript script;
    // The question is scripted only when one is expected; otherwise the empty script fails on any
    // dialog.
    if (c.answer != 0) script.message(c.answer);
    MessblattFrame* frame = open(path, c.anlegen);
    if (c.answer != 0) {
        ASSERT_EQ(script.seen().size(), 1u);
        EXPECT_EQ(script.seen()[0].title,
                  c.sprache == 1 ? "Create survey sheet?" : "Messblatt anlegen?");
        EXPECT_EQ(script.seen()[0].message, c.sprache == 1
                                                ? "Do you want to create a new survey sheet?"
                                                : "Soll ein neues Messblatt angelegt werden?");
        // Only the yes/no/cancel and information bits are compared, so other style bits may also
        // be set.
        EXPECT_EQ(script.seen()[0].style & (wxYES_NO | wxCANCEL | wxICON_INFORMATION),
                  wxYES_NO | wxCANCEL | wxICON_INFORMATION);
    }
    if (c.bytes == 0) {
        EXPECT_EQ(frame, nullptr);
        EXPECT_FALSE(std::filesystem::exists(path));
        return;
    }
    ASSERT_NE(frame, nullptr);
    const std::string written = readFile(path);
    EXPECT_EQ(written.size(), c.bytes);
    // The template is written with LF line ends only and starts with a Name: field.
    EXPECT_EQ(written.find('\r'), std::string::npos);
    EXPECT_EQ(written.compare(0, 6, "Name: "), 0);
    EXPECT_EQ(frame->textfeld->GetValue().utf8_string(), written)
        << "the window shows the template";
    EXPECT_FALSE(frame->textfeld->IsModified());
    sendMenu(frame, 2003);  // right after the template: no question
    flushEvents();
    EXPECT_TRUE(windowsOf<MessblattFrame>().empty());
}

// The English template is 324 bytes and the German one 327. No and Cancel both leave neither a
// file nor a window.
const CreateCase kCreateCases[] = {
    {"EnglishWithoutQuestion", 1, 1, 0, 324}, {"GermanWithoutQuestion", 0, 1, 0, 327},
    {"AskedYes", 1, 0, wxID_YES, 324},        {"AskedNo", 1, 0, wxID_NO, 0},
    {"AskedCancel", 0, 0, wxID_CANCEL, 0},    {"OtherFlagNeitherAsksNorCreates", 1, 2, 0, 0},
};

// The name of each case becomes the suffix of its test name.
INSTANTIATE_TEST_SUITE_P(Sheets, EditorCreate, testing::ValuesIn(kCreateCases),
                         [](const testing::TestParamInfo<CreateCase>& i) { return i.param.name; });

// Root may create files anywhere a mode bit forbids it; /proc takes no new file from anyone.
TEST_F(Editor, WriteProtectedDirectoryShowsCreationFailure) {
    sprache = 1;
    DialogScript script;
    script.message();
    // anlegen 1 skips the question, so the failure message is the only dialog, and open then
    // yields nullptr.
    EXPECT_EQ(open("/proc/speoline-editor-test/daten.txt", 1), nullptr);
    ASSERT_EQ(script.seen().size(), 1u);
    EXPECT_EQ(script.seen()[0].title, "Message");
    EXPECT_EQ(script.seen()[0].message,
              "A new survey sheet can not be created\nbecause the directory is write protected.");
}

// /sys files without a write handler refuse writing even to root: a real read-only sheet.
TEST_F(Editor, ReadOnlySheetLoadsButEverySaveFails) {
    const char* sysFile = "/sys/devices/system/cpu/online";
    // If the file can be opened for update, the test would prove nothing here and is skipped.
    if (FILE* probe = std::fopen(sysFile, "rb+")) {
        std::fclose(probe);
        GTEST_SKIP() << sysFile << " is writable here";
    }
    sprache = 1;
    // The dialogs come in this order: the notice on open, Exit's question answered yes, the failed
    // save, and then the close box's question answered no, which lets the window go.
    DialogScript script;
    script.message();          // the read-only notice
    script.message(wxID_YES);  // save changes?
    script.message();          // write protected
    script.message(wxID_NO);   // save changes? no: leave
    MessblattFrame* frame = open(sysFile, 0);
    ASSERT_NE(frame, nullptr);
    ASSERT_GE(script.seen().size(), 1u);
    EXPECT_EQ(
        script.seen()[0].message,
        "ATTENTION!\n\nThe survey data are write protected.\n\nAny changes can not be saved.");
    EXPECT_FALSE(frame->textfeld->IsEmpty());
    // A read-only sheet still loads into an editable control; only saving it is refused.
    EXPECT_TRUE(frame->textfeld->IsEditable());
    frame->textfeld->AppendText("edit");
    frame->textfeld->MarkDirty();
    sendMenu(frame, 2003);
    flushEvents();
    // After the failed save the window stays, and the text keeps both the typed edit and its
    // modified flag.
    ASSERT_EQ(windowsOf<MessblattFrame>().size(), 1u);
    EXPECT_TRUE(frame->textfeld->IsModified());
    EXPECT_TRUE(frame->textfeld->GetValue().EndsWith("edit"));
    ASSERT_EQ(script.seen().size(), 3u);
    EXPECT_EQ(script.seen()[1].message, "Save changes before exiting?");
    EXPECT_EQ(script.seen()[1].title, "Save changes?");
    EXPECT_EQ(script.seen()[2].message, kWriteProtectEnglish);
    frame->Close();  // the close box asks the same question
    flushEvents();
    EXPECT_TRUE(windowsOf<MessblattFrame>().empty());
}

TEST_F(Editor, ExitWithChangesCancelKeepsNoLeavesFileAlone) {
    const std::string path = dir / "daten.txt";
    MessblattFrame* frame = openEdited();
    ASSERT_NE(frame, nullptr);
    {
        DialogScript script;
        // Exit and the close box each get Cancel. Each asks the German question once, and the
        // window stays open.
        script.message(wxID_CANCEL).message(wxID_CANCEL);
        sendMenu(frame, 2003);
        frame->Close();  // the close box: same question, never vetoed, nothing passed on
        flushEvents();
        EXPECT_EQ(script.seen().size(), 2u);
        EXPECT_EQ(script.seen()[0].title, "Aenderungen speichern?");
        EXPECT_EQ(script.seen()[0].message, "Aenderungen vor dem Beenden speichern?");
    }
    ASSERT_EQ(windowsOf<MessblattFrame>().size(), 1u);
    EXPECT_EQ(frame->textfeld->GetValue(), "a\nb\n");
    EXPECT_TRUE(frame->textfeld->IsModified());
    DialogScript script;
    // No closes the window without saving, so the file keeps its one original line.
    script.message(wxID_NO);
    sendMenu(frame, 2003);
    flushEvents();
    EXPECT_TRUE(windowsOf<MessblattFrame>().empty());
    EXPECT_EQ(readFile(path), "a\n");
}

// The close box with Yes saves the typed line, then closes.
TEST_F(Editor, ExitYesSavesAndCloses) {
    const std::string path = dir / "daten.txt";
    MessblattFrame* frame = openEdited();
    ASSERT_NE(frame, nullptr);
    DialogScript script;
    script.message(wxID_YES);
    frame->Close();
    flushEvents();
    EXPECT_TRUE(windowsOf<MessblattFrame>().empty());
    EXPECT_EQ(readFile(path), "a\nb\n");
}

struct SaveCase {
    const char* lang;
    std::string bytes;
};

// The sheet is read with CR LF line ends and saved with LF. Under C.UTF-8 the two characters are
// written as multi-byte UTF-8. Under C, and with no locale variables at all, each is written as
// one byte.
TEST_F(Editor, SaveWritesTheLocaleCharsetWithLineFeeds) {
    const SaveCase cases[] = {
        {"C.UTF-8", "M\xC3\xBChle \xC3\x9F\n\n1 2 3 4 5\nlast"},
        {"C", "M\xFChle \xDF\n\n1 2 3 4 5\nlast"},
        {nullptr, "M\xFChle \xDF\n\n1 2 3 4 5\nlast"},
    };
    for (const SaveCase& c : cases) {
        SCOPED_TRACE(c.lang ? c.lang : "unset");
        ScopedLocaleEnv env(c.lang);
        const std::string path = dir / "daten.txt";
        // Every round rewrites the same source file, so each locale starts from identical bytes.
        writeFile(path, "M\x81hle \xE1\r\n\r\n1 2 3 4 5\r\nlast");
        MessblattFrame* frame = open(path, 0);
        ASSERT_NE(frame, nullptr);
        // MarkDirty gives Save something to do. Save keeps the window open and clears the flag.
        frame->textfeld->MarkDirty();
        sendMenu(frame, 2001);
        EXPECT_EQ(readFile(path), c.bytes);
        EXPECT_FALSE(frame->textfeld->IsModified());
        EXPECT_EQ(windowsOf<MessblattFrame>().size(), 1u);
        // With nothing changed since the save, save-and-exit closes the window and the file stays
        // as the save left it.
        sendMenu(frame, 2002);  // save and exit
        flushEvents();
        EXPECT_TRUE(windowsOf<MessblattFrame>().empty());
        EXPECT_EQ(readFile(path), c.bytes);
    }
}

// Czech, Polish, Hungarian and typographic letters, and one beyond the 16-bit range.
const char kBeyondLatin1Sheet[] =
    "Name: Jeskyn\xC4\x9B \xE2\x80\x9EKo\xC5\x84sk\xC4\x85\xE2\x80\x9C\n"
    "Zeichner: Gy\xC5\x91z\xC5\x91 \xE2\x80\x93 Franti\xC5\xA1" "ek\n"
    "\n"
    "1\t2\t3.33\t-44\t55\t\xC5\x82\xC4\x85ka, 5 \xE2\x82\xAC, it\xE2\x80\x99s 12\xC2\xB0 "
    "\xF0\x9F\xA6\x87\n";

// Under a UTF-8 locale, a UTF-8 sheet that even holds a character beyond 16 bits loads and saves
// unchanged.
TEST_F(Editor, Utf8SheetComesBackFromOpenAndSaveByteForByte) {
    ScopedLocaleEnv env("de_DE.UTF-8");
    const std::string path = dir / "daten.txt";
    writeFile(path, kBeyondLatin1Sheet);
    MessblattFrame* frame = open(path, 0);
    ASSERT_NE(frame, nullptr);
    EXPECT_EQ(frame->textfeld->GetValue().utf8_string(), kBeyondLatin1Sheet);
    sendMenu(frame, 2001);
    EXPECT_EQ(readFile(path), kBeyondLatin1Sheet);
}

TEST_F(Editor, Latin1SaveWritesWhatLatin1HoldsAndSaysWhatItCanNot) {
    // Under a Latin-1 locale, saving text with characters Latin-1 lacks shows one message. It
    // gives how many there are, and the first one with its line.
    ScopedLocaleEnv env("de_DE.ISO-8859-1");
    sprache = 1;
    const std::string path = dir / "daten.txt";
    writeFile(path, "M\xC3\xBChle\n1 2 3 4 5 Ko\xC5\x84sk\xC4\x85\nlast");
    MessblattFrame* frame = open(path, 0);
    ASSERT_NE(frame, nullptr);
    {
        DialogScript script;
        script.message();
        sendMenu(frame, 2001);
        ASSERT_EQ(script.seen().size(), 1u);
        EXPECT_EQ(script.seen()[0].title, "Message");
        EXPECT_NE(script.seen()[0].message.find(
                      "can not hold 2 of its characters (the first: \"\xC5\x84\" in line 2)"),
                  std::string::npos);
    }
    // The first line is written in Latin-1, while the characters Latin-1 lacks keep their UTF-8
    // bytes; the flag is still cleared.
    EXPECT_EQ(readFile(path), "M\xFChle\n1 2 3 4 5 Ko\xC5\x84sk\xC4\x85\nlast");
    EXPECT_FALSE(frame->textfeld->IsModified());
    frame->Destroy();
    flushEvents();
    // Reopened, the mixed file reads back as the same text, so the Latin-1 byte and the UTF-8
    // sequences each become their characters again.
    frame = open(path, 0);
    ASSERT_NE(frame, nullptr);
    EXPECT_EQ(frame->textfeld->GetValue().utf8_string(),
              "M\xC3\xBChle\n1 2 3 4 5 Ko\xC5\x84sk\xC4\x85\nlast");
    DialogScript script;  // Latin-1 alone: nothing to say
    // ChangeValue leaves the modified flag off, yet Save still writes the file.
    frame->textfeld->ChangeValue(wxString::FromUTF8("M\xC3\xBChle"));
    sendMenu(frame, 2001);
    EXPECT_EQ(readFile(path), "M\xFChle");
}

// Byte 999 of the long line falls inside a character; the short line's ö must stay an ö.
TEST_F(Editor, RewritesKeepLongLinesWholeAndEveryLetterAsItWas) {
    // Each of the 600 characters takes two bytes, so both long lines exceed 1000 bytes.
    std::string czech;
    for (int i = 0; i < 600; ++i) czech += "\xC4\x9B";
    const std::string before = "H\xC3\xB6hle 1 2 3 4\nA B 1 3 2 " + czech + "\nC 1 2 3 " + czech;
    writeFile(dir / "daten.txt", "");
    MessblattFrame* frame = open(dir / "daten.txt", 0);
    ASSERT_NE(frame, nullptr);
    frame->textfeld->ChangeValue(wxString::FromUTF8(before));
    // 2015 rewrites the first two lines with tabs and swaps two of their columns: 3 4 becomes 4 3,
    // and 3 2 becomes 2 3. The long tail is carried whole, and the third line only gains a final
    // line end.
    sendMenu(frame, 2015);
    EXPECT_EQ(frame->textfeld->GetValue().utf8_string(),
              "H\xC3\xB6hle\t1\t2\t4\t3\t\nA\tB\t1\t2\t3\t" + czech + "\nC 1 2 3 " + czech + "\n");
    frame->textfeld->ChangeValue(wxString::FromUTF8(before));
    DialogScript script;
    script.text("x");
    // Only the third line gets column 2 filled, as the prefix x plus the running count 1.
    sendMenu(frame, 2020);
    EXPECT_EQ(frame->textfeld->GetValue().utf8_string(),
              "H\xC3\xB6hle 1 2 3 4\nA B 1 3 2 " + czech + "\nC\tx1\t1\t2\t3\t" + czech + "\n");
}

// Nothing here is a sheet: each is refused at once with a message, and left as it was.
TEST_F(Editor, WhatIsNoSheetIsRefusedWithAMessage) {
    sprache = 1;
    std::filesystem::create_directory(dir / "folder");
    ASSERT_EQ(mkfifo((dir / "fifo").c_str(), 0644), 0);
    writeFile(dir / "huge", "");
    // 64 MiB plus one byte is one past the stated limit; the size is set without writing content.
    std::filesystem::resize_file(dir / "huge", (64 << 20) + 1);
    const struct {
        std::string path;
        const char* says;
    } cases[] = {
        {dir / "folder", "is not a survey sheet but a directory, a device or a pipe"},
        {dir / "fifo", "is not a survey sheet but a directory, a device or a pipe"},
        {"/dev/zero", "is not a survey sheet but a directory, a device or a pipe"},
        {dir / "huge", "is 67108865 bytes long, more than a survey sheet can be (64 MB)"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.path);
        DialogScript script;
        script.message();
        // Each path is tried with anlegen 0 and 1. Both are refused with the same message, so the
        // create flag changes nothing.
        for (int anlegen : {0, 1}) {
            if (anlegen == 1) script.message();
            EXPECT_EQ(open(c.path, anlegen), nullptr);
        }
        ASSERT_EQ(script.seen().size(), 2u);
        EXPECT_EQ(script.seen()[0].title, "Message");
        // The message is the path, a line end, the reason, then ": it is not opened." For the huge
        // file the size is 64 × 1048576 + 1 = 67108865.
        EXPECT_EQ(script.seen()[0].message, c.path + "\n" + c.says + ": it is not opened.");
    }
    // The refusals leave every path as it was.
    EXPECT_TRUE(std::filesystem::is_directory(dir / "folder"));
    EXPECT_TRUE(std::filesystem::is_fifo(dir / "fifo"));
    EXPECT_EQ(std::filesystem::file_size(dir / "huge"), (64u << 20) + 1);
}

TEST_F(Editor, FailedSaveKeepsTextFlagAndWindow) {
    sprache = 1;
    const std::string path = dir / "daten.txt";
    MessblattFrame* frame = openEdited();
    ASSERT_NE(frame, nullptr);
    // The sheet turns into a directory: no process may write it, root included.
    std::filesystem::remove(path);
    // A directory in the sheet's place makes every save fail.
    std::filesystem::create_directory(path);
    {
        DialogScript script;
        // Save and save-and-exit fail one after the other, each with the same message.
        script.message().message();
        sendMenu(frame, 2001);
        sendMenu(frame, 2002);
        flushEvents();
        ASSERT_EQ(script.seen().size(), 2u);
        EXPECT_EQ(script.seen()[0].message, kWriteProtectEnglish);
        EXPECT_EQ(script.seen()[1].message, kWriteProtectEnglish);
    }
    ASSERT_EQ(windowsOf<MessblattFrame>().size(), 1u);
    EXPECT_EQ(frame->textfeld->GetValue(), "a\nb\n");
    EXPECT_TRUE(frame->textfeld->IsModified());
    // Writable again: the same window saves.
    std::filesystem::remove(path);
    sendMenu(frame, 2002);
    flushEvents();
    EXPECT_TRUE(windowsOf<MessblattFrame>().empty());
    EXPECT_EQ(readFile(path), "a\nb\n");
}

// Under a file-size limit (ulimit -f) the save of a larger sheet fails as on a full disk: the
// program goes on, with the write-protect message, the text, its flag and the window.
TEST_F(Editor, ASaveBeyondTheFileSizeLimitFailsAndKeepsEverything) {
    sprache = 1;
    MessblattFrame* frame = openEdited();
    ASSERT_NE(frame, nullptr);
    wxString typed;
    // 5000 lines take the text past 100 KiB, far beyond the 64 KiB limit set below.
    for (int i = 0; i < 5000; ++i) typed << i << "\t" << i + 1 << "\t3.33\t-44\t55\n";
    ASSERT_GT(typed.size(), 100u * 1024);
    frame->textfeld->AppendText(typed);
    {
        DialogScript script;
        script.message();
        rlimit saved{};
        ::getrlimit(RLIMIT_FSIZE, &saved);
        rlimit limit = saved;
        limit.rlim_cur = 64 * 1024;
        ASSERT_EQ(::setrlimit(RLIMIT_FSIZE, &limit), 0);
        // The write fails at the limit. The file-size signal is caught by catchFileSizeLimitSignal
        // in the test main, so the process carries on.
        sendMenu(frame, 2001);
        flushEvents();
        ::setrlimit(RLIMIT_FSIZE, &saved);
        ASSERT_EQ(script.seen().size(), 1u);
        EXPECT_EQ(script.seen()[0].message, kWriteProtectEnglish);
    }
    ASSERT_EQ(windowsOf<MessblattFrame>().size(), 1u);
    EXPECT_EQ(frame->textfeld->GetValue(), "a\nb\n" + typed);
    EXPECT_TRUE(frame->textfeld->IsModified());
    // The file still holds its old content and the directory holds nothing else, so the failed
    // save leaves no other file behind.
    EXPECT_EQ(readFile(dir / "daten.txt"), "a\n");
    EXPECT_EQ(std::distance(std::filesystem::directory_iterator(dir.path()),
                            std::filesystem::directory_iterator()),
              1);
}

// Commands Overview opens twice and Example once. Each is a top-level window with no parent, so
// closing the editor leaves all three open.
TEST_F(Editor, ReferenceWindowsOpenBesideAndOutliveTheEditor) {
    sprache = 1;
    writeFile(dir / "daten.txt", "x\n");
    MessblattFrame* frame = open(dir / "daten.txt", 0);
    ASSERT_NE(frame, nullptr);
    sendMenu(frame, 2004);
    sendMenu(frame, 2004);
    sendMenu(frame, 2005);
    flushEvents();
    std::vector<KommandosFrame*> refs = windowsOf<KommandosFrame>();
    ASSERT_EQ(refs.size(), 3u);
    std::vector<std::string> titles;
    for (KommandosFrame* k : refs) titles.push_back(k->GetTitle().utf8_string());
    std::sort(titles.begin(), titles.end());
    EXPECT_EQ(titles,
              (std::vector<std::string>{"Commands Overview", "Commands Overview", "Example"}));
    for (KommandosFrame* k : refs) EXPECT_EQ(k->GetParent(), nullptr);
    sendMenu(frame, 2003);
    flushEvents();
    EXPECT_TRUE(windowsOf<MessblattFrame>().empty());
    EXPECT_EQ(windowsOf<KommandosFrame>().size(), 3u);
}

struct SwitchCommand {
    int id;
    const char* before;
    const char* after;
};

TEST_F(Editor, ColumnCommandsRewriteTheText) {
    // Each command reads the three measurement columns in its own order and writes them in the
    // proper order. For example, 2016 turns -44 55 3.33 into 3.33 -44 55. The fields come out
    // tab-separated with a trailing tab and a final line end.
    const SwitchCommand commands[] = {
        {2014, "Altitude: 2000\n1 2 3.33 -44 55 #c", "Altitude: 2000\n1\t2\t3.33\t-44\t55\t#c\n"},
        {2015, "1 2 3.33 55 -44", "1\t2\t3.33\t-44\t55\t\n"},
        {2016, "1 2 -44 55 3.33", "1\t2\t3.33\t-44\t55\t\n"},
        {2017, "1 2 -44 3.33 55", "1\t2\t3.33\t-44\t55\t\n"},
        {2018, "1 2 55 -44 3.33", "1\t2\t3.33\t-44\t55\t\n"},
        {2019, "1 2 55 3.33 -44", "1\t2\t3.33\t-44\t55\t\n"},
    };
    writeFile(dir / "daten.txt", "");
    MessblattFrame* frame = open(dir / "daten.txt", 0);
    ASSERT_NE(frame, nullptr);
    for (const SwitchCommand& c : commands) {
        SCOPED_TRACE(c.id);
        frame->textfeld->ChangeValue(c.before);
        // DiscardEdits clears the flag, so the check after the command sees only what the command
        // itself set.
        frame->textfeld->DiscardEdits();
        sendMenu(frame, c.id);
        EXPECT_EQ(frame->textfeld->GetValue(), c.after);
        EXPECT_TRUE(frame->textfeld->IsModified());
        // The command leaves the caret at the end of the text.
        EXPECT_EQ(frame->textfeld->GetInsertionPoint(), frame->textfeld->GetLastPosition());
    }
    // Unchanged lines still count as a change; an empty text stays as it is.
    frame->textfeld->ChangeValue("Name: x\n");
    frame->textfeld->DiscardEdits();
    sendMenu(frame, 2015);
    EXPECT_EQ(frame->textfeld->GetValue(), "Name: x\n");
    EXPECT_TRUE(frame->textfeld->IsModified());
    frame->textfeld->Clear();
    frame->textfeld->DiscardEdits();
    sendMenu(frame, 2015);
    EXPECT_TRUE(frame->textfeld->IsEmpty());
    // An empty text is not flagged as changed.
    EXPECT_FALSE(frame->textfeld->IsModified());
}

TEST_F(Editor, LettersBeyondLatin1SurviveARewrite) {
    writeFile(dir / "daten.txt", "");
    MessblattFrame* frame = open(dir / "daten.txt", 0);
    ASSERT_NE(frame, nullptr);
    // On the first line, 4 5 becomes 5 4 and the trailing character beyond Latin-1 is kept. The
    // line with # stays as it was, apart from a final line end.
    frame->textfeld->ChangeValue(
        wxString::FromUTF8("H\xC3\xB6hle 2 3 4 5 \xE2\x82\xAC\nA 1 2 3 # \xE2\x82\xAC"));
    sendMenu(frame, 2015);
    EXPECT_EQ(frame->textfeld->GetValue().utf8_string(),
              "H\xC3\xB6hle\t2\t3\t5\t4\t\xE2\x82\xAC\nA 1 2 3 # \xE2\x82\xAC\n");
}

TEST_F(Editor, FillAsksForThePrefix) {
    struct FillRun {
        int sprache;
        wxString answer;
        int button;
        const char* title;
        const char* prompt;
        const char* after;
    };
    // Lines with one name and three numbers get the prefix plus a running count in column 2: p1,
    // then p2. A1 A2 already has its second column and stays. Cancel inserts the count alone.
    const FillRun runs[] = {
        {1, "p", wxID_OK, "Prefix", "Please input unique prefix ",
         "A1\tp1\t10\t-5\t270\t\nA1 A2 1 2 3\nB\tp2\t1\t2\t3\t\n"},
        {0, wxString::FromUTF8("\xC3\xBC"), wxID_OK,
         "Pr\xC3\xA4"
         "fix",
         "Bitte eindeutiges Pr\xC3\xA4"
         "fix eingeben",
         "A1\t\xC3\xBC"
         "1\t10\t-5\t270\t\nA1 A2 1 2 3\nB\t\xC3\xBC"
         "2\t1\t2\t3\t\n"},
        {1, "ignored", wxID_CANCEL, "Prefix", "Please input unique prefix ",
         "A1\t1\t10\t-5\t270\t\nA1 A2 1 2 3\nB\t2\t1\t2\t3\t\n"},
    };
    writeFile(dir / "daten.txt", "");
    for (const FillRun& r : runs) {
        SCOPED_TRACE(r.after);
        sprache = r.sprache;
        MessblattFrame* frame = open(dir / "daten.txt", 0);
        ASSERT_NE(frame, nullptr);
        frame->textfeld->ChangeValue("A1 10 -5 270\nA1 A2 1 2 3\nB 1 2 3");
        DialogScript script;
        // Puts the answer into the text field, then closes the dialog with the given button.
        script.text(r.answer, r.button);
        sendMenu(frame, 2020);
        ASSERT_EQ(script.seen().size(), 1u);
        EXPECT_EQ(script.seen()[0].title, r.title);
        EXPECT_NE(script.seen()[0].message.find(r.prompt), std::string::npos);
        EXPECT_EQ(frame->textfeld->GetValue().utf8_string(), r.after);
        EXPECT_TRUE(frame->textfeld->IsModified());
        frame->Destroy();
        flushEvents();
    }
}

// browsed records each address the help command hands to the launcher, and browserStarts sets what
// the launcher returns; false stands for no browser found.
std::vector<std::string> browsed;
bool browserStarts = true;
bool recordBrowser(const wxString& address) {
    browsed.push_back(address.utf8_string());
    return browserStarts;
}

TEST_F(Editor, HelpOpensTheMainWindowsPageOrSaysWhy) {
    // launchBrowser is a global hook. The recorder replaces it, and the old one is put back at the
    // end.
    const BrowserLauncher saved = launchBrowser;
    launchBrowser = recordBrowser;
    browsed.clear();
    writeFile(dir / "daten.txt", "x\n");
    MessblattFrame* frame = open(dir / "daten.txt", 0);
    ASSERT_NE(frame, nullptr);
    for (int flag : {1, 0}) {
        sprache = flag;
        // In the English round the launch succeeds and no dialog comes. In the German round it
        // fails and the German message is expected.
        browserStarts = flag == 1;
        DialogScript script;
        if (!browserStarts) script.message();
        sendMenu(frame, 2006);
        // Both rounds call the launcher, so the list grows to one and then two.
        ASSERT_EQ(browsed.size(), flag == 1 ? 1u : 2u);
        EXPECT_EQ(browsed.back(), helpPageAddress(helpPagePath(flag)));
        if (!browserStarts) {
            ASSERT_EQ(script.seen().size(), 1u);
            EXPECT_EQ(script.seen()[0].title, "Message");
            EXPECT_EQ(script.seen()[0].message, "Leider kein Standardbrowser gefunden");
        }
    }
    // The first, English round opened the English help page.
    EXPECT_NE(browsed.front().find("programme/x.trovadex/hilfe-en.html"), std::string::npos);
    // A failed launch leaves the editor open.
    EXPECT_EQ(windowsOf<MessblattFrame>().size(), 1u);
    launchBrowser = saved;
}

}  // namespace
