// Start-up of the program: locale, program directory, language, command line, main window.
#include "app/speolineApp_wx.h"

#include <cstdio>

#include "app/dialoge_wx.h"
#include "app/language.h"
#include "app/launcher.h"
#include "app/speolineFrm_wx.h"
#include "app/startup.h"
#include "app/toolkit_options_wx.h"
#include "app/wxtext_wx.h"
#include "survey3d/3d_wx.h"

namespace {

std::vector<std::string> commandLine;

// A failed toolkit check goes to stderr: the toolkit's own assert dialog would block a run
// without a user (under Xvfb it never goes away).
void assertToStderr(const wxString& file, int line, const wxString& func, const wxString& cond,
                    const wxString& msg) {
    std::fprintf(stderr, "%s:%d: %s: assert %s failed: %s\n", file.utf8_str().data(), line,
                 func.utf8_str().data(), cond.utf8_str().data(), msg.utf8_str().data());
}

}  // namespace

void rememberCommandLine(const std::vector<std::string>& words) { commandLine = words; }

bool speolineFrmApp::OnInit() {
    setNumberLocale();
    wxSetAssertHandler(assertToStderr);
    setDialoge(wxDialoge());

    // The base OnInit is not called: the toolkit's parser would reject "--3d".
    const StartupAction action = startFromCommandLine(withoutToolkitOptions(commandLine));
    if (action.kind == StartupAction::ThreeDOnly) {
        new dreiDFrame(nullptr, wxFromPath(action.argument));
        return true;
    }
    if (action.kind == StartupAction::LaunchThenMainWindow) startDrawingProgram(action.argument);

    speolineFrm* frame = new speolineFrm(nullptr, 1, "speoline", wxDefaultPosition, wxDefaultSize,
                                         kMainWindowStyle);
    SetTopWindow(frame);
    frame->Show();
    return true;
}

int speolineFrmApp::OnExit() { return 0; }
