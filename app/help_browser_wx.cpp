// Help pages through the desktop's opener, judged by how it ends, or through the toolkit's
// browser launcher where there is no opener.
#include "app/help_browser_wx.h"

#include <wx/app.h>
#include <wx/log.h>
#include <wx/msgdlg.h>
#include <wx/utils.h>

#ifdef __WXGTK__
#include <csignal>

#include <glib.h>
#include <sys/wait.h>
#include <unistd.h>
#endif

#include "app/dialoge.h"
#include "app/help_address.h"
#include "app/scratch_wx.h"
#include "app/wxtext_wx.h"

namespace {

void tellNoBrowser() {
    sp = wxFromBytes(browserFailureMessage());
    wxMessageBox(sp, kMessageCaption, wxOK | wxCENTRE, nullptr);
}

#ifdef __WXGTK__
// Runs in the opener's process before it starts: it starts clean of the signals the program
// blocks or ignores, in a session of its own, as every program the launcher starts.
void startClean(gpointer) {
    sigset_t none;
    sigemptyset(&none);
    sigprocmask(SIG_SETMASK, &none, nullptr);
    for (int s = 1; s < NSIG; ++s) std::signal(s, SIG_DFL);
    setsid();
}

// The opener's end, in the event loop; GLib has reaped it.
void openerEnded(GPid pid, gint status, gpointer) {
    g_spawn_close_pid(pid);
    if (!WIFEXITED(status) || WEXITSTATUS(status) != 0) {
        wxTheApp->CallAfter([] { tellNoBrowser(); });
    }
}

// xdg-open finds the user's browser as the desktop has it set up; where it finds none it prints
// "no method available" and ends with status 3, while the toolkit's launcher takes its mere start
// for success. So it is started here and watched without waiting for it: the window stays
// usable, and an end with any other status than 0 brings up the message. False when there is no
// xdg-open to start.
bool startOpener(const std::string& address) {
    gchar* argv[] = {const_cast<gchar*>("xdg-open"), const_cast<gchar*>(address.c_str()),
                     nullptr};
    GPid pid;
    if (!g_spawn_async(nullptr, argv, nullptr,
                       GSpawnFlags(G_SPAWN_SEARCH_PATH | G_SPAWN_DO_NOT_REAP_CHILD), startClean,
                       nullptr, &pid, nullptr)) {
        return false;
    }
    g_child_watch_add(pid, openerEnded, nullptr);
    return true;
}
#endif

bool defaultBrowser(const wxString& address) {
#ifdef __WXGTK__
    if (startOpener(bytesFromWx(address))) return true;
#endif
    // On failure the toolkit logs an error of its own, which would come up as a second box
    // after ours.
    wxLogNull quiet;
    return wxLaunchDefaultBrowser(address, 0);
}

}  // namespace

BrowserLauncher launchBrowser = defaultBrowser;

void openHelpPage(const std::string& page) {
    // A program directory that is not UTF-8 reaches the opener byte for byte.
    sp = wxFromPath(helpPageAddress(page));
    if (!launchBrowser(sp)) tellNoBrowser();
}
