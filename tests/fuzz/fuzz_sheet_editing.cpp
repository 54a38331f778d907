// Fuzzes the editor's loader and its line rewrites (column switch, station fill) with any bytes.
#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

#include "sheet/columns.h"
#include "sheet/sheet_text.h"

namespace {

size_t lineCount(const std::string& text) {
    if (text.empty()) return 0;
    return static_cast<size_t>(std::count(text.begin(), text.end(), '\n')) +
           (text.back() == '\n' ? 0 : 1);
}

void checkRewrite(const std::string& in, const std::string& out) {
    if (lineCount(out) != lineCount(in)) std::abort();
    if (!out.empty() && out.back() != '\n') std::abort();
    if (in.empty() != out.empty()) std::abort();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    static const int kOrders[6][3] = {{0, 1, 2}, {0, 2, 1}, {1, 2, 0},
                                      {1, 0, 2}, {2, 1, 0}, {2, 0, 1}};
    const int order = size > 0 ? data[0] % 6 : 0;
    std::vector<char> bytes(data, data + size);
    FILE* f = size ? fmemopen(bytes.data(), size, "rb") : std::tmpfile();
    if (f == nullptr) return 0;
    std::string text;
    loadSheet(f, [&text](const std::string& piece) {
        if (piece.empty() || piece.size() > kLoadPiece + 1) std::abort();
        text += piece;
    });
    std::fclose(f);
    if (text.find('\0') != std::string::npos) std::abort();

    for (int k = 0; k < 3; ++k) row[k] = kOrders[order][k];
    checkRewrite(text, switchText(text));
    const std::string prefix = text.substr(0, std::min<size_t>(text.size(), 8));
    checkRewrite(text, fillText(text, prefix));
    return 0;
}
