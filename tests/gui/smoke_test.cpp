// The toolkit runs under the virtual display and the dialog script answers for the user.
#include <gtest/gtest.h>

#include <wx/frame.h>
#include <wx/textdlg.h>

#include "app/dialoge.h"
#include "tests/gui/gui_support.h"

// Opening the frame adds exactly one top-level window. Destroy defers the deletion, so the count
// only drops back after the events are flushed.
TEST(GuiSmoke, FrameComesAndGoes) {
    const size_t before = wxTopLevelWindows.GetCount();
    wxFrame* frame = new wxFrame(nullptr, wxID_ANY, "smoke");
    frame->Show();
    flushEvents();
    EXPECT_EQ(wxTopLevelWindows.GetCount(), before + 1);
    frame->Destroy();
    flushEvents();
    EXPECT_EQ(wxTopLevelWindows.GetCount(), before);
}

// The script answers in queue order: it acknowledges the message, answers the question with No and
// supplies "Blue Cave" as the typed text. seen() records each dialog's title and message in the
// order they came up.
TEST(GuiSmoke, ScriptAnswersMessagesQuestionsAndTextEntry) {
    DialogScript script;
    script.message().message(wxID_NO).text("Blue Cave");
    dialoge().meldung("Message", "H\xc3\xb6hle");
    EXPECT_EQ(dialoge().frage("Frage", "weiter?"), Antwort::Nein);
    EXPECT_EQ(wxGetTextFromUser("Name?", "New Cave"), "Blue Cave");
    ASSERT_EQ(script.seen().size(), 3u);
    EXPECT_EQ(script.seen()[0].title, "Message");
    EXPECT_EQ(script.seen()[0].message, "H\xc3\xb6hle");
    EXPECT_EQ(script.seen()[1].message, "weiter?");
    EXPECT_EQ(script.seen()[2].message, "Name?");
}
