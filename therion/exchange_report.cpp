// The one message at the end of a Therion import or export.
#include "therion/exchange_report.h"

#include "app/utf8_text.h"

void ExchangeReport::add(const std::string& kind, const std::string& name) {
    Kind* k = nullptr;
    for (Kind& existing : kinds_) {
        if (existing.text == kind) k = &existing;
    }
    if (k == nullptr) {
        kinds_.push_back({kind, 0, {}});
        k = &kinds_.back();
    }
    ++k->count;
    if (name.empty() || k->names.size() >= kNamesShown) return;
    // A message box shows text: a name of any bytes reaches it as valid UTF-8, never cut inside
    // a character.
    const std::string shown = utf8OrLatin1(name);
    std::string cut = firstCharacters(shown, kNameCharacters);
    if (cut.size() < shown.size()) cut += "...";
    k->names.push_back(cut);
}

void ExchangeReport::note(const std::string& text) {
    for (const Kind& existing : kinds_) {
        if (existing.text == text) return;
    }
    kinds_.push_back({text, 0, {}, false});
}

long long ExchangeReport::count(const std::string& kind) const {
    for (const Kind& k : kinds_) {
        if (k.text == kind) return k.count;
    }
    return 0;
}

std::string ExchangeReport::text(const std::string& intro) const {
    if (kinds_.empty()) return "";
    std::string out = intro;
    for (const Kind& k : kinds_) {
        out += "\n- " + k.text;
        if (!k.counted) continue;
        out += ": " + std::to_string(k.count);
        if (k.names.empty()) continue;
        out += " (";
        for (std::size_t i = 0; i < k.names.size(); ++i) out += (i == 0 ? "" : ", ") + k.names[i];
        out += static_cast<long long>(k.names.size()) < k.count ? ", ...)" : ")";
    }
    return out;
}
