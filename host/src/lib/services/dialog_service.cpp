// Native dialogs; the editor asks only for a save path (the web export).
#include "host_services.hpp"

#include <gtk/gtk.h>

namespace qm {
namespace {

struct SaveJob {
    HostServices* services;
    Reply reply;
};

void add_filters(GtkFileChooser* chooser, const nlohmann::json& filters) {
    if (!filters.is_array()) return;
    for (const auto& f : filters) {
        GtkFileFilter* filter = gtk_file_filter_new();
        gtk_file_filter_set_name(filter, f.value("name", "").c_str());
        for (const auto& ext : f.value("extensions", nlohmann::json::array()))
            gtk_file_filter_add_pattern(filter, ("*." + ext.get<std::string>()).c_str());
        gtk_file_chooser_add_filter(chooser, filter);
    }
}

void on_save_response(GtkDialog* dialog, gint response, gpointer data) {
    auto* job = static_cast<SaveJob*>(data);
    nlohmann::json result = nullptr;
    if (response == GTK_RESPONSE_ACCEPT) {
        if (gchar* path = gtk_file_chooser_get_filename(GTK_FILE_CHOOSER(dialog))) {
            // The user chose this file: the page may write it even outside the granted folders.
            job->services->fs_guard.grant(path, Access::Write);
            result = path;
            g_free(path);
        }
    }
    gtk_widget_destroy(GTK_WIDGET(dialog));
    job->reply(CommandResult::json(result));
    delete job;
}

}  // namespace

void register_dialog_service(CommandRouter& router, HostServices& s) {
    router.add("dialog", "save", [&s](CommandRequest&& r, Reply reply) {
        const nlohmann::json options = r.args.value("options", nlohmann::json::object());
        const std::string title = options.is_object() ? options.value("title", "Save File") : "Save File";
        GtkWidget* dialog = gtk_file_chooser_dialog_new(title.c_str(), s.main_window, GTK_FILE_CHOOSER_ACTION_SAVE,
                                                        "_Cancel", GTK_RESPONSE_CANCEL, "_Save", GTK_RESPONSE_ACCEPT,
                                                        nullptr);
        GtkFileChooser* chooser = GTK_FILE_CHOOSER(dialog);
        gtk_file_chooser_set_do_overwrite_confirmation(chooser, TRUE);
        gtk_window_set_modal(GTK_WINDOW(dialog), TRUE);
        if (options.is_object()) {
            const std::string default_path = options.value("defaultPath", "");
            if (!default_path.empty() && default_path.front() == '/') {
                gtk_file_chooser_set_filename(chooser, default_path.c_str());
                gchar* base = g_path_get_basename(default_path.c_str());
                gtk_file_chooser_set_current_name(chooser, base);
                g_free(base);
            } else if (!default_path.empty()) {
                gtk_file_chooser_set_current_name(chooser, default_path.c_str());
            }
            add_filters(chooser, options.value("filters", nlohmann::json::array()));
        }
        auto* job = new SaveJob{&s, std::move(reply)};
        g_signal_connect(dialog, "response", G_CALLBACK(on_save_response), job);
        gtk_widget_show(dialog);
    });
}

}  // namespace qm
