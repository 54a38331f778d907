// Dialog scripts and event flushing for the GUI tests.
#include "tests/gui/gui_support.h"

#include <algorithm>
#include <chrono>

#include <wx/app.h>
#include <wx/dirdlg.h>
#include <wx/filedlg.h>
#include <wx/msgdlg.h>
#include <wx/stattext.h>
#include <wx/textdlg.h>
#include <wx/utils.h>

#include <gtk/gtk.h>

#include "app/wxtext_wx.h"

void flushEvents() {
    for (int i = 0; i < 3; ++i) {
        wxTheApp->ProcessPendingEvents();
        wxTheApp->ProcessIdle();
        wxYield();
    }
}

namespace {

std::string utf8(const wxString& s) { return s.utf8_string(); }

// A GTK string the caller owns, as bytes.
std::string takeBytes(gchar* s) {
    std::string out = s ? s : "";
    g_free(s);
    return out;
}

// Runs GTK and wx events until `done` holds. The bound only ends a wait that would never end: on
// a machine busy with other work the toolkit can take seconds where it takes a moment alone.
template <typename Done>
bool pumpUntil(Done done) {
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(30);
    while (!done()) {
        if (std::chrono::steady_clock::now() > deadline) return done();
        wxYield();
        wxMilliSleep(5);
    }
    return true;
}

// The prompt of a text entry dialog has no getter: it is the dialog's static texts.
std::string promptOf(wxWindow* w) {
    std::string out;
    for (wxWindow* child : w->GetChildren()) {
        if (auto* st = dynamic_cast<wxStaticText*>(child)) {
            if (!out.empty()) out += "\n";
            out += utf8(st->GetLabel());
        }
        const std::string inner = promptOf(child);
        if (!inner.empty()) out += (out.empty() ? "" : "\n") + inner;
    }
    return out;
}

// Answers a chooser that stays hidden with OK on `path`. The program asks GTK for the chosen
// path, so GTK is given it; it takes it on asynchronously.
int takePath(wxDialog* d, const wxString& path) {
    GtkFileChooser* chooser = GTK_FILE_CHOOSER(d->GetHandle());
    const std::string bytes = bytesFromWx(path);
    gtk_file_chooser_set_filename(chooser, bytes.c_str());
    const bool taken =
        pumpUntil([&] { return takeBytes(gtk_file_chooser_get_filename(chooser)) == bytes; });
    EXPECT_TRUE(taken) << "the chooser did not take " << bytes;
    return wxID_OK;
}

// Looks at a chooser that is really shown and answers it, as DialogScript::onScreen says.
void answerOnScreen(wxDialog* d, const std::string& pick, DialogScript::OnScreen* shown) {
    GtkWidget* widget = static_cast<GtkWidget*>(d->GetHandle());
    GtkFileChooser* chooser = GTK_FILE_CHOOSER(widget);
    // The chooser settles on its folder when it is mapped, and lists it a moment later.
    const bool mapped = pumpUntil([&] { return gtk_widget_get_mapped(widget); });
    EXPECT_TRUE(mapped) << "the chooser never came on screen";
    for (int n = 0; n < 60; ++n) {
        wxYield();
        wxMilliSleep(5);
    }
    if (shown) {
        shown->folder = takeBytes(gtk_file_chooser_get_current_folder(chooser));
        shown->selected = takeBytes(gtk_file_chooser_get_filename(chooser));
    }
    int response = GTK_RESPONSE_CANCEL;
    if (!pick.empty() && mapped) {
        gtk_file_chooser_set_filename(chooser, pick.c_str());
        const bool taken =
            pumpUntil([&] { return takeBytes(gtk_file_chooser_get_filename(chooser)) == pick; });
        EXPECT_TRUE(taken) << "the chooser did not take " << pick;
        if (taken) response = GTK_RESPONSE_ACCEPT;
    }
    gtk_dialog_response(GTK_DIALOG(widget), response);
}

}  // namespace

DialogScript::DialogScript() { Register(); }

DialogScript::~DialogScript() {
    Unregister();
    for (const Step& s : steps_) ADD_FAILURE() << "expected a " << s.kind << " dialog, none came";
}

DialogScript& DialogScript::message(int answer) {
    steps_.push_back({"message", [answer](wxDialog*) { return answer; }});
    return *this;
}

DialogScript& DialogScript::text(const wxString& value, int answer) {
    steps_.push_back({"text", [value, answer](wxDialog* d) {
                          static_cast<wxTextEntryDialog*>(d)->SetValue(value);
                          return answer;
                      }});
    return *this;
}

DialogScript& DialogScript::dir(const wxString& path) {
    steps_.push_back({"dir", [path](wxDialog* d) { return takePath(d, path); }});
    return *this;
}

DialogScript& DialogScript::dirCancel() {
    steps_.push_back({"dir", [](wxDialog*) { return wxID_CANCEL; }});
    return *this;
}

DialogScript& DialogScript::file(const wxString& path) {
    steps_.push_back({"file", [path](wxDialog* d) { return takePath(d, path); }});
    return *this;
}

DialogScript& DialogScript::fileCancel() {
    steps_.push_back({"file", [](wxDialog*) { return wxID_CANCEL; }});
    return *this;
}

DialogScript& DialogScript::onScreen(const std::string& kind, const std::string& pick,
                                    OnScreen* shown) {
    steps_.push_back({kind, [pick, shown](wxDialog* d) {
                          // Runs inside the chooser's own modal loop, once that has started.
                          d->CallAfter([d, pick, shown] { answerOnScreen(d, pick, shown); });
                          return wxID_NONE;
                      }});
    return *this;
}

DialogScript& DialogScript::okAsItIs(const std::string& kind) {
    steps_.push_back({kind, [](wxDialog*) { return wxID_OK; }});
    return *this;
}

void DialogScript::Exit(wxDialog* dlg) {
    shown_.erase(std::remove(shown_.begin(), shown_.end(), dlg), shown_.end());
}

int DialogScript::Enter(wxDialog* dlg) {
    // A file chooser's ShowModal passes the hook a second time, inside the first.
    if (std::find(shown_.begin(), shown_.end(), dlg) != shown_.end()) return wxID_NONE;
    Seen seen;
    seen.title = utf8(dlg->GetTitle());
    if (auto* m = dynamic_cast<wxMessageDialog*>(dlg)) {
        seen.kind = "message";
        seen.message = utf8(m->GetMessage());
        seen.style = m->GetMessageDialogStyle();
    } else if (dynamic_cast<wxTextEntryDialog*>(dlg)) {
        seen.kind = "text";
        seen.message = promptOf(dlg);
    } else if (dynamic_cast<wxDirDialog*>(dlg)) {
        seen.kind = "dir";
        seen.message = utf8(static_cast<wxDirDialog*>(dlg)->GetMessage());
    } else if (dynamic_cast<wxFileDialog*>(dlg)) {
        seen.kind = "file";
        seen.message = utf8(static_cast<wxFileDialog*>(dlg)->GetMessage());
    } else {
        seen.kind = utf8(dlg->GetClassInfo()->GetClassName());
    }
    seen_.push_back(seen);

    if (steps_.empty() || steps_.front().kind != seen.kind) {
        ADD_FAILURE() << "unexpected " << seen.kind << " dialog \"" << seen.title << "\": "
                      << seen.message
                      << (steps_.empty() ? std::string() : " (expected " + steps_.front().kind + ")");
        return wxID_CANCEL;
    }
    const Step step = steps_.front();
    steps_.pop_front();
    const int answer = step.answer(dlg);
    if (answer == wxID_NONE) shown_.push_back(dlg);
    return answer;
}
