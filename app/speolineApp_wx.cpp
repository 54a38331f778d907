// Start-up of the program.
#include "app/speolineApp_wx.h"

#include <clocale>
#include <cstdio>

#include <wx/frame.h>

#include "app/dialoge_wx.h"

namespace {

// A failed toolkit check goes to stderr: the toolkit's own assert dialog would block a run
// without a user (under Xvfb it never goes away).
void assertToStderr(const wxString& file, int line, const wxString& func, const wxString& cond,
                    const wxString& msg) {
    std::fprintf(stderr, "%s:%d: %s: assert %s failed: %s\n", file.utf8_str().data(), line,
                 func.utf8_str().data(), cond.utf8_str().data(), msg.utf8_str().data());
}

}  // namespace

bool speolineFrmApp::OnInit() {
    std::setlocale(LC_ALL, "POSIX");
    wxSetAssertHandler(assertToStderr);
    setDialoge(wxDialoge());
    wxFrame* frame = new wxFrame(nullptr, 1, "speoline");
    SetTopWindow(frame);
    frame->Show();
    return true;
}

int speolineFrmApp::OnExit() { return 0; }
