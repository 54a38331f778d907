// The text of a message box or question, from bytes: names from files and folders read as the
// survey sheet editor reads them, next to the built-in UTF-8 texts.
#include <gtest/gtest.h>

#include <string>

#include "app/dialoge.h"
#include "tests/gui/gui_support.h"

TEST(MessageText, NamesThatAreNotUtf8ReadAsInTheEditor) {
    const struct {
        const char* bytes;
        const char* shown;  // UTF-8
    } cases[] = {
        {"open /caves/H\xc3\xb6hle/daten.txt", "open /caves/H\xc3\xb6hle/daten.txt"},
        // Latin-1 and DOS (code pages 437 and 850) names.
        {"/caves/L\xe4ngsschnitt", "/caves/L\xc3\xa4ngsschnitt"},
        {"/caves/L\x84ngs \x81" "ber Stra\xe1" "e",
         "/caves/L\xc3\xa4ngs \xc3\xbc" "ber Stra\xc3\x9f" "e"},
        {"\x8e\x99\x9a \x94", "\xc3\x84\xc3\x96\xc3\x9c \xc3\xb6"},
        // A built-in text in UTF-8 with a Latin-1 name: each keeps its characters.
        {"Gau\xc3\x9f Kr\xc3\xbcger: L\xe4ngs", "Gau\xc3\x9f Kr\xc3\xbcger: L\xc3\xa4ngs"},
    };
    for (const auto& c : cases) {
        DialogScript script;
        script.message().message(wxID_YES);
        dialoge().meldung(c.bytes, c.bytes);
        EXPECT_EQ(dialoge().frage(c.bytes, c.bytes), Antwort::Ja);
        ASSERT_EQ(script.seen().size(), 2u);
        for (const DialogScript::Seen& seen : script.seen()) {
            EXPECT_EQ(seen.message, c.shown) << testing::PrintToString(std::string(c.bytes));
            EXPECT_EQ(seen.title, c.shown) << testing::PrintToString(std::string(c.bytes));
        }
    }
}
