// Fuzzes the editor's loader, its save and its line rewrites (column switch, station fill) with
// any bytes.
#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

#include "sheet/columns.h"
#include "sheet/sheet_text.h"
#include "app/utf8_text.h"

namespace {

// Each newline ends a line, and a last line without one still counts, so "a\nb" and "a\nb\n" both
// give 2 and empty text gives 0.
size_t lineCount(const std::string& text) {
    if (text.empty()) return 0;
    return static_cast<size_t>(std::count(text.begin(), text.end(), '\n')) +
           (text.back() == '\n' ? 0 : 1);
}

// The fallback changes stray bytes into Latin-1 letters, so any change shows the text was not
// UTF-8.
bool isUtf8(const std::string& text) { return utf8OrLatin1(text) == text; }

// A rewrite keeps the line count and ends in a newline unless empty. It is empty only when its
// input was, and it stays UTF-8.
void checkRewrite(const std::string& in, const std::string& out) {
    if (lineCount(out) != lineCount(in)) std::abort();
    if (!out.empty() && out.back() != '\n') std::abort();
    if (in.empty() != out.empty()) std::abort();
    if (!isUtf8(out)) std::abort();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    static const int kOrders[6][3] = {{0, 1, 2}, {0, 2, 1}, {1, 2, 0},
                                      {1, 0, 2}, {2, 1, 0}, {2, 0, 1}};
    // The first byte picks one of the six column orders and also stays part of the sheet.
    const int order = size > 0 ? data[0] % 6 : 0;
    const std::string bytes(data, data + size);
    std::vector<char> buffer(bytes.begin(), bytes.end());
    // An empty input is read from an empty temporary file, since fmemopen is not given a size of
    // zero.
    FILE* f = size ? fmemopen(buffer.data(), size, "rb") : std::tmpfile();
    if (f == nullptr) return 0;
    const std::string text = loadSheetText(f);
    std::fclose(f);
    // Whatever bytes come in, the loaded text holds no NUL or CR and is UTF-8.
    if (text.find('\0') != std::string::npos || text.find('\r') != std::string::npos) std::abort();
    if (!isUtf8(text)) std::abort();

    // A UTF-8 sheet with line feeds comes back from Open and Save byte for byte; what any save
    // writes loads back as the text that was saved.
    const EncodedSheet utf8 = encodeSheetText(text, SheetCharset::Utf8, Platform::Linux);
    // Inputs with NUL, CR or byte 0x02, and inputs that are not UTF-8, are left out of the
    // byte-for-byte check.
    if (bytes.find_first_of(std::string("\0\r\x02", 3)) == std::string::npos && isUtf8(bytes) &&
        utf8.bytes != bytes) {
        std::abort();
    }
    // Every UTF-8 save, even of inputs the check above passed over, must load back as the same
    // text.
    FILE* saved = fmemopen(const_cast<char*>(utf8.bytes.data()), utf8.bytes.size(), "rb");
    if (saved != nullptr) {
        if (loadSheetText(saved) != text) std::abort();
        std::fclose(saved);
    }
    const EncodedSheet latin1 = encodeSheetText(text, SheetCharset::Latin1, Platform::Windows);
    // The count of characters Latin-1 cannot hold and the first such character must agree: both
    // show none, or both show some.
    if ((latin1.unheld == 0) != latin1.firstUnheld.empty()) std::abort();

    // The global row takes the picked order before switchText runs.
    for (int k = 0; k < 3; ++k) row[k] = kOrders[order][k];
    checkRewrite(text, switchText(text));
    // At most eight whole characters, so the fill is given UTF-8 even from a multibyte start.
    const std::string prefix = firstCharacters(text, 8);
    checkRewrite(text, fillText(text, prefix));
    return 0;
}
