/*
 * Gathers configuration, package details, the served-file table and the window icon into one
 * context. The build runs on a helper thread with a larger stack, and its result or error text
 * comes back through a job record on the caller's stack, read after the join.
 */
#include "app_context.hpp"

#include "fatal.hpp"

#include <pthread.h>

#include <exception>
#include <optional>
#include <string>

extern "C" const unsigned char qm_window_icon[];
extern "C" const unsigned char qm_window_icon_end[];

namespace qm {

// The context keeps a pointer to the table and a view of the linked-in icon bytes, so the table
// must outlive it.
AppContext app_context(const ServedFileTable& files) {
    AppContext ctx;
    ctx.config = make_host_config();
    const HostConfig& c = ctx.config;
    ctx.package = {c.product_name, c.version.to_string(), c.authors, c.description, c.package_name};
    ctx.files = &files;
    ctx.window_icon_rgba = {qm_window_icon, static_cast<size_t>(qm_window_icon_end - qm_window_icon)};
    return ctx;
}

namespace {

struct ThreadJob {
    const ServedFileTable* files;
    std::optional<AppContext> result;
    std::string error;
};

// An exception that left a thread's start function would end the process, so each one becomes text
// for the joining thread.
void* context_thread_main(void* arg) {
    auto* job = static_cast<ThreadJob*>(arg);
    try {
        job->result = app_context(*job->files);
    } catch (const std::exception& e) {
        job->error = e.what();
    } catch (...) {
        job->error = "unknown error";
    }
    return nullptr;
}

}  // namespace

AppContext build_context_on_thread(const ServedFileTable& files) {
    constexpr size_t kStack = 8 * 1024 * 1024;
    ThreadJob job{&files, std::nullopt, {}};
    pthread_attr_t attr;
    pthread_t thread;
    if (pthread_attr_init(&attr) != 0 || pthread_attr_setstacksize(&attr, kStack) != 0 ||
        pthread_create(&thread, &attr, context_thread_main, &job) != 0)
        fatal("unable to create thread with 8MiB stack");
    pthread_attr_destroy(&attr);
    // Linux allows 15 characters in a thread name; this one has 14.
    pthread_setname_np(thread, "qm-app-context");
    // The job lives in this stack frame, so the thread must finish before it is read or goes away.
    pthread_join(thread, nullptr);
    if (!job.result) fatal("the application context panicked during creation: " + job.error);
    return std::move(*job.result);
}

}  // namespace qm
