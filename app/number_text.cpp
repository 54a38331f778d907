// Fixed-point numbers through printf's correctly rounded digits, six more than asked for, then
// cut and rounded here, so that the rule for ties does not depend on the runtime.
#include "app/number_text.h"

#include <cmath>
#include <cstdio>

namespace {

constexpr int kExtraDigits = 6;

// Adds one unit in the last digit of `text` ("-" and digits with at most one point).
void addOneInLastDigit(std::string& text) {
    for (size_t i = text.size(); i-- > 0;) {
        char& c = text[i];
        if (c == '.') continue;
        if (c == '-') break;
        if (c != '9') {
            ++c;
            return;
        }
        c = '0';
    }
    text.insert(text[0] == '-' ? 1 : 0, 1, '1');
}

}  // namespace

std::string fixedText(double value, int decimals) {
    if (decimals < 0) decimals = 0;
    if (decimals > 30) decimals = 30;
    const int digits = std::isfinite(value) ? decimals + kExtraDigits : decimals;
    const int size = std::snprintf(nullptr, 0, "%.*f", digits, value);
    if (size <= 0) return std::string();
    std::string text(static_cast<size_t>(size) + 1, '\0');
    std::snprintf(&text[0], text.size(), "%.*f", digits, value);
    text.resize(static_cast<size_t>(size));
    if (!std::isfinite(value)) return text;

    const std::string rest = text.substr(text.size() - kExtraDigits);
    text.resize(text.size() - kExtraDigits - (decimals == 0 ? 1 : 0));  // with the point for 0
    const bool odd = (text.back() - '0') % 2 == 1;
    if (rest > "500000" || (rest == "500000" && odd)) addOneInLastDigit(text);
    if (text[0] == '-' && text.find_first_of("123456789") == std::string::npos) text.erase(0, 1);
    return text;
}
