// GTK's options, taken out by GTK's own option parser (GOption, with the settings gtk_init uses)
// over the bytes main() received. gtk_init alone does not do it for every word: wx hands it a
// copy without the words the POSIX locale can not convert (Latin-1 bytes), and GTK, under that
// locale too, fails on a UTF-8 value and then takes no option out at all.
#include "app/toolkit_options_wx.h"

#ifdef __WXGTK__
#include <glib.h>

namespace {

gboolean passOver(const gchar*, const gchar*, gpointer, GError**) { return TRUE; }

// GTK 3's option group (gtk_get_option_group), name by name. Not that group itself: its parse
// callbacks belong to a GTK that has started already, and "--gtk-module" given twice writes into
// a list that gtk_init has freed. Values are taken as bytes (a file name's rule), as a UTF-8 or
// Latin-1 value may come in whatever the locale.
const GOptionEntry kGtkOptions[] = {
    {"class", 0, G_OPTION_FLAG_FILENAME, G_OPTION_ARG_CALLBACK,
     reinterpret_cast<gpointer>(passOver), nullptr, nullptr},
    {"name", 0, G_OPTION_FLAG_FILENAME, G_OPTION_ARG_CALLBACK,
     reinterpret_cast<gpointer>(passOver), nullptr, nullptr},
    {"display", 0, G_OPTION_FLAG_FILENAME, G_OPTION_ARG_CALLBACK,
     reinterpret_cast<gpointer>(passOver), nullptr, nullptr},
    {"gtk-module", 0, G_OPTION_FLAG_FILENAME, G_OPTION_ARG_CALLBACK,
     reinterpret_cast<gpointer>(passOver), nullptr, nullptr},
    {"g-fatal-warnings", 0, G_OPTION_FLAG_NO_ARG, G_OPTION_ARG_CALLBACK,
     reinterpret_cast<gpointer>(passOver), nullptr, nullptr},
    {nullptr, 0, 0, G_OPTION_ARG_NONE, nullptr, nullptr, nullptr},
};

}  // namespace
#endif

std::vector<std::string> withoutToolkitOptions(const std::vector<std::string>& words) {
#ifdef __WXGTK__
    if (words.empty()) return words;
    gchar** argv = g_new0(gchar*, words.size() + 1);
    for (size_t i = 0; i < words.size(); ++i) argv[i] = g_strdup(words[i].c_str());
    // As gtk_parse_args sets it up: other options are not GTK's business, and there is no help.
    GOptionContext* context = g_option_context_new(nullptr);
    g_option_context_set_ignore_unknown_options(context, TRUE);
    g_option_context_set_help_enabled(context, FALSE);
    GOptionGroup* group = g_option_group_new("gtk", "", "", nullptr, nullptr);
    g_option_group_add_entries(group, kGtkOptions);
    g_option_context_set_main_group(context, group);
    GError* error = nullptr;
    std::vector<std::string> rest = words;
    if (g_option_context_parse_strv(context, &argv, &error)) {
        rest.assign(argv, argv + g_strv_length(argv));
    } else {
        // As in GTK itself: an option without its value leaves the command line as it is.
        g_error_free(error);
    }
    g_option_context_free(context);
    g_strfreev(argv);
    return rest;
#else
    return words;
#endif
}
