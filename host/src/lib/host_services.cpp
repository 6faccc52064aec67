#include "host_services.hpp"

#include "services/updater_service.hpp"

#include <gio/gio.h>

namespace qm {

HostServices::HostServices(const AppContext& context, const WindowCapability& capability, const ScopeVariables& v)
    : ctx(context),
      vars(v),
      fs_guard(PathScope{expand_scope(capability.fs_scope, v)}),
      open_path_guard(PathScope{expand_scope(capability.scope_of("plugin:opener|open_path"), v)}) {}

HostServices::~HostServices() = default;

std::string string_arg(const nlohmann::json& args, const char* key) {
    const auto it = args.find(key);
    if (it == args.end() || !it->is_string()) throw ArgumentError(std::string("missing or invalid argument ") + key);
    return it->get<std::string>();
}

std::string app_local_data_dir(const HostConfig& config) {
    return std::string(g_get_user_data_dir()) + "/" + config.identifier;
}

ScopeVariables scope_variables(const HostConfig& config) { return {app_local_data_dir(config), g_get_home_dir()}; }

namespace {

CommandResult guarded(const std::function<CommandResult()>& work) {
    try {
        return work();
    } catch (const std::exception& e) {
        return CommandResult::failure(e.what());
    }
}

struct WorkerJob {
    std::function<CommandResult()> work;
    Reply reply;
    CommandResult result;
};

}  // namespace

void run_here(const std::function<CommandResult()>& work, Reply& reply) { reply(guarded(work)); }

void run_in_worker(std::function<CommandResult()> work, Reply reply) {
    auto* job = new WorkerJob{std::move(work), std::move(reply), {}};
    GTask* task = g_task_new(nullptr, nullptr, [](GObject*, GAsyncResult* result, gpointer) {
        auto* done = static_cast<WorkerJob*>(g_task_propagate_pointer(G_TASK(result), nullptr));
        done->reply(std::move(done->result));
        delete done;
    }, nullptr);
    g_task_set_task_data(task, job, nullptr);
    g_task_run_in_thread(task, [](GTask* t, gpointer, gpointer data, GCancellable*) {
        auto* j = static_cast<WorkerJob*>(data);
        j->result = guarded(j->work);
        g_task_return_pointer(t, j, nullptr);
    });
    g_object_unref(task);
}

}  // namespace qm
