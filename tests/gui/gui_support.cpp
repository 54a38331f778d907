// Dialog scripts and event flushing for the GUI tests.
#include "tests/gui/gui_support.h"

#include <wx/app.h>
#include <wx/dirdlg.h>
#include <wx/filedlg.h>
#include <wx/msgdlg.h>
#include <wx/stattext.h>
#include <wx/textdlg.h>
#include <wx/utils.h>

void flushEvents() {
    for (int i = 0; i < 3; ++i) {
        wxTheApp->ProcessPendingEvents();
        wxTheApp->ProcessIdle();
        wxYield();
    }
}

namespace {

std::string utf8(const wxString& s) { return s.utf8_string(); }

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
    steps_.push_back({"dir", [path](wxDialog* d) {
                          // The GTK SetPath only moves the chooser and leaves GetPath() empty.
                          static_cast<wxDirDialog*>(d)->wxDirDialogBase::SetPath(path);
                          return wxID_OK;
                      }});
    return *this;
}

DialogScript& DialogScript::dirCancel() {
    steps_.push_back({"dir", [](wxDialog*) { return wxID_CANCEL; }});
    return *this;
}

DialogScript& DialogScript::file(const wxString& path) {
    steps_.push_back({"file", [path](wxDialog* d) {
                          // The GTK chooser takes the path on asynchronously.
                          auto* fd = static_cast<wxFileDialog*>(d);
                          fd->SetPath(path);
                          for (int n = 0; fd->GetPath().empty() && n < 200; ++n) {
                              wxYield();
                              wxMilliSleep(5);
                          }
                          return wxID_OK;
                      }});
    return *this;
}

DialogScript& DialogScript::fileCancel() {
    steps_.push_back({"file", [](wxDialog*) { return wxID_CANCEL; }});
    return *this;
}

int DialogScript::Enter(wxDialog* dlg) {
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
    return step.answer(dlg);
}
