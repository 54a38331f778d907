// The command line without the toolkit's own options, as GTK itself takes them out.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "app/toolkit_options_wx.h"

TEST(CommandLine, TheToolkitsOwnOptionsAreTakenOutAndEveryOtherWordStays) {
    using Words = std::vector<std::string>;
    const struct {
        Words words;
        Words rest;
    } cases[] = {
        {{"speolineLINUX"}, {"speolineLINUX"}},
        {{"p", "--class=Foo", "cave"}, {"p", "cave"}},
        {{"p", "--class", "Foo", "cave"}, {"p", "cave"}},
        {{"p", "--display", ":99", "cave"}, {"p", "cave"}},
        {{"p", "--display=:99", "--name=x", "cave", "more"}, {"p", "cave", "more"}},
        {{"p", "cave", "--class=Foo"}, {"p", "cave"}},
        {{"p", "--g-fatal-warnings", "--3d", "cave"}, {"p", "--3d", "cave"}},
        // Not the toolkit's: kept as they are, in their place.
        {{"p", "--3d", "--classx=1", "-class", "--Class=Foo"},
         {"p", "--3d", "--classx=1", "-class", "--Class=Foo"}},
        // A name that is not UTF-8, as main() received it.
        {{"p", "--class=Foo", "/caves/L\xe4ngs"}, {"p", "/caves/L\xe4ngs"}},
        // After "--" nothing is an option.
        {{"p", "--", "--class=Foo"}, {"p", "--", "--class=Foo"}},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(withoutToolkitOptions(c.words), c.rest) << testing::PrintToString(c.words);
    }
}
