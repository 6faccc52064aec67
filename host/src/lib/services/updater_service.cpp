// Registers the updater, configured from the compiled-in settings, once the window exists.
#include "services/updater_service.hpp"

#include "host_services.hpp"
#include "main_context.hpp"

namespace qm {
namespace {

// Reports download progress to a page callback from the worker thread.
DownloadProgress progress_reporter(const CommandRequest& request) {
    const CommandArgs args = request.arguments();
    // Without a view or an "onEvent" callback the result is an empty function.
    if (!request.view || !args.has("onEvent")) return {};
    WebKitWebView* view = request.view;
    const uint32_t id = args.id("onEvent");
    // The updater passes running totals and the page gets differences: 100 then 250 received
    // become chunk lengths 100 and 150. The count is shared so that copies of the returned
    // function continue from the same value.
    auto last = std::make_shared<uint64_t>(0);
    return [view, id, last](uint64_t received, std::optional<uint64_t> total) {
        nlohmann::json message = {{"event", "Progress"},
                                  {"data", {{"chunkLength", received - *last}, {"contentLength", total ? nlohmann::json(*total) : nlohmann::json()}}}};
        *last = received;
        // WebKitGTK belongs to the main thread, so the call is posted there with its own copy of
        // the message.
        run_on_main([view, id, message = std::move(message)] { EventHub::call_page(view, id, message); });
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
    // The handlers below keep this reference, so s.updater has to be set first and must not be
    // replaced while they can run.
    UpdaterService& service = *s.updater;
    const std::string current = config.version.to_string();

    auto worker = [&router](const char* command, std::function<CommandResult(CommandRequest&)> work) {
        router.add("updater", command, on_worker(std::move(work)));
    };
    // Returns a copy made under the lock, so a long download neither holds the mutex nor sees a
    // later "check" replace its release.
    auto release_or_throw = [&service] {
        std::lock_guard lock(service.mutex);
        if (!service.release) throw UpdateError("no update has been found; check for one first");
        return *service.release;
    };
    worker("check", [&service, &config, current](CommandRequest&) {
        // The lock is taken only after the check has its answer. When nothing is found, release
        // becomes empty, the page gets null, and a following "download" fails in release_or_throw.
        auto release = service.updater.check(config.version);
        std::lock_guard lock(service.mutex);
        service.release = release;
        // A package stored before this check was fetched for the earlier result, so it is dropped.
        service.package.reset();
        return CommandResult::json(release ? describe(*release, current) : nlohmann::json());
    });
    worker("download", [&service, release_or_throw](CommandRequest& r) {
        auto bytes = service.updater.download(release_or_throw(), progress_reporter(r));
        std::lock_guard lock(service.mutex);
        service.package = std::move(bytes);
        return CommandResult::json(nullptr);
    });
    worker("install", [&service](CommandRequest&) {
        // Copied under the lock and installed outside it. The stored package stays, so a failed
        // install can be tried again without another download.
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
        // This path neither reads nor sets service.package.
        service.updater.download_and_install(release_or_throw(), progress_reporter(r));
        return CommandResult::json(nullptr);
    });
}

}  // namespace qm
