// The launcher's toolkit side: a chosen path as bytes to the core launcher.
#include "app/launcher_wx.h"

#include "app/launcher.h"
#include "app/wxtext_wx.h"

void aufrufzorvansprogramm(wxString path) { startDrawingProgram(bytesFromWx(path)); }
