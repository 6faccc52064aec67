#include "run.hpp"

#include "app_context.hpp"
#include "fatal.hpp"
#include "injected_scripts.hpp"
#include "web_schemes.hpp"

#include <gtk/gtk.h>
#include <webkit2/webkit2.h>

#include <string>
#include <vector>

namespace qm {
namespace {

struct HostState {
    AppContext ctx;
    RunHooks hooks;
    GMainLoop* loop = nullptr;
    WebKitWebContext* web_context = nullptr;
    int exit_code = 0;
    int open_windows = 0;
};

std::string app_local_data_dir(const HostConfig& config) {
    return std::string(g_get_user_data_dir()) + "/" + config.identifier;
}

WebKitWebContext* make_web_context(const AppContext& ctx) {
    // A persistent store: user preferences live in the page's local storage and IndexedDB.
    const std::string data_dir = app_local_data_dir(ctx.config) + "/webview";
    const std::string cache_dir = std::string(g_get_user_cache_dir()) + "/" + ctx.config.identifier + "/webview";
    WebKitWebsiteDataManager* data = webkit_website_data_manager_new(
        "base-data-directory", data_dir.c_str(), "base-cache-directory", cache_dir.c_str(), nullptr);
    WebKitWebContext* web_context = webkit_web_context_new_with_website_data_manager(data);
    g_object_unref(data);
    register_schemes(web_context, ctx);
    return web_context;
}

void add_user_script(WebKitUserContentManager* manager, std::string_view source) {
    const std::string page_pattern = std::string(kPageOrigin) + "/*";
    const char* allow[] = {page_pattern.c_str(), nullptr};
    WebKitUserScript* script =
        webkit_user_script_new(std::string(source).c_str(), WEBKIT_USER_CONTENT_INJECT_TOP_FRAME,
                               WEBKIT_USER_SCRIPT_INJECT_AT_DOCUMENT_START, allow, nullptr);
    webkit_user_content_manager_add_script(manager, script);
    webkit_user_script_unref(script);
}

WebKitSettings* make_settings() {
    WebKitSettings* settings = webkit_settings_new();
    // Off by default in this webview; the front end needs navigator.storage and the origin-private file system.
    WebKitFeatureList* features = webkit_settings_get_all_features();
    for (gsize i = 0; i < webkit_feature_list_get_length(features); ++i) {
        WebKitFeature* feature = webkit_feature_list_get(features, i);
        const std::string_view id = webkit_feature_get_identifier(feature);
        if (id == "StorageAPI" || id == "FileSystem") webkit_settings_set_feature_enabled(settings, feature, TRUE);
    }
    webkit_feature_list_unref(features);
    webkit_settings_set_enable_developer_extras(settings, FALSE);
    webkit_settings_set_javascript_can_access_clipboard(settings, TRUE);
    return settings;
}

void on_window_destroy(GtkWidget*, gpointer data) {
    auto* state = static_cast<HostState*>(data);
    if (--state->open_windows == 0) g_main_loop_quit(state->loop);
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

    WebKitUserContentManager* content = webkit_user_content_manager_new();
    add_user_script(content, host_presence_script());
    add_user_script(content, opener_link_script());
    add_user_script(content, shell_link_script());
    WebKitSettings* settings = make_settings();
    auto* view = WEBKIT_WEB_VIEW(g_object_new(WEBKIT_TYPE_WEB_VIEW, "web-context", state.web_context, "settings",
                                              settings, "user-content-manager", content, nullptr));
    g_object_unref(settings);
    g_object_unref(content);
    gtk_container_add(GTK_CONTAINER(window), GTK_WIDGET(view));

    ++state.open_windows;
    g_signal_connect(window, "destroy", G_CALLBACK(on_window_destroy), &state);
    if (state.hooks.window_created) state.hooks.window_created(GTK_WINDOW(window), view);

    const std::string url = std::string(kPageOrigin) + "/" + config.page;
    webkit_web_view_load_uri(view, url.c_str());
    gtk_widget_show_all(window);
}

gboolean on_loop_ready(gpointer data) {
    auto* state = static_cast<HostState*>(data);
    for (const WindowConfig& window : state->ctx.config.windows)
        if (window.create_at_startup) create_window(*state, window);
    return G_SOURCE_REMOVE;
}

void set_default_icon(const AppContext& ctx) {
    constexpr int kSide = 32;
    if (ctx.window_icon_rgba.size() != kSide * kSide * 4) return;
    GdkPixbuf* icon = gdk_pixbuf_new_from_data(ctx.window_icon_rgba.data(), GDK_COLORSPACE_RGB, TRUE, 8, kSide, kSide,
                                               kSide * 4, nullptr, nullptr);
    gtk_window_set_default_icon(icon);
    g_object_unref(icon);
}

}  // namespace

int run(int argc, char** argv, const RunHooks& hooks) {
    HostState state{build_context_on_thread(embedded_served_files()), hooks};

    if (!gtk_init_check(&argc, &argv)) fatal("cannot open a display: the windowing toolkit failed to initialise");
    set_default_icon(state.ctx);
    state.web_context = make_web_context(state.ctx);

    state.loop = g_main_loop_new(nullptr, FALSE);
    g_idle_add_full(G_PRIORITY_HIGH, on_loop_ready, &state, nullptr);
    g_main_loop_run(state.loop);
    g_main_loop_unref(state.loop);
    return state.exit_code;
}

}  // namespace qm
