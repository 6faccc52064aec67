#include "web_schemes.hpp"

#include "asset_request.hpp"
#include "bridge.hpp"
#include "page_request.hpp"

#include <libsoup/soup.h>
#include <webkit2/webkit2.h>

#include <memory>
#include <string>

namespace qm {

void finish_request(WebKitURISchemeRequest* request, HttpResponse&& r) {
    const gsize size = r.body.size();
    auto* body = new std::vector<uint8_t>(std::move(r.body));
    GBytes* bytes = g_bytes_new_with_free_func(body->data(), size, [](gpointer p) { delete static_cast<std::vector<uint8_t>*>(p); }, body);
    GInputStream* stream = g_memory_input_stream_new_from_bytes(bytes);
    g_bytes_unref(bytes);
    WebKitURISchemeResponse* response = webkit_uri_scheme_response_new(stream, static_cast<gint64>(size));
    g_object_unref(stream);
    webkit_uri_scheme_response_set_status(response, static_cast<guint>(r.status), nullptr);
    webkit_uri_scheme_response_set_content_type(response, r.content_type.c_str());
    SoupMessageHeaders* headers = soup_message_headers_new(SOUP_MESSAGE_HEADERS_RESPONSE);
    for (const auto& [name, value] : r.headers) soup_message_headers_append(headers, name.c_str(), value.c_str());
    soup_message_headers_replace(headers, "Content-Type", r.content_type.c_str());
    soup_message_headers_set_content_length(headers, static_cast<goffset>(size));
    webkit_uri_scheme_response_set_http_headers(response, headers);  // takes ownership
    webkit_uri_scheme_request_finish_with_response(request, response);
    g_object_unref(response);
}

std::string_view request_path(WebKitURISchemeRequest* request) {
    const char* uri = webkit_uri_scheme_request_get_uri(request);
    std::string_view u(uri ? uri : "");
    const size_t scheme_end = u.find("://");
    if (scheme_end == std::string_view::npos) return {};
    const size_t path_start = u.find('/', scheme_end + 3);
    if (path_start == std::string_view::npos) return {};
    std::string_view path = u.substr(path_start);
    return path.substr(0, path.find_first_of("?#"));
}

namespace {

struct SchemeData {
    const AppContext* ctx;
    const Bridge* bridge;
};

void on_page_request(WebKitURISchemeRequest* request, gpointer data) {
    const auto* scheme = static_cast<const SchemeData*>(data);
    const std::string_view path = request_path(request);
    if (path.starts_with(kBridgePath)) return scheme->bridge->handle(request);
    const AppContext& ctx = *scheme->ctx;
    finish_request(request, serve_page(*ctx.files, path, ctx.config.content_security_policy, kPageOrigin));
}

struct AssetJob {
    std::string path;
    std::optional<std::string> range;
    const PathScope* scope;
    HttpResponse response;
};

void on_asset_request(WebKitURISchemeRequest* request, gpointer data) {
    const AppContext& ctx = *static_cast<const SchemeData*>(data)->ctx;
    auto* job = new AssetJob{std::string(request_path(request)), std::nullopt, &ctx.config.asset_scope, {}};
    if (SoupMessageHeaders* headers = webkit_uri_scheme_request_get_http_headers(request))
        if (const char* range = soup_message_headers_get_one(headers, "Range")) job->range = range;
    // File reads run on a worker; the request is finished back on the main thread.
    GTask* task = g_task_new(nullptr, nullptr, [](GObject*, GAsyncResult* result, gpointer req) {
        auto* done = static_cast<AssetJob*>(g_task_propagate_pointer(G_TASK(result), nullptr));
        finish_request(WEBKIT_URI_SCHEME_REQUEST(req), std::move(done->response));
        delete done;
        g_object_unref(req);
    }, g_object_ref(request));
    g_task_set_task_data(task, job, nullptr);
    g_task_run_in_thread(task, [](GTask* t, gpointer, gpointer task_data, GCancellable*) {
        auto* j = static_cast<AssetJob*>(task_data);
        j->response = serve_asset(j->path, j->range, *j->scope, kPageOrigin);
        g_task_return_pointer(t, j, nullptr);
    });
    g_object_unref(task);
}

}  // namespace

void register_schemes(WebKitWebContext* web_context, const AppContext& ctx, const Bridge& bridge) {
    WebKitSecurityManager* security = webkit_web_context_get_security_manager(web_context);
    for (std::string_view scheme : {kPageScheme, kAssetScheme}) {
        const std::string s(scheme);
        webkit_security_manager_register_uri_scheme_as_secure(security, s.c_str());
        webkit_security_manager_register_uri_scheme_as_cors_enabled(security, s.c_str());
    }
    auto* data = new SchemeData{&ctx, &bridge};  // lives as long as the process
    webkit_web_context_register_uri_scheme(web_context, std::string(kPageScheme).c_str(), on_page_request, data, nullptr);
    webkit_web_context_register_uri_scheme(web_context, std::string(kAssetScheme).c_str(), on_asset_request, data, nullptr);
}

}  // namespace qm
