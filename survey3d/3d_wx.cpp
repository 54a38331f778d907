// The 3D window. Still to come: for now an empty window.
#include "survey3d/3d_wx.h"

dreiDFrame::dreiDFrame(wxWindow* parent, const wxString& dir)
    : wxFrame(parent, wxID_ANY, dir) {
    Show();
}
