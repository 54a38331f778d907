// The reference windows under the virtual display: texts, colours, read-only control, Exit.
#include <gtest/gtest.h>

#include <wx/app.h>
#include <wx/menu.h>

#include "app/language.h"
#include "sheet/kommandos_wx.h"
#include "tests/gui/gui_support.h"

namespace {

// One row per language flag and reference kind: the expected background colour, the number of line
// ends in the text, and the File menu and Exit labels for that language.
struct ReferenceCase {
    int sprache;
    int beispiel;
    wxColour colour;
    int lines;  // lines of the text; the control counts the empty one after the last line end
    const char* exitLabel;
    const char* fileLabel;
};

TEST(ReferenceWindow, TextColourFontAndStart) {
    // Flag 1 gives English labels and flag 0 German ones. Flag 2 falls back to the German labels
    // and leaves the text empty, so it expects 0 line ends and skips the '#' check. Kind 0 and
    // kind 1 differ in background colour and text length.
    const ReferenceCase cases[] = {
        {1, 0, wxColour(155, 255, 150), 27, "&Exit", "&File"},
        {0, 0, wxColour(155, 255, 150), 27, "&Ende", "&Datei"},
        {1, 1, wxColour(255, 255, 150), 31, "&Exit", "&File"},
        {0, 1, wxColour(255, 255, 150), 31, "&Ende", "&Datei"},
        {2, 0, wxColour(155, 255, 150), 0, "&Ende", "&Datei"},
        {2, 1, wxColour(255, 255, 150), 0, "&Ende", "&Datei"},
    };
    for (const ReferenceCase& c : cases) {
        SCOPED_TRACE(testing::Message() << "sprache " << c.sprache << " kind " << c.beispiel);
        // sprache is a global that is read when the frame is built, so it is set before
        // construction. It is reset to 0 after the loop so later tests start in German.
        sprache = c.sprache;
        auto* frame = new KommandosFrame(nullptr, "title", c.beispiel);
        flushEvents();
        EXPECT_TRUE(frame->IsShown());
        EXPECT_EQ(frame->GetTitle(), "title");
        EXPECT_EQ(frame->GetSize(), wxSize(800, 600));
        ASSERT_TRUE(frame->GetIcon().IsOk());
        EXPECT_EQ(frame->GetIcon().GetHeight(), 32);
        wxTextCtrl* t = frame->textfeld;
        EXPECT_FALSE(t->IsEditable());
        EXPECT_EQ(t->GetBackgroundColour(), c.colour);
        EXPECT_EQ(t->GetFont().GetPointSize(), 10);
        EXPECT_EQ(t->GetInsertionPoint(), 0);
        const wxString text = t->GetValue();
        EXPECT_EQ(static_cast<int>(text.Freq('\n')), c.lines);
        if (c.lines > 0) {
            EXPECT_TRUE(text.StartsWith("#"));
        }
        wxMenuBar* bar = frame->GetMenuBar();
        ASSERT_EQ(bar->GetMenuCount(), 1u);
        EXPECT_EQ(bar->GetMenuLabel(0), c.fileLabel);
        ASSERT_NE(bar->FindItem(3003), nullptr);
        EXPECT_EQ(bar->FindItem(3003)->GetItemLabel(), c.exitLabel);
        frame->Destroy();
        flushEvents();
    }
    sprache = 0;
}

TEST(ReferenceWindow, ExitItemAndCloseBoxCloseWithoutQuestion) {
    // Windows left by earlier tests may still exist, so the count is taken first and compared
    // again after both frames have closed.
    const size_t before = wxTopLevelWindows.GetCount();
    auto* first = new KommandosFrame(nullptr, "a", 0);
    auto* second = new KommandosFrame(nullptr, "b", 1);
    flushEvents();
    EXPECT_EQ(wxTopLevelWindows.GetCount(), before + 2);
    // A script with no steps treats any dialog as unexpected, so the test fails if Exit or Close
    // asks a question before closing.
    DialogScript none;  // any dialog would fail the test
    wxCommandEvent ev(wxEVT_MENU, 3003);
    // The first frame leaves through the Exit item, 3003, sent straight to its handler. The second
    // leaves through Close, so both ways out are covered.
    first->GetEventHandler()->ProcessEvent(ev);
    second->Close();
    flushEvents();
    EXPECT_EQ(wxTopLevelWindows.GetCount(), before);
}

}  // namespace
