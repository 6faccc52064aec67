// Path look-ups the page needs to build project paths.
#include "host_services.hpp"

#include <filesystem>

namespace qm {

void register_path_service(CommandRouter& router, HostServices& s) {
    router.add("path", "resolve_directory", [&s](CommandRequest&& r, Reply reply) {
        run_here([&] {
            const std::string directory = string_arg(r.args, "directory");
            if (directory == "AppLocalData") return CommandResult::json(s.vars.app_local_data);
            if (directory == "Home") return CommandResult::json(s.vars.home);
            throw ArgumentError("unknown directory " + directory);
        }, reply);
    });
    router.add("path", "join", [](CommandRequest&& r, Reply reply) {
        run_here([&] {
            const auto paths = r.args.find("paths");
            if (paths == r.args.end() || !paths->is_array()) throw ArgumentError("missing or invalid argument paths");
            std::filesystem::path joined;
            for (const auto& part : *paths) joined /= part.get<std::string>();
            return CommandResult::json(joined.string());
        }, reply);
    });
    router.add("path", "dirname", [](CommandRequest&& r, Reply reply) {
        run_here([&] {
            const std::string path = string_arg(r.args, "path");
            std::string trimmed = path;
            while (trimmed.size() > 1 && trimmed.back() == '/') trimmed.pop_back();
            const auto parent = std::filesystem::path(trimmed).parent_path();
            if (parent.empty() || trimmed == "/") throw std::runtime_error("path " + path + " has no parent folder");
            return CommandResult::json(parent.string());
        }, reply);
    });
    router.add_service("path");
}

}  // namespace qm
