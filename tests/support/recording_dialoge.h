// A Dialoge for tests: keeps every box and question it was shown and answers from a script.
#pragma once

#include <deque>
#include <string>
#include <vector>

#include "app/dialoge.h"

class RecordingDialoge : public Dialoge {
public:
    struct Shown {
        bool question;
        std::string caption;
        std::string text;
    };

    void meldung(const std::string& caption, const std::string& text) override {
        shown.push_back({false, caption, text});
    }
    // Answers from `answers` in order; an unscripted question is answered Abbrechen.
    Antwort frage(const std::string& caption, const std::string& message) override {
        shown.push_back({true, caption, message});
        if (answers.empty()) return Antwort::Abbrechen;
        const Antwort a = answers.front();
        answers.pop_front();
        return a;
    }

    std::vector<std::string> texts() const {
        std::vector<std::string> out;
        for (const Shown& s : shown) out.push_back(s.text);
        return out;
    }

    std::vector<Shown> shown;
    std::deque<Antwort> answers;
};

// Installs a RecordingDialoge as dialoge() for the lifetime of the object.
class ScopedRecordingDialoge : public RecordingDialoge {
public:
    ScopedRecordingDialoge() : previous_(&dialoge()) { setDialoge(*this); }
    ~ScopedRecordingDialoge() override { setDialoge(*previous_); }

private:
    Dialoge* previous_;
};
