// What the page may learn about the application.
#include "host_services.hpp"

#include <webkit2/webkit2.h>

namespace qm {

// Answers the page's questions about the application: each command takes no arguments and replies
// at once with one JSON value. The getters run per request and hold a reference to `s`, which must
// outlive them.
void register_app_service(CommandRouter& router, HostServices& s) {
    auto value = [&router](const char* command, std::function<nlohmann::json()> get) {
        router.add("app", command, [get = std::move(get)](CommandRequest&&, Reply reply) { reply(CommandResult::json(get())); });
    };
    value("version", [&s] { return s.ctx.package.version; });
    value("name", [&s] { return s.ctx.package.name; });
    value("identifier", [&s] { return s.ctx.config.identifier; });
    // null in a build that no package installed.
    value("bundle_type", [&s] {
        const std::string& type = s.ctx.config.package_type;
        return type.empty() ? nlohmann::json() : nlohmann::json(type);
    });
    // Asks the WebKitGTK library loaded at run time, not the headers compiled against: 2, 4 and 1
    // give "2.4.1".
    value("shell_version", [] {
        return std::to_string(webkit_get_major_version()) + "." + std::to_string(webkit_get_minor_version()) + "." +
               std::to_string(webkit_get_micro_version());
    });
}

}  // namespace qm
