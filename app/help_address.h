// The address under which a help or news page in programme/x.trovadex/ is handed to the browser,
// used by the main window and by the survey sheet editor alike.
#pragma once

#include <string>

#include "app/platform.h"

// "programme/x.trovadex/hilfe-en.html" for flag 1, else "programme/x.trovadex/hilfe.html".
std::string helpPagePath(int flag);
// "programme/x.trovadex/neues-en.html" for flag 1, else "programme/x.trovadex/neues.html".
std::string newsPagePath(int flag);

// "file:///" + program directory + page, every backslash turned into "/". A relative or empty
// program directory is first put under `workingDir`, so that the address names the page and not
// a path under the root of the file system.
std::string helpPageAddress(const std::string& programDir, const std::string& page, Platform p,
                            const std::string& workingDir);

// The same for the running build: konsolenfilename, kPlatform and the working directory.
std::string helpPageAddress(const std::string& page);

// The message when no browser could be started, by the language flag.
const char* browserFailureMessage();
