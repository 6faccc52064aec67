/*
 * Moves jobs between threads with GLib: work goes to GTask's thread pool and its reply returns to
 * the main context it was started from, while run_on_main sends a single job to the default
 * context.
 */
#include "main_context.hpp"

#include <gio/gio.h>

namespace qm {
namespace {

struct WorkerJob {
    std::function<void()> work;
    std::function<void()> reply;
};

}  // namespace

void detail::run_on_worker(std::function<void()> work, std::function<void()> reply) {
    // The task is created here, so its callback runs on this thread's main context.
    g_autoptr(GTask) task = g_task_new(nullptr, nullptr, [](GObject*, GAsyncResult* result, gpointer) {
        static_cast<WorkerJob*>(g_task_get_task_data(G_TASK(result)))->reply();
    }, nullptr);
    // The task owns the job and frees it with itself, so it is still there when the callback runs
    // reply.
    g_task_set_task_data(task, new WorkerJob{std::move(work), std::move(reply)},
                         [](gpointer data) { delete static_cast<WorkerJob*>(data); });
    g_task_run_in_thread(task, [](GTask* t, gpointer, gpointer data, GCancellable*) {
        static_cast<WorkerJob*>(data)->work();
        // Returning a value is what schedules the callback, so it must follow work.
        g_task_return_boolean(t, TRUE);
    });
}

void run_on_main(std::function<void()> job) {
    // A caller that already owns the default context runs the job before this call returns;
    // otherwise it is queued.
    g_main_context_invoke_full(nullptr, G_PRIORITY_DEFAULT, [](gpointer data) -> gboolean {
        (*static_cast<std::function<void()>*>(data))();
        return G_SOURCE_REMOVE;
    }, new std::function<void()>(std::move(job)), [](gpointer data) { delete static_cast<std::function<void()>*>(data); });
}

}  // namespace qm
