/*
 * Answers WebKit requests for the page and asset schemes. register_schemes binds each scheme to a
 * handler, which copies what it needs out of the request and gives answer_on_worker a function
 * that builds the response; the result then reaches finish_request on the main thread. Bridge
 * paths leave this route, because the bridge takes over the request itself. The handlers share one
 * AppContext and one Bridge by pointer, so both must outlive the web context, and the AppContext
 * any running worker too.
 */
#include "web_schemes.hpp"

#include "asset_request.hpp"
#include "bridge.hpp"
#include "glib_ptr.hpp"
#include "main_context.hpp"
#include "host_services.hpp"
#include "page_request.hpp"
#include "plugin_request.hpp"

#include <libsoup/soup.h>
#include <webkit2/webkit2.h>

#include <memory>
#include <string>

namespace qm {

void finish_request(WebKitURISchemeRequest* request, HttpResponse&& r) {
    const gsize size = r.body.size();
    // The body moves to the heap so GBytes can point into its buffer without a copy; the free
    // function deletes the vector when the last reference to the bytes goes. The size is read
    // beforehand because the move empties r.body.
    auto* body = new std::vector<uint8_t>(std::move(r.body));
    g_autoptr(GBytes) bytes = g_bytes_new_with_free_func(body->data(), size, [](gpointer p) { delete static_cast<std::vector<uint8_t>*>(p); }, body);
    g_autoptr(GInputStream) stream = g_memory_input_stream_new_from_bytes(bytes);
    g_autoptr(WebKitURISchemeResponse) response = webkit_uri_scheme_response_new(stream, static_cast<gint64>(size));
    webkit_uri_scheme_response_set_status(response, static_cast<guint>(r.status), nullptr);
    webkit_uri_scheme_response_set_content_type(response, r.content_type.c_str());
    SoupMessageHeaders* headers = soup_message_headers_new(SOUP_MESSAGE_HEADERS_RESPONSE);
    for (const auto& [name, value] : r.headers) soup_message_headers_append(headers, name.c_str(), value.c_str());
    // Replacing after the loop leaves a single Content-Type even if r.headers already carried one.
    soup_message_headers_replace(headers, "Content-Type", r.content_type.c_str());
    soup_message_headers_set_content_length(headers, static_cast<goffset>(size));
    webkit_uri_scheme_response_set_http_headers(response, headers);  // takes ownership
    webkit_uri_scheme_request_finish_with_response(request, response);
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

// Builds the answer on a worker and finishes the request back on the main thread.
void answer_on_worker(WebKitURISchemeRequest* request, std::function<HttpResponse()> answer) {
    // The completion callback captures this pointer, which keeps the request alive until it has
    // been finished.
    std::shared_ptr<WebKitURISchemeRequest> held(hold(request));
    run_on_worker<HttpResponse>([answer = std::move(answer)] {
        // An exception becomes a 500 answer, so the request is still finished instead of being
        // left pending.
        try {
            return answer();
        } catch (const std::exception& e) {
            return plain_text_response(500, e.what());
        }
    }, [held](HttpResponse response) { finish_request(held.get(), std::move(response)); });
}

void on_page_request(WebKitURISchemeRequest* request, gpointer data) {
    const auto* scheme = static_cast<const SchemeData*>(data);
    const std::string path(request_path(request));
    if (path.starts_with(kBridgePath)) return scheme->bridge->handle(request);
    const AppContext& ctx = *scheme->ctx;
    if (path.starts_with(kPluginPath)) {
        const char* uri = webkit_uri_scheme_request_get_uri(request);
        std::string_view u(uri ? uri : "");
        const size_t mark = u.find('?');
        std::string query(mark == std::string_view::npos ? std::string_view() : u.substr(mark + 1));
        // Cuts the fragment off: "?a=1#top" leaves "a=1". Without a "#", find returns npos and the
        // whole query stays.
        query = query.substr(0, query.find('#'));
        return answer_on_worker(request, [&ctx, path, query] {
            return serve_plugin(path, query, app_local_data_dir(ctx.config) + "/projects");
        });
    }
    answer_on_worker(request, [&ctx, path] {
        return serve_page(*ctx.files, path, ctx.config.content_security_policy, kPageOrigin);
    });
}

void on_asset_request(WebKitURISchemeRequest* request, gpointer data) {
    const AppContext& ctx = *static_cast<const SchemeData*>(data)->ctx;
    std::optional<std::string> range;
    if (SoupMessageHeaders* headers = webkit_uri_scheme_request_get_http_headers(request))
        if (const char* value = soup_message_headers_get_one(headers, "Range")) range = value;
    // The path is copied while the handler still runs, and the range was copied above, so the
    // worker does not touch the request's own strings.
    answer_on_worker(request, [&ctx, path = std::string(request_path(request)), range] {
        return serve_asset(path, range, ctx.config.asset_scope, kPageOrigin);
    });
}

}  // namespace

void register_schemes(WebKitWebContext* web_context, const AppContext& ctx, const Bridge& bridge) {
    WebKitSecurityManager* security = webkit_web_context_get_security_manager(web_context);
    // Secure keeps WebKit from treating these schemes as insecure content, and CORS-enabled lets
    // pages make cross-origin requests to them, such as from the page origin to an asset.
    for (std::string_view scheme : {kPageScheme, kAssetScheme}) {
        const std::string s(scheme);
        webkit_security_manager_register_uri_scheme_as_secure(security, s.c_str());
        webkit_security_manager_register_uri_scheme_as_cors_enabled(security, s.c_str());
    }
    // Each registration gets its own SchemeData, so WebKit can free the two separately without a
    // double delete; the context and bridge they point to are not freed.
    const auto free_data = [](gpointer p) { delete static_cast<SchemeData*>(p); };
    webkit_web_context_register_uri_scheme(web_context, std::string(kPageScheme).c_str(), on_page_request,
                                           new SchemeData{&ctx, &bridge}, free_data);
    webkit_web_context_register_uri_scheme(web_context, std::string(kAssetScheme).c_str(), on_asset_request,
                                           new SchemeData{&ctx, &bridge}, free_data);
}

}  // namespace qm
