// Support for GUI tests: modal dialogs answered from a script, and running pending events.
#pragma once

#include <deque>
#include <functional>
#include <string>
#include <vector>

#include <gtest/gtest.h>
#include <wx/dialog.h>
#include <wx/modalhook.h>
#include <wx/string.h>

// Runs pending events, idle handlers (which carry out Destroy()) and GTK's own events.
void flushEvents();

// While it lives, every modal dialog is answered by the next step of the script instead of being
// shown. A dialog that no step expects, or of another kind than the step expects, fails the test
// and is answered with Cancel, so a test never blocks on a real dialog. Steps left over when the
// script ends fail the test too.
class DialogScript : public wxModalDialogHook {
public:
    struct Seen {
        std::string kind;     // "message", "text", "dir", "file" or the class name
        std::string title;    // UTF-8
        std::string message;  // UTF-8: the message box's text or the text entry's prompt
        long style = 0;       // message boxes: their buttons and icon
    };

    DialogScript();
    ~DialogScript() override;

    // A message box or question, answered with wxID_OK, wxID_YES, wxID_NO or wxID_CANCEL.
    DialogScript& message(int answer = wxID_OK);
    // A text entry dialog: types `value` and presses OK, or presses Cancel.
    DialogScript& text(const wxString& value, int answer = wxID_OK);
    // A directory chooser that returns `path`, or is cancelled.
    DialogScript& dir(const wxString& path);
    DialogScript& dirCancel();
    // A file chooser that returns `path` (which must exist), or is cancelled.
    DialogScript& file(const wxString& path);
    DialogScript& fileCancel();

    // What a real chooser showed once it was on screen: the folder it listed ("" when it showed
    // no folder, such as its list of recent files) and the entry selected in it, both as bytes.
    struct OnScreen {
        std::string folder;
        std::string selected;
    };
    // A directory ("dir") or file ("file") chooser that really comes up. Once it is on screen,
    // what it shows goes into `shown`; then `pick` (bytes, as the file system has them) is
    // chosen in it and OK pressed, or Cancel when `pick` is empty.
    DialogScript& onScreen(const std::string& kind, const std::string& pick,
                           OnScreen* shown = nullptr);
    // A chooser that stays hidden and is answered OK as it stands, on whatever it holds.
    DialogScript& okAsItIs(const std::string& kind);

    const std::vector<Seen>& seen() const { return seen_; }

protected:
    int Enter(wxDialog* dlg) override;
    void Exit(wxDialog* dlg) override;

private:
    struct Step {
        std::string kind;
        std::function<int(wxDialog*)> answer;  // wxID_NONE: the dialog really comes up
    };
    std::deque<Step> steps_;
    std::vector<Seen> seen_;
    // Dialogs that a step let come up: the toolkit may pass them through the hook once more.
    std::vector<wxDialog*> shown_;
};

// The directory of the program as the build lays it out (speolineLINUX, programme/).
inline std::string builtProgramDir() { return SPEOLINE_BINARY_DIR "/"; }
