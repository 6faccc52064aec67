#include "run.hpp"

#include "app_context.hpp"
#include "bridge.hpp"
#include "capability.hpp"
#include "close_handshake.hpp"
#include "command_router.hpp"
#include "fatal.hpp"
#include "glib_ptr.hpp"
#include "host_services.hpp"
#include "injected_scripts.hpp"
#include "navigation_policy.hpp"
#include "pack_paths.hpp"
#include "single_instance.hpp"
#include "web_schemes.hpp"

#include <gtk/gtk.h>
#include <unistd.h>
#include <webkit2/webkit2.h>

#include <cerrno>
#include <cstring>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

namespace qm {
namespace {

struct HostState {
    AppContext ctx;
    RunHooks hooks;
    std::vector<std::string> args;
    std::vector<std::string> startup_packs;
    WindowCapability capability;
    std::unique_ptr<HostServices> services;
    std::unique_ptr<CommandRouter> router;
    std::unique_ptr<Bridge> bridge;
    SingleInstance single_instance;
    std::unique_ptr<GMainLoop, decltype(&g_main_loop_unref)> loop{nullptr, g_main_loop_unref};
    GObjectPtr<WebKitWebContext> web_context;
    // The program file as it was when this process started; an update replaces what is there.
    std::string program;
    int exit_code = 0;
    bool restart = false;
    int open_windows = 0;
};

void on_download_started(WebKitWebContext*, WebKitDownload* download, gpointer) {
    // Files reach the disk only through the save dialog and the file service.
    webkit_download_cancel(download);
}

// A WebDriver session drives the window the user would see, never a second view.
WebKitWebView* on_automation_view_wanted(WebKitAutomationSession*, gpointer data) {
    GtkWindow* main_window = static_cast<HostState*>(data)->services->main_window;
    return main_window ? WEBKIT_WEB_VIEW(gtk_bin_get_child(GTK_BIN(main_window))) : nullptr;
}

void on_automation_started(WebKitWebContext*, WebKitAutomationSession* session, gpointer data) {
    g_signal_connect(session, "create-web-view", G_CALLBACK(on_automation_view_wanted), data);
}

GObjectPtr<WebKitWebContext> make_web_context(HostState& state) {
    // A persistent store: user preferences live in the page's local storage and IndexedDB.
    const HostConfig& config = state.ctx.config;
    const std::string data_dir = app_local_data_dir(config) + "/webview";
    const std::string cache_dir = std::string(g_get_user_cache_dir()) + "/" + config.identifier + "/webview";
    g_autoptr(WebKitWebsiteDataManager) data = webkit_website_data_manager_new(
        "base-data-directory", data_dir.c_str(), "base-cache-directory", cache_dir.c_str(), nullptr);
    GObjectPtr<WebKitWebContext> web_context(webkit_web_context_new_with_website_data_manager(data));
    register_schemes(web_context.get(), state.ctx, *state.bridge);
    g_signal_connect(web_context.get(), "download-started", G_CALLBACK(on_download_started), nullptr);
    if (state.hooks.allow_automation) {
        webkit_web_context_set_automation_allowed(web_context.get(), TRUE);
        g_signal_connect(web_context.get(), "automation-started", G_CALLBACK(on_automation_started), &state);
    }
    return web_context;
}

void add_user_script(WebKitUserContentManager* manager, std::string_view source) {
    const std::string page_pattern = std::string(kPageOrigin) + "/*";
    const char* allow[] = {page_pattern.c_str(), nullptr};
    g_autoptr(WebKitUserScript) script =
        webkit_user_script_new(std::string(source).c_str(), WEBKIT_USER_CONTENT_INJECT_TOP_FRAME,
                               WEBKIT_USER_SCRIPT_INJECT_AT_DOCUMENT_START, allow, nullptr);
    webkit_user_content_manager_add_script(manager, script);
}

WebKitSettings* make_settings() {
    WebKitSettings* settings = webkit_settings_new();
    // Off by default in this webview; the front end needs navigator.storage and the origin-private file system,
    // and the pack maker writes its files there with createWritable, which needs the last two.
    const std::unique_ptr<WebKitFeatureList, decltype(&webkit_feature_list_unref)> features(
        webkit_settings_get_all_features(), webkit_feature_list_unref);
    for (gsize i = 0; i < webkit_feature_list_get_length(features.get()); ++i) {
        WebKitFeature* feature = webkit_feature_list_get(features.get(), i);
        const std::string_view id = webkit_feature_get_identifier(feature);
        if (id == "StorageAPI" || id == "FileSystem" || id == "FileSystemWritableStream" || id == "AccessHandle")
            webkit_settings_set_feature_enabled(settings, feature, TRUE);
    }
    webkit_settings_set_enable_developer_extras(settings, FALSE);
    webkit_settings_set_javascript_can_access_clipboard(settings, TRUE);
    return settings;
}

void on_window_destroy(GtkWidget*, gpointer data) {
    auto* state = static_cast<HostState*>(data);
    if (--state->open_windows == 0) g_main_loop_quit(state->loop.get());
}

void on_load_changed(WebKitWebView* view, WebKitLoadEvent event, gpointer data) {
    // Listeners belong to one page load.
    if (event == WEBKIT_LOAD_COMMITTED) static_cast<HostState*>(data)->services->events.forget(view);
}

// Applies the navigation rule; true when the view may go there.
bool follow_navigation(WebKitNavigationAction* action, bool new_window) {
    const char* uri = webkit_uri_request_get_uri(webkit_navigation_action_get_request(action));
    // A followed link, or a window opened on a user gesture; a script that sets the location is neither.
    const bool clicked = webkit_navigation_action_get_navigation_type(action) == WEBKIT_NAVIGATION_TYPE_LINK_CLICKED ||
                         (new_window && webkit_navigation_action_is_user_gesture(action));
    switch (judge_navigation(uri ? uri : "", kPageOrigin, new_window, clicked)) {
        case Navigation::Allow:
            return true;
        case Navigation::OpenOutside:
            open_with_default_handler(uri, [](CommandResult) {});
            return false;
        case Navigation::Refuse:
            return false;
    }
    return false;
}

gboolean on_decide_policy(WebKitWebView*, WebKitPolicyDecision* decision, WebKitPolicyDecisionType type, gpointer) {
    if (type == WEBKIT_POLICY_DECISION_TYPE_RESPONSE) {
        // What the view cannot show would become a download.
        if (webkit_response_policy_decision_is_mime_type_supported(WEBKIT_RESPONSE_POLICY_DECISION(decision))) return FALSE;
        webkit_policy_decision_ignore(decision);
        return TRUE;
    }
    WebKitNavigationAction* action =
        webkit_navigation_policy_decision_get_navigation_action(WEBKIT_NAVIGATION_POLICY_DECISION(decision));
    if (follow_navigation(action, type == WEBKIT_POLICY_DECISION_TYPE_NEW_WINDOW_ACTION)) webkit_policy_decision_use(decision);
    else webkit_policy_decision_ignore(decision);
    return TRUE;
}

// window.open: no second web view is ever made.
GtkWidget* on_create(WebKitWebView*, WebKitNavigationAction* action, gpointer) {
    follow_navigation(action, true);
    return nullptr;
}

void create_window(HostState& state, const WindowConfig& config) {
    GtkWidget* window = gtk_window_new(GTK_WINDOW_TOPLEVEL);
    gtk_window_set_title(GTK_WINDOW(window), config.title.c_str());
    gtk_window_set_role(GTK_WINDOW(window), config.label.c_str());
    gtk_widget_set_name(window, config.label.c_str());
    gtk_window_set_default_size(GTK_WINDOW(window), config.width, config.height);
    gtk_window_set_resizable(GTK_WINDOW(window), config.resizable);
    if (config.min_width > 0 || config.min_height > 0) {
        GdkGeometry hints{};
        hints.min_width = config.min_width;
        hints.min_height = config.min_height;
        gtk_window_set_geometry_hints(GTK_WINDOW(window), nullptr, &hints, GDK_HINT_MIN_SIZE);
    }
    if (config.centered) gtk_window_set_position(GTK_WINDOW(window), GTK_WIN_POS_CENTER);

    g_autoptr(WebKitUserContentManager) content = webkit_user_content_manager_new();
    add_user_script(content, state.bridge->page_script());
    add_user_script(content, opener_link_script());
    add_user_script(content, shell_link_script());
    g_autoptr(WebKitSettings) settings = make_settings();
    const gboolean automated = state.hooks.allow_automation && config.label == "main";
    auto* view = WEBKIT_WEB_VIEW(g_object_new(WEBKIT_TYPE_WEB_VIEW, "web-context", state.web_context.get(), "settings",
                                              settings, "user-content-manager", content, "is-controlled-by-automation",
                                              automated, nullptr));
    g_object_set_data_full(G_OBJECT(view), "qm-window-label", g_strdup(config.label.c_str()), g_free);
    g_signal_connect(view, "load-changed", G_CALLBACK(on_load_changed), &state);
    g_signal_connect(view, "decide-policy", G_CALLBACK(on_decide_policy), nullptr);
    g_signal_connect(view, "create", G_CALLBACK(on_create), nullptr);
    state.bridge->attach_text_channel(content, view);
    gtk_container_add(GTK_CONTAINER(window), GTK_WIDGET(view));
    if (config.label == "main") {
        state.services->main_window = GTK_WINDOW(window);
        finish_page_before_close(GTK_WINDOW(window), view);
    }

    ++state.open_windows;
    g_signal_connect(window, "destroy", G_CALLBACK(on_window_destroy), &state);
    if (state.hooks.window_created) state.hooks.window_created(GTK_WINDOW(window), view);

    const std::string url = std::string(kPageOrigin) + "/" + config.page;
    webkit_web_view_load_uri(view, url.c_str());
    gtk_widget_show_all(window);
}

// Runs before the loop dispatches anything else, so no page command sees the queue unfilled.
void setup_hook(HostState& state) {
    try {
        register_updater_service(*state.router, *state.services);
    } catch (const std::exception& e) {
        fatal(std::string("failed to set up the updater: ") + e.what());
    }
    if (state.startup_packs.empty()) return;
    const std::string cwd = std::filesystem::current_path().string();
    for (const std::string& path : state.startup_packs) {
        if (path.front() == '/') state.services->fs_guard.grant(path, Access::Read);
        else state.services->fs_guard.grant_relative(path, cwd + "/" + path);
    }
    state.services->pending.append(state.startup_packs);
    state.startup_packs.clear();
}

gboolean on_loop_ready(gpointer data) {
    auto* state = static_cast<HostState*>(data);
    for (const WindowConfig& window : state->ctx.config.windows)
        if (window.create_at_startup) create_window(*state, window);
    setup_hook(*state);
    return G_SOURCE_REMOVE;
}

void on_second_instance(HostState& state, const std::vector<std::string>& argv, const std::string& cwd) {
    const std::vector<std::string> packs = pack_paths_from_args(argv);
    if (packs.empty()) return;
    for (const std::string& path : packs) {
        if (path.front() == '/') state.services->fs_guard.grant(path, Access::Read);
        else if (!cwd.empty()) state.services->fs_guard.grant_relative(path, cwd + "/" + path);
    }
    state.services->events.emit("qmpack-open-request", packs);
}

void set_default_icon(const AppContext& ctx) {
    constexpr int kSide = 32;
    if (ctx.window_icon_rgba.size() != kSide * kSide * 4) return;
    g_autoptr(GdkPixbuf) icon = gdk_pixbuf_new_from_data(ctx.window_icon_rgba.data(), GDK_COLORSPACE_RGB, TRUE, 8, kSide,
                                                         kSide, kSide * 4, nullptr, nullptr);
    gtk_window_set_default_icon(icon);
}

void register_services(HostState& state) {
    HostServices& services = *state.services;
    CommandRouter& router = *state.router;
    router.add_service("single-instance");
    register_open_services(router, services);
    register_fs_service(router, services);
    register_batch_write_service(router, services);
    register_file_range_service(router, services);
    register_zip_service(router, services);
    register_dialog_service(router, services);
    register_process_service(router, services);
    for (const char* builtin : {"path", "event", "window", "webview", "app", "resources", "image", "menu"})
        router.add_service(builtin);
    register_path_service(router, services);
    register_event_service(router, services);
    register_app_service(router, services);
    register_app_commands(router, services);
    services.exit = [&state](int code) {
        state.exit_code = code;
        g_main_loop_quit(state.loop.get());
    };
    services.restart = [&state] {
        if (state.program.empty() || access(state.program.c_str(), X_OK) != 0)
            throw std::runtime_error("cannot restart: the program file " + state.program + " cannot be started");
        state.restart = true;
        g_main_loop_quit(state.loop.get());
    };
}

[[noreturn]] void restart_process(HostState& state) {
    std::vector<char*> argv;
    for (auto& a : state.args) argv.push_back(a.data());
    argv.push_back(nullptr);
    execv(state.program.c_str(), argv.data());
    fatal("restart failed: " + state.program + ": " + std::strerror(errno));
}

}  // namespace

int run(int argc, char** argv, const RunHooks& hooks) {
    // WebKit opens a remote inspector port to whoever sets these; no other thread reads the environment yet.
    if (!hooks.allow_automation)
        for (const char* name : {"WEBKIT_INSPECTOR_SERVER", "WEBKIT_INSPECTOR_HTTP_SERVER"}) g_unsetenv(name);
    // The editor's pages are boxes and text, which the webview paints leaner on the processor: painted
    // through the graphics driver, every kind of shape compiles a shader program of its own, and a
    // software driver keeps tens of megabytes of them. WebGL canvases are drawn on the GPU either way.
    // The web process reads this when it starts; a value the user set is kept.
    g_setenv("WEBKIT_SKIA_ENABLE_CPU_RENDERING", "1", FALSE);
    auto state = std::make_unique<HostState>();
    state->args = args_as_text(argc, argv);
    std::error_code no_program;
    state->program = std::filesystem::read_symlink("/proc/self/exe", no_program).string();
    state->startup_packs = pack_paths_from_args(state->args);
    state->hooks = hooks;

    state->ctx = build_context_on_thread(embedded_served_files());
    try {
        state->capability = compiled_capability();
    } catch (const std::exception& e) {
        fatal(std::string("the permission set is invalid: ") + e.what());
    }
    state->services = std::make_unique<HostServices>(state->ctx, state->capability, scope_variables(state->ctx.config));
    state->router = std::make_unique<CommandRouter>(state->capability);
    state->bridge = std::make_unique<Bridge>(*state->router);

    // A later launch only hands its arguments over, so it asks before starting the toolkit and the
    // webview, which would make every pack opened from the file manager wait for them. The running
    // program answers from its loop, by when everything below is set up.
    HostState* raw = state.get();
    if (!state->single_instance.start(state->ctx.config.identifier, state->args,
                                      [raw](std::vector<std::string> argv, std::string cwd) {
                                          on_second_instance(*raw, argv, cwd);
                                      }))
        return 0;

    // The desktop groups windows by these: the X11 WM_CLASS (both parts) and the Wayland app id must
    // equal the desktop entry's name. The program name must be set before the toolkit starts; the
    // class after, since starting sets it to the capitalised program name.
    g_set_prgname(state->ctx.config.identifier.c_str());
    if (!gtk_init_check(&argc, &argv)) fatal("cannot open a display: the windowing toolkit failed to initialise");
    gdk_set_program_class(state->ctx.config.identifier.c_str());
    set_default_icon(state->ctx);
    state->web_context = make_web_context(*state);
    register_services(*state);

    state->loop.reset(g_main_loop_new(nullptr, FALSE));
    g_idle_add_full(G_PRIORITY_HIGH, on_loop_ready, state.get(), nullptr);
    g_main_loop_run(state->loop.get());
    state->single_instance.release();
    if (state->restart) restart_process(*state);
    return state->exit_code;
}

}  // namespace qm
