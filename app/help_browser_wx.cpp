// Help pages through the toolkit's browser launcher.
#include "app/help_browser_wx.h"

#include <wx/log.h>
#include <wx/msgdlg.h>
#include <wx/utils.h>

#include "app/dialoge.h"
#include "app/help_address.h"
#include "app/scratch_wx.h"
#include "app/wxtext_wx.h"

namespace {

bool defaultBrowser(const wxString& address) {
    // On failure the toolkit logs an error of its own, which would come up as a second box
    // after ours.
    wxLogNull quiet;
    return wxLaunchDefaultBrowser(address, 0);
}

}  // namespace

BrowserLauncher launchBrowser = defaultBrowser;

void openHelpPage(const std::string& page) {
    sp = wxFromBytes(helpPageAddress(page));
    if (launchBrowser(sp)) return;
    sp = wxFromBytes(browserFailureMessage());
    wxMessageBox(sp, kMessageCaption, wxOK | wxCENTRE, nullptr);
}
