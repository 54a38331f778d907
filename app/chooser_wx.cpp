// The choosers' places and chosen paths. On GTK both go through GTK itself: wx converts a chosen
// name as strict UTF-8 and hands back an empty path for a folder named in Latin-1, while GTK
// gives the name's bytes as they are on disk.
#include "app/chooser_wx.h"

#include <filesystem>
#include <system_error>

#include <wx/dirdlg.h>
#include <wx/filedlg.h>

#ifdef __WXGTK__
#include <gtk/gtk.h>
#endif

#include "app/dialoge.h"
#include "app/language.h"
#include "app/wxtext_wx.h"

namespace {

#ifdef __WXGTK__

GtkFileChooser* gtkChooser(wxDialog& chooser) { return GTK_FILE_CHOOSER(chooser.GetHandle()); }

void showAt(wxDialog& chooser, const std::string& path, bool select) {
    if (select) {
        gtk_file_chooser_set_filename(gtkChooser(chooser), path.c_str());
    } else {
        gtk_file_chooser_set_current_folder(gtkChooser(chooser), path.c_str());
    }
}

std::string chosenPath(wxDialog& chooser) {
    gchar* name = gtk_file_chooser_get_filename(gtkChooser(chooser));
    std::string path = name ? name : "";
    g_free(name);
    return path;
}

#else

void showAt(wxDialog& chooser, const std::string& path, bool select) {
    if (auto* dir = dynamic_cast<wxDirDialog*>(&chooser)) {
        dir->SetPath(wxFromPath(path));
    } else if (auto* file = dynamic_cast<wxFileDialog*>(&chooser)) {
        if (select) {
            file->SetPath(wxFromPath(path));
        } else {
            file->SetDirectory(wxFromPath(path));
        }
    }
}

std::string chosenPath(wxDialog& chooser) {
    if (auto* dir = dynamic_cast<wxDirDialog*>(&chooser)) return bytesFromWx(dir->GetPath());
    if (auto* file = dynamic_cast<wxFileDialog*>(&chooser)) return bytesFromWx(file->GetPath());
    return std::string();
}

#endif

}  // namespace

void ChooserPlace::openIn(const std::string& folder) {
    std::error_code ec;
    const std::filesystem::path absolute =
        std::filesystem::absolute(std::filesystem::path(folder.empty() ? "." : folder), ec);
    path_ = ec ? folder : absolute.lexically_normal().string();
    // The file choosers take a folder without its trailing separator.
    if (path_.size() > 1 && path_.back() == '/') path_.pop_back();
    select_ = false;
}

ChooserAnswer ChooserPlace::choose(wxDialog& chooser, std::string& chosen) {
    if (!path_.empty()) showAt(chooser, path_, select_);
    if (chooser.ShowModal() != wxID_OK) return ChooserAnswer::Cancelled;
    chosen = chosenPath(chooser);
    if (chosen.empty()) {
        dialoge().meldung(kMessageCaption,
                          sprachtext("This has no path on this computer: please choose a folder "
                                     "or file on it.",
                                     "Dies hat keinen Pfad auf diesem Rechner: bitte einen Ordner "
                                     "oder eine Datei darauf auswaehlen."));
        return ChooserAnswer::NoPath;
    }
    path_ = chosen;
    select_ = true;
    return ChooserAnswer::Chosen;
}
