// Registers the updater, configured from the compiled-in settings, once the window exists.
#include "services/updater_service.hpp"

#include "host_services.hpp"

#include <gio/gio.h>

namespace qm {
namespace {

// Reports download progress to a page callback from the worker thread.
DownloadProgress progress_reporter(WebKitWebView* view, const nlohmann::json& args) {
    const auto handler = args.find("onEvent");
    if (!view || handler == args.end() || !handler->is_number_unsigned()) return {};
    const uint32_t id = handler->get<uint32_t>();
    auto last = std::make_shared<uint64_t>(0);
    return [view, id, last](uint64_t received, std::optional<uint64_t> total) {
        nlohmann::json message = {{"event", "Progress"},
                                  {"data", {{"chunkLength", received - *last}, {"contentLength", total ? nlohmann::json(*total) : nlohmann::json()}}}};
        *last = received;
        struct Job {
            WebKitWebView* view;
            uint32_t id;
            nlohmann::json message;
        };
        g_main_context_invoke_full(nullptr, G_PRIORITY_DEFAULT, [](gpointer data) -> gboolean {
            auto* job = static_cast<Job*>(data);
            EventHub::call_page(job->view, job->id, job->message);
            return G_SOURCE_REMOVE;
        }, new Job{view, id, std::move(message)}, [](gpointer data) { delete static_cast<Job*>(data); });
    };
}

nlohmann::json describe(const ReleaseManifest& release, const std::string& current) {
    return {{"version", release.version.to_string()}, {"currentVersion", current}, {"body", release.notes},
            {"date", release.pub_date}};
}

}  // namespace

void register_updater_service(CommandRouter& router, HostServices& s) {
    const HostConfig& config = s.ctx.config;
    UpdaterOptions options;
    options.app_version = config.version.to_string();
    options.package_kind = config.package_type;
    s.updater = std::make_unique<UpdaterService>(
        Updater(make_updater_settings(config.updater.endpoints, config.updater.pubkey), options));
    UpdaterService& service = *s.updater;
    const std::string current = config.version.to_string();

    auto worker = [&router](const char* command, std::function<CommandResult(CommandRequest&)> work) {
        router.add("updater", command, [work = std::move(work)](CommandRequest&& request, Reply reply) {
            auto shared = std::make_shared<CommandRequest>(std::move(request));
            run_in_worker([work, shared] { return work(*shared); }, std::move(reply));
        });
    };
    auto release_or_throw = [&service] {
        std::lock_guard lock(service.mutex);
        if (!service.release) throw UpdateError("no update has been found; check for one first");
        return *service.release;
    };
    worker("check", [&service, &config, current](CommandRequest&) {
        auto release = service.updater.check(config.version);
        std::lock_guard lock(service.mutex);
        service.release = release;
        service.package.reset();
        return CommandResult::json(release ? describe(*release, current) : nlohmann::json());
    });
    worker("download", [&service, release_or_throw](CommandRequest& r) {
        auto bytes = service.updater.download(release_or_throw(), progress_reporter(r.view, r.args));
        std::lock_guard lock(service.mutex);
        service.package = std::move(bytes);
        return CommandResult::json(nullptr);
    });
    worker("install", [&service](CommandRequest&) {
        std::vector<uint8_t> package;
        {
            std::lock_guard lock(service.mutex);
            if (!service.package) throw UpdateError("no update has been downloaded");
            package = *service.package;
        }
        service.updater.install(package);
        return CommandResult::json(nullptr);
    });
    worker("download_and_install", [&service, release_or_throw](CommandRequest& r) {
        service.updater.download_and_install(release_or_throw(), progress_reporter(r.view, r.args));
        return CommandResult::json(nullptr);
    });
}

}  // namespace qm
