// Conversions between bytes and toolkit strings.
#include "app/wxtext_wx.h"

#include <wx/strconv.h>

#include "sheet/sheet_text.h"

namespace {

// UTF-8 that maps each byte outside a valid sequence to U+100000 + byte and back.
const wxMBConvUTF8& pathConversion() {
    static const wxMBConvUTF8 conversion(wxMBConvUTF8::MAP_INVALID_UTF8_TO_PUA);
    return conversion;
}

}  // namespace

wxString wxFromBytes(const std::string& bytes) {
    const std::string text = asSheetText(bytes);
    return wxString::FromUTF8(text.data(), text.size());
}

wxString wxFromPath(const std::string& bytes) {
    return wxString(bytes.data(), pathConversion(), bytes.size());
}

std::string bytesFromWx(const wxString& text) {
    const wxCharBuffer bytes = text.mb_str(pathConversion());
    return std::string(bytes.data(), bytes.length());
}
