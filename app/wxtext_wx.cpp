// Conversions between bytes and toolkit strings.
#include "app/wxtext_wx.h"

wxString wxFromBytes(const std::string& bytes) {
    if (bytes.empty()) return wxString();
    wxString utf8 = wxString::FromUTF8(bytes.data(), bytes.size());
    if (!utf8.empty()) return utf8;
    return wxString(bytes.data(), wxConvISO8859_1, bytes.size());
}

std::string bytesFromWx(const wxString& text) { return text.utf8_string(); }
