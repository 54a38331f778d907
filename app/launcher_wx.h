// The launcher as the main window and start-up call it.
#pragma once

#include <wx/string.h>

// Starts the drawing program's launch script on `path` with the language word, in the
// background; nothing is reported, whatever happens.
void aufrufzorvansprogramm(wxString path);
