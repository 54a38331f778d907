// UTF-8 bytes and the UTF-16 of the Windows calls.
#include "app/wide_path.h"

#include <windows.h>

#include "app/utf8_text.h"

std::wstring widePath(const std::string& bytes) {
    std::wstring wide;
    wide.reserve(bytes.size());
    for (size_t i = 0; i < bytes.size();) {
        const auto* p = reinterpret_cast<const unsigned char*>(bytes.data()) + i;
        const size_t n = utf8SequenceLength(p, bytes.size() - i);
        // n is 1 for ASCII and 0 for a stray byte; either way the byte's value is the UTF-16 unit.
        if (n <= 1) {
            // ASCII, or a byte outside every valid sequence: its Latin-1 character.
            wide += static_cast<wchar_t>(static_cast<unsigned char>(bytes[i]));
            ++i;
            continue;
        }
        unsigned long cp = utf8CodePoint(p, n);
        // Code points above U+FFFF need a surrogate pair. Example: U+1F600 leaves 0xF600 after the
        // subtraction, giving D83D then DE00.
        if (cp >= 0x10000) {
            cp -= 0x10000;
            wide += static_cast<wchar_t>(0xD800 + (cp >> 10));
            wide += static_cast<wchar_t>(0xDC00 + (cp & 0x3FF));
        } else {
            wide += static_cast<wchar_t>(cp);
        }
        i += n;
    }
    return wide;
}

std::string utf8FromWide(const std::wstring& text) {
    if (text.empty()) return std::string();
    const int size = static_cast<int>(text.size());
    // The first call, with no buffer, returns only the byte count; the second fills the string of
    // that size.
    const int n = WideCharToMultiByte(CP_UTF8, 0, text.data(), size, nullptr, 0, nullptr, nullptr);
    // A failed conversion yields an empty string, not a partial one.
    if (n <= 0) return std::string();
    std::string bytes(static_cast<size_t>(n), '\0');
    WideCharToMultiByte(CP_UTF8, 0, text.data(), size, bytes.data(), n, nullptr, nullptr);
    return bytes;
}
