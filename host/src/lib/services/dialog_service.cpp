// Native dialogs; the editor asks only for a save path (the web export).
#include "host_services.hpp"

#include <gtk/gtk.h>

#include <memory>

namespace qm {
namespace {

// Shows a GTK save dialog for the page and replies with the chosen path, or null when the user
// backs out. The command reads its options, builds and shows the dialog, then returns at once; the
// reply waits in a heap-allocated job until the response handler grants write access to the chosen
// path, destroys the dialog and answers. As with other GTK calls, all of this belongs on the main
// thread.
struct SaveFilter {
    std::string name;
    std::vector<std::string> extensions;
};

// What the page may set; read in full before any dialog exists.
struct SaveOptions {
    std::string title = "Save File";
    std::string default_path;
    std::vector<SaveFilter> filters;
};

SaveOptions save_options(const CommandArgs& args) {
    SaveOptions out;
    const auto options = args.object("options");
    if (!options) return out;
    out.title = options->optional_text("title").value_or(out.title);
    out.default_path = options->optional_text("defaultPath").value_or("");
    for (const CommandArgs& filter : options->objects("filters"))
        out.filters.push_back({filter.optional_text("name").value_or(""), filter.texts("extensions")});
    return out;
}

struct SaveJob {
    HostServices* services;
    Reply reply;
};

// Taking the job into a unique_ptr first frees it on every way out. Cancelling, closing the
// window, or accepting something without a local file name all leave the result null.
void on_save_response(GtkDialog* dialog, gint response, gpointer data) {
    std::unique_ptr<SaveJob> job(static_cast<SaveJob*>(data));
    CommandResult result = CommandResult::json(nullptr);
    if (response == GTK_RESPONSE_ACCEPT) {
        if (g_autofree gchar* path = gtk_file_chooser_get_filename(GTK_FILE_CHOOSER(dialog))) {
            // JSON text must be UTF-8, but a Linux file name may hold other bytes. Such a path is
            // refused before any access is granted.
            if (!g_utf8_validate(path, -1, nullptr)) {
                result = CommandResult::failure("plugin:dialog|save: the chosen file name is not valid UTF-8");
            } else {
                // The user chose this file: the page may write it even outside the granted folders.
                job->services->fs_guard.grant(path, Access::Write);
                result = CommandResult::json(path);
            }
        }
    }
    gtk_widget_destroy(GTK_WIDGET(dialog));
    job->reply(std::move(result));
}

}  // namespace

void register_dialog_service(CommandRouter& router, HostServices& s) {
    router.add("dialog", "save", [&s](CommandRequest&& r, Reply reply) {
        const SaveOptions options = save_options(r.arguments());
        GtkWidget* dialog = gtk_file_chooser_dialog_new(options.title.c_str(), s.main_window, GTK_FILE_CHOOSER_ACTION_SAVE,
                                                        "_Cancel", GTK_RESPONSE_CANCEL, "_Save", GTK_RESPONSE_ACCEPT,
                                                        nullptr);
        GtkFileChooser* chooser = GTK_FILE_CHOOSER(dialog);
        gtk_file_chooser_set_do_overwrite_confirmation(chooser, TRUE);
        gtk_window_set_modal(GTK_WINDOW(dialog), TRUE);
        const std::string& default_path = options.default_path;
        // For "/a/b.zip" the first call selects folder /a, but fills in the name only if the file
        // exists, so the name is set separately. A bare "b.zip" sets just the name.
        if (!default_path.empty() && default_path.front() == '/') {
            gtk_file_chooser_set_filename(chooser, default_path.c_str());
            g_autofree gchar* base = g_path_get_basename(default_path.c_str());
            gtk_file_chooser_set_current_name(chooser, base);
        } else if (!default_path.empty()) {
            gtk_file_chooser_set_current_name(chooser, default_path.c_str());
        }
        for (const SaveFilter& f : options.filters) {
            GtkFileFilter* filter = gtk_file_filter_new();
            gtk_file_filter_set_name(filter, f.name.c_str());
            // Extensions are expected without their dot: "html" becomes the pattern "*.html".
            for (const std::string& ext : f.extensions) gtk_file_filter_add_pattern(filter, ("*." + ext).c_str());
            gtk_file_chooser_add_filter(chooser, filter);  // takes the floating reference
        }
        auto* job = new SaveJob{&s, std::move(reply)};  // owned by on_save_response
        g_signal_connect(dialog, "response", G_CALLBACK(on_save_response), job);
        gtk_widget_show(dialog);
    });
}

}  // namespace qm
