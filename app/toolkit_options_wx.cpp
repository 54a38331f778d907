// GTK's options, by GTK's own option parser run over the bytes main() received: wx hands GTK a
// copy from which every word that is not ASCII under the POSIX locale is missing already.
#include "app/toolkit_options_wx.h"

#ifdef __WXGTK__
#include <gtk/gtk.h>
#endif

std::vector<std::string> withoutToolkitOptions(const std::vector<std::string>& words) {
#ifdef __WXGTK__
    if (words.empty()) return words;
    gchar** argv = g_new0(gchar*, words.size() + 1);
    for (size_t i = 0; i < words.size(); ++i) argv[i] = g_strdup(words[i].c_str());
    // The context gtk_parse_args builds. GTK is running already, so parsing takes the options
    // out and sets up nothing again.
    GOptionContext* context = g_option_context_new(nullptr);
    g_option_context_set_ignore_unknown_options(context, TRUE);
    g_option_context_set_help_enabled(context, FALSE);
    g_option_context_set_main_group(context, gtk_get_option_group(FALSE));
    GError* error = nullptr;
    std::vector<std::string> rest = words;
    if (g_option_context_parse_strv(context, &argv, &error)) {
        rest.assign(argv, argv + g_strv_length(argv));
    } else {
        // As in GTK itself: an option value it cannot read leaves the command line as it is.
        g_error_free(error);
    }
    g_option_context_free(context);
    g_strfreev(argv);
    return rest;
#else
    return words;
#endif
}
