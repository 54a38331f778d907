// The scratch strings.
#include "app/scratch_wx.h"

wxString sp;
wxString spp;
