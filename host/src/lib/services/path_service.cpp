// Path look-ups the page needs to build project paths.
#include "host_services.hpp"

#include <filesystem>

namespace qm {

void register_path_service(CommandRouter& router, HostServices& s) {
    router.add("path", "resolve_directory", [&s](CommandRequest&& r, Reply reply) {
        const CommandArgs args = r.arguments();
        const std::string directory = args.text("directory");
        if (directory == "AppLocalData") return reply(CommandResult::json(s.vars.app_local_data));
        if (directory == "Home") return reply(CommandResult::json(s.vars.home));
        args.fail("directory", "names an unknown directory: " + directory);
    });
    router.add("path", "join", [](CommandRequest&& r, Reply reply) {
        std::filesystem::path joined;
        // operator/= lets an absolute part replace what was joined before it: "a" then "b" gives
        // "a/b", but "a" then "/b" gives "/b". An empty list gives an empty string.
        for (const std::string& part : r.arguments().texts("paths")) joined /= part;
        reply(CommandResult::json(joined.string()));
    });
    router.add("path", "dirname", [](CommandRequest&& r, Reply reply) {
        const std::string path = r.arguments().text("path");
        // Trailing slashes go first because parent_path() of "/a/b/" is "/a/b"; trimmed to "/a/b"
        // it gives "/a". The size test keeps a lone "/".
        std::string trimmed = path;
        while (trimmed.size() > 1 && trimmed.back() == '/') trimmed.pop_back();
        const auto parent = std::filesystem::path(trimmed).parent_path();
        // A bare name such as "a" has an empty parent, while the parent of "/" is "/" itself and
        // needs its own test.
        if (parent.empty() || trimmed == "/") throw std::runtime_error("path " + path + " has no parent folder");
        reply(CommandResult::json(parent.string()));
    });
    router.add_service("path");
}

}  // namespace qm
