// How the GUI-free core talks to the user: one message box or one Yes/No/Cancel question at a
// time. The program installs the toolkit's boxes; tests install a recording fake.
#pragma once

#include <string>

enum class Antwort { Ja, Nein, Abbrechen };  // answer: yes, no, cancel

class Dialoge {
public:
    virtual ~Dialoge() = default;
    // modal box with one OK button, centred, no parent; caption "Message" for most boxes
    virtual void meldung(const std::string& caption, const std::string& text) = 0;
    // modal Yes/No/Cancel question with the information icon; closing it counts as Abbrechen
    virtual Antwort frage(const std::string& caption, const std::string& message) = 0;
};

// The one in use. Until a program or a test installs its own, messages go to stderr and every
// question is answered Abbrechen, so nothing is overwritten without a yes.
Dialoge& dialoge();
void setDialoge(Dialoge& d);

// The caption of every plain message box, the same in both languages.
inline constexpr const char* kMessageCaption = "Message";
