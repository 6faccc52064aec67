#pragma once
// State the host's services share, and their registration on the command router.
#include "app_context.hpp"
#include "capability.hpp"
#include "command_router.hpp"
#include "event_hub.hpp"
#include "pack_paths.hpp"
#include "path_guard.hpp"
#include "unique_fd.hpp"

#include <cstdint>
#include <functional>
#include <memory>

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

// A path the page sent, once the file guard has let it through.
struct CheckedPath {
    std::string shown;  // as the page sent it, for messages
    std::string path;   // what to operate on
};

// The path `sent` resolves to under the file guard; throws "forbidden path: ..." when it is refused.
CheckedPath checked_path(HostServices& s, const std::string& sent, Access access, Resolve resolve = Resolve::Target);

// A regular file opened for reading, and its size when opened.
struct OpenedFile {
    UniqueFd fd;
    uint64_t size = 0;
};

// Opens `file` for reading without blocking, so a pipe fails instead of waiting for a writer;
// throws "failed to read ..." when it cannot be opened or is not a regular file.
OpenedFile open_regular_file(const CheckedPath& file);

// A handler whose work runs on the worker pool; what it throws becomes the rejection.
Handler on_worker(std::function<CommandResult(CommandRequest&)> work);

ScopeVariables scope_variables(const HostConfig& config);
std::string app_local_data_dir(const HostConfig& config);

// Hands `uri` to the desktop's default handler; `reply` hears whether it started.
void open_with_default_handler(const std::string& uri, Reply reply);

void register_fs_service(CommandRouter& router, HostServices& services);
void register_batch_write_service(CommandRouter& router, HostServices& services);  // "fs|write_files"
void register_file_range_service(CommandRouter& router, HostServices& services);   // "fs|read_ranges", "fs|copy_ranges"
void register_zip_service(CommandRouter& router, HostServices& services);          // "fs|write_zip"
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
