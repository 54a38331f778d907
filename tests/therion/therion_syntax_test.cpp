// The words of a Therion line: quotes, brackets and comments as Therion's reader takes them.
#include "therion/therion_syntax.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

// The table covers one rule per line: quotes keep `#` and `;` as text, a doubled quote inside
// quotes gives one quote, `""` gives an empty word, brackets give one word of their content, tabs
// and runs of blanks only separate, `#` outside quotes ends the words, and an unclosed quote runs
// to the end of the line.
TEST(TherionWords, QuotesBracketsAndComments) {
    const struct {
        std::string line;
        std::vector<std::string> words;
    } cases[] = {
        {"survey a -title \"Cave #2; north\" -namespace off",
         {"survey", "a", "-title", "Cave #2; north", "-namespace", "off"}},
        {"station 4 \"the \"\"big\"\" pit\" continuation", {"station", "4", "the \"big\" pit", "continuation"}},
        {"station-names \"\" s", {"station-names", "", "s"}},
        {"scrap s -scale [0 0 100 0 0 0 1 0 m] -author x", {"scrap", "s", "-scale", "0 0 100 0 0 0 1 0 m", "-author", "x"}},
        {"\t1\t 2  10.5 0 0 # a splay", {"1", "2", "10.5", "0", "0"}},
        {"1 2 \"10\" 0 0", {"1", "2", "10", "0", "0"}},
        {"# only a comment", {}},
        {"title \"not closed", {"title", "not closed"}},
    };
    // The line is streamed with a failure so that the failing case names itself.
    for (const auto& c : cases) EXPECT_EQ(therionWords(c.line), c.words) << c.line;
}

}  // namespace
