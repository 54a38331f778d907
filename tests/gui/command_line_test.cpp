// The command line without the toolkit's own options, as GTK itself takes them out.
#include <gtest/gtest.h>

#include <sstream>
#include <string>
#include <vector>

#include <gtk/gtk.h>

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
        // GTK started with a module already; taking the option out again must not touch it.
        {{"p", "--gtk-module=nonexistentmod", "--3d", "cave"}, {"p", "--3d", "cave"}},
        {{"p", "--gtk-module", "a:b", "cave"}, {"p", "cave"}},
        // Values beyond ASCII, whatever the locale: UTF-8, and Latin-1 bytes.
        {{"p", "--class=H\xc3\xb6hle", "--3d", "cave"}, {"p", "--3d", "cave"}},
        {{"p", "--class", "H\xc3\xb6hle", "--3d", "cave"}, {"p", "--3d", "cave"}},
        {{"p", "--name=L\xe4ngs", "cave"}, {"p", "cave"}},
        // A value left out: GTK itself keeps the whole command line then.
        {{"p", "cave", "--class"}, {"p", "cave", "--class"}},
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

namespace {

// Every option of GTK's own group as its help lists it: "--class=CLASS", "--g-fatal-warnings".
// Listing the group only describes it; parsing with it again would touch GTK's state.
std::vector<std::string> gtksOwnOptions() {
    GOptionContext* context = g_option_context_new(nullptr);
    g_option_context_set_main_group(context, gtk_get_option_group(FALSE));
    gchar* help = g_option_context_get_help(context, FALSE, nullptr);
    std::istringstream lines(help);
    g_free(help);
    g_option_context_free(context);
    std::vector<std::string> options;
    std::string line;
    while (std::getline(lines, line)) {
        std::istringstream words(line);
        std::string option;
        if (words >> option && option.rfind("--", 0) == 0 && option != "--help") {
            options.push_back(option);
        }
    }
    return options;
}

}  // namespace

TEST(CommandLine, EveryOptionOfGtksGroupIsTakenOutWithItsValue) {
    const std::vector<std::string> options = gtksOwnOptions();
    ASSERT_GE(options.size(), 5u);
    for (const std::string& option : options) {
        const size_t equals = option.find('=');
        if (equals == std::string::npos) {
            EXPECT_EQ(withoutToolkitOptions({"p", option, "cave"}),
                      (std::vector<std::string>{"p", "cave"}))
                << option;
            continue;
        }
        const std::string name = option.substr(0, equals);
        EXPECT_EQ(withoutToolkitOptions({"p", name + "=v\xe4", "--3d", "cave"}),
                  (std::vector<std::string>{"p", "--3d", "cave"}))
            << option;
        EXPECT_EQ(withoutToolkitOptions({"p", name, "v", "cave"}),
                  (std::vector<std::string>{"p", "cave"}))
            << option;
    }
}
