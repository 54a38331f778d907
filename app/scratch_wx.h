// The two scratch strings through which a window hands a label, message, title, caption, filter
// or path piece to the toolkit just before the call. Nothing reads them afterwards.
#pragma once

#include <wx/string.h>

extern wxString sp;   // most often the label, message, title or path piece
extern wxString spp;  // most often the caption or file filter
