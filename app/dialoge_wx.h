// The toolkit's message boxes and questions behind the core's Dialoge.
#pragma once

#include "app/dialoge.h"

class WxDialoge : public Dialoge {
public:
    void meldung(const std::string& caption, const std::string& text) override;
    Antwort frage(const std::string& caption, const std::string& message) override;
};

// The one instance the program and the GUI tests install.
WxDialoge& wxDialoge();
