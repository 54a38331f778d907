// What a Therion import or export could not carry over as Therion means it: gathered while the
// files are read and written, and told to the surveyor in one message at the end, so that a cave
// never comes out different without a word.
#pragma once

#include <string>
#include <vector>

class ExchangeReport {
public:
    // One more instance of a kind of construct that was left out or changed. `kind` is the text
    // of its line in the message, already in the user's language; instances of one kind are
    // counted, and the first few non-empty `name`s (a station, a survey, a line) are shown.
    void add(const std::string& kind, const std::string& name = std::string());

    // A line of the message that counts nothing: it follows the kinds added before it, once.
    void note(const std::string& text);

    bool empty() const { return kinds_.empty(); }
    // How often `kind` was added.
    long long count(const std::string& kind) const;

    // The message: `intro`, then one line per kind in the order first added:
    // "- <kind>: <count> (<name>, <name>, ...)", a note as "- <note>". "" when nothing was added.
    std::string text(const std::string& intro) const;

    static constexpr std::size_t kNamesShown = 5;
    static constexpr std::size_t kNameCharacters = 60;  // a longer name is cut, ending in "..."

private:
    struct Kind {
        std::string text;
        long long count = 0;
        std::vector<std::string> names;
        bool counted = true;  // false for a note
    };
    std::vector<Kind> kinds_;
};
