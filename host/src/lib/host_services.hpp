#pragma once
// State the host's services share, and their registration on the command router.
#include "app_context.hpp"
#include "capability.hpp"
#include "command_router.hpp"
#include "event_hub.hpp"
#include "pack_paths.hpp"
#include "path_guard.hpp"

#include <functional>
#include <memory>
#include <stdexcept>

typedef struct _GtkWindow GtkWindow;

namespace qm {

class UpdaterService;

struct HostServices {
    HostServices(const AppContext& context, const WindowCapability& capability, const ScopeVariables& vars);
    ~HostServices();

    const AppContext& ctx;
    ScopeVariables vars;
    PathGuard fs_guard;
    PathGuard open_path_guard;
    PendingQmpackPaths pending;
    EventHub events;
    GtkWindow* main_window = nullptr;
    std::function<void(int)> exit;
    std::function<void()> restart;
    std::unique_ptr<UpdaterService> updater;
};

// A command's arguments were not what it takes.
struct ArgumentError : std::runtime_error {
    using std::runtime_error::runtime_error;
};

std::string string_arg(const nlohmann::json& args, const char* key);

// Runs `work` on the worker pool and replies on the main thread; exceptions become rejections.
void run_in_worker(std::function<CommandResult()> work, Reply reply);
// Same contract, on the calling (main) thread.
void run_here(const std::function<CommandResult()>& work, Reply& reply);

ScopeVariables scope_variables(const HostConfig& config);
std::string app_local_data_dir(const HostConfig& config);

void register_fs_service(CommandRouter& router, HostServices& services);
void register_path_service(CommandRouter& router, HostServices& services);
void register_dialog_service(CommandRouter& router, HostServices& services);
void register_open_services(CommandRouter& router, HostServices& services);  // "opener" and "shell"
void register_process_service(CommandRouter& router, HostServices& services);
void register_app_service(CommandRouter& router, HostServices& services);
void register_event_service(CommandRouter& router, HostServices& services);
void register_updater_service(CommandRouter& router, HostServices& services);
// The application's own command: take_pending_qmpack_paths.
void register_app_commands(CommandRouter& router, HostServices& services);

}  // namespace qm
