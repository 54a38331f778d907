// Conversions between bytes and toolkit strings.
#include "app/wxtext_wx.h"

#include <wx/strconv.h>

namespace {

// UTF-8 that maps each byte outside a valid sequence to U+100000 + byte and back.
const wxMBConvUTF8& pathConversion() {
    static const wxMBConvUTF8 conversion(wxMBConvUTF8::MAP_INVALID_UTF8_TO_PUA);
    return conversion;
}

}  // namespace

wxString wxFromBytes(const std::string& bytes) {
    if (bytes.empty()) return wxString();
    wxString utf8 = wxString::FromUTF8(bytes.data(), bytes.size());
    if (!utf8.empty()) return utf8;
    return wxString(bytes.data(), wxConvISO8859_1, bytes.size());
}

wxString wxFromPath(const std::string& bytes) {
    return wxString(bytes.data(), pathConversion(), bytes.size());
}

std::string bytesFromWx(const wxString& text) {
    const wxCharBuffer bytes = text.mb_str(pathConversion());
    return std::string(bytes.data(), bytes.length());
}
