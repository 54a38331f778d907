// Help and news pages in the user's default browser, for the main window's Help menu and the
// survey sheet editor's Help command alike.
#pragma once

#include <string>

#include <wx/string.h>

// How a page's address reaches the browser: the desktop's opener or the toolkit's default
// browser, replaceable in tests. False when no browser could be started; the desktop's opener,
// which ends later, brings up the same message itself when it ends without the page open.
using BrowserLauncher = bool (*)(const wxString& address);
extern BrowserLauncher launchBrowser;

// Opens `page` (a path under the program directory, such as helpPagePath(sprache)) in the
// browser without waiting for it; when none starts, the user gets the one message that says so.
void openHelpPage(const std::string& page);
