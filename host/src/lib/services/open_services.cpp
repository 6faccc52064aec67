// Opening folders and addresses with the desktop's default handlers.
#include "host_services.hpp"
#include "shell_address.hpp"

#include <gio/gio.h>

#include <memory>

namespace qm {

// The launch finishes later, so the reply moves to the heap: GLib's C callback can capture nothing
// and gets only the raw pointer. The callback takes that pointer back into a unique_ptr, which
// frees the reply after it has been answered with null or with GLib's error text.
void open_with_default_handler(const std::string& uri, Reply reply) {
    g_app_info_launch_default_for_uri_async(uri.c_str(), nullptr, nullptr, [](GObject*, GAsyncResult* result, gpointer data) {
        const std::unique_ptr<Reply> reply(static_cast<Reply*>(data));
        g_autoptr(GError) error = nullptr;
        if (g_app_info_launch_default_for_uri_finish(result, &error)) (*reply)(CommandResult::json(nullptr));
        else (*reply)(CommandResult::failure(std::string("failed to open: ") + error->message));
    }, new Reply(std::move(reply)));
}

void register_open_services(CommandRouter& router, HostServices& s) {
    router.add("opener", "open_path", [&s](CommandRequest&& r, Reply reply) {
        const CommandArgs args = r.arguments();
        const std::string path = args.text("path");
        const std::string shown = path_for_message(path);
        // Letting the page name the program would let it run anything.
        if (args.has("with")) return reply(CommandResult::failure("Not allowed to choose the program that opens " + shown));
        // What the guard returns, not the page's own text, is turned into the URI below.
        const auto allowed = s.open_path_guard.check(path, Access::Read);
        if (!allowed) return reply(CommandResult::failure("Not allowed to open path " + shown));
        // g_filename_to_uri gives null for a path that is not absolute; that gets the same refusal
        // as a path the guard turned down.
        g_autofree gchar* uri = g_filename_to_uri(allowed->c_str(), nullptr, nullptr);
        if (!uri) return reply(CommandResult::failure("Not allowed to open path " + shown));
        // The reply is moved away here, so each refusal has to return before this line.
        open_with_default_handler(uri, std::move(reply));
    });
    router.add("shell", "open", [](CommandRequest&& r, Reply reply) {
        const std::string address = r.arguments().text("path");
        if (!is_shell_openable(address)) return reply(CommandResult::failure("Not allowed to open " + path_for_message(address)));
        open_with_default_handler(address, std::move(reply));
    });
}

}  // namespace qm
