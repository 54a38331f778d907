// The survey sheet editor window. Still to come: for now an empty window with the sheet's path.
#include "sheet/messblatt_wx.h"

MessblattFrame::MessblattFrame(wxWindow* parent, const wxString& path, int)
    : wxFrame(parent, wxID_ANY, path) {
    Show();
}
