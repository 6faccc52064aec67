// Opening folders and addresses with the desktop's default handlers.
#include "host_services.hpp"
#include "shell_address.hpp"

#include <gio/gio.h>

#include <memory>

namespace qm {
namespace {

void launch_default(const std::string& uri, Reply reply) {
    auto* held = new Reply(std::move(reply));
    g_app_info_launch_default_for_uri_async(uri.c_str(), nullptr, nullptr, [](GObject*, GAsyncResult* result, gpointer data) {
        std::unique_ptr<Reply> reply(static_cast<Reply*>(data));
        GError* error = nullptr;
        if (g_app_info_launch_default_for_uri_finish(result, &error)) {
            (*reply)(CommandResult::json(nullptr));
        } else {
            (*reply)(CommandResult::failure(std::string("failed to open: ") + error->message));
            g_error_free(error);
        }
    }, held);
}

}  // namespace

void register_open_services(CommandRouter& router, HostServices& s) {
    router.add("opener", "open_path", [&s](CommandRequest&& r, Reply reply) {
        std::string path;
        try {
            path = string_arg(r.args, "path");
        } catch (const std::exception& e) {
            return reply(CommandResult::failure(e.what()));
        }
        // Letting the page name the program would let it run anything.
        if (const auto with = r.args.find("with"); with != r.args.end() && !with->is_null())
            return reply(CommandResult::failure("Not allowed to choose the program that opens " + path));
        const auto allowed = s.open_path_guard.check(path, Access::Read);
        if (!allowed) return reply(CommandResult::failure("Not allowed to open path " + path));
        gchar* uri = g_filename_to_uri(allowed->c_str(), nullptr, nullptr);
        const std::string target = uri ? uri : "";
        g_free(uri);
        if (target.empty()) return reply(CommandResult::failure("Not allowed to open path " + path));
        launch_default(target, std::move(reply));
    });
    router.add("shell", "open", [](CommandRequest&& r, Reply reply) {
        std::string address;
        try {
            address = string_arg(r.args, "path");
        } catch (const std::exception& e) {
            return reply(CommandResult::failure(e.what()));
        }
        if (!is_shell_openable(address)) return reply(CommandResult::failure("Not allowed to open " + address));
        launch_default(address, std::move(reply));
    });
}

}  // namespace qm
