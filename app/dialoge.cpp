// The Dialoge in use and the fallback that serves until one is installed.
#include "app/dialoge.h"

#include <cstdio>

namespace {

class StderrDialoge : public Dialoge {
public:
    void meldung(const std::string& caption, const std::string& text) override {
        std::fprintf(stderr, "%s: %s\n", caption.c_str(), text.c_str());
    }
    Antwort frage(const std::string& caption, const std::string& message) override {
        std::fprintf(stderr, "%s: %s (answered: cancel)\n", caption.c_str(), message.c_str());
        return Antwort::Abbrechen;
    }
};

StderrDialoge fallback;
Dialoge* current = &fallback;

}  // namespace

Dialoge& dialoge() { return *current; }

void setDialoge(Dialoge& d) { current = &d; }
