/*
 * Sets up the state the services share and gives them common steps for file commands. A path from
 * the page goes through checked_path, which asks fs_guard, and its result can be passed to
 * open_regular_file. on_worker wraps a command's work so that it runs on the worker pool and its
 * outcome reaches the reply.
 */
#include "host_services.hpp"

#include "main_context.hpp"
#include "services/updater_service.hpp"

#include <fcntl.h>
#include <gio/gio.h>
#include <sys/stat.h>

#include <cerrno>
#include <system_error>

#include <stdexcept>

namespace qm {

// ctx is a reference, so the context must outlive this object.
HostServices::HostServices(const AppContext& context, const WindowCapability& capability, const ScopeVariables& v)
    : ctx(context),
      vars(v),
      fs_guard(PathScope{expand_scope(capability.fs_scope, v)}),
      open_path_guard(PathScope{expand_scope(capability.scope_of("plugin:opener|open_path"), v)}) {}

// Defined here because deleting the unique_ptr's UpdaterService needs the complete type, which the
// header only declares.
HostServices::~HostServices() = default;

CheckedPath checked_path(HostServices& s, const std::string& sent, Access access, Resolve resolve) {
    std::string shown = path_for_message(sent);
    const auto path = s.fs_guard.check(sent, access, resolve);
    if (!path) throw std::runtime_error("forbidden path: " + shown);
    return {std::move(shown), *path};
}

std::string app_local_data_dir(const HostConfig& config) {
    return std::string(g_get_user_data_dir()) + "/" + config.identifier;
}

ScopeVariables scope_variables(const HostConfig& config) { return {app_local_data_dir(config), g_get_home_dir()}; }

OpenedFile open_regular_file(const CheckedPath& file) {
    auto failure = [&](int err) {
        return std::runtime_error("failed to read " + file.shown + ": " + std::error_code(err, std::generic_category()).message());
    };
    UniqueFd fd(open(file.path.c_str(), O_RDONLY | O_CLOEXEC | O_NONBLOCK));
    struct stat info {};
    // errno comes from open when fd is empty and from fstat otherwise.
    if (!fd || fstat(fd.get(), &info) != 0) throw failure(errno);
    // The type is read from the open descriptor, so it describes the very file that will be read,
    // even if the path is replaced meanwhile. A directory can be opened read-only, so it has to be
    // turned away here.
    if (!S_ISREG(info.st_mode)) throw failure(S_ISDIR(info.st_mode) ? EISDIR : EINVAL);
    return {std::move(fd), static_cast<uint64_t>(info.st_size)};
}

Handler on_worker(std::function<CommandResult(CommandRequest&)> work) {
    return [work = std::move(work)](CommandRequest&& request, Reply reply) {
        // std::function may copy its callable; behind a shared_ptr the copies share one request.
        auto shared = std::make_shared<CommandRequest>(std::move(request));
        run_on_worker<CommandResult>([work, shared] {
            try {
                return work(*shared);
            } catch (const std::exception& e) {
                return CommandResult::failure(e.what());
            }
        }, std::move(reply));
    };
}

}  // namespace qm
