/*
 * Maps a request path to a key of the served-file table and builds the response from that key. The
 * key decides the content type and the script hashes, so it has to stay in step with the body.
 */
#include "page_request.hpp"

#include "content_security_policy.hpp"
#include "content_type.hpp"
#include "url_path.hpp"

#include <glib.h>

namespace qm {

HttpResponse plain_text_response(int status, std::string_view text) {
    HttpResponse r;
    r.status = status;
    r.content_type = "text/plain; charset=utf-8";
    r.body.assign(text.begin(), text.end());
    return r;
}

std::string resolve_page_key(const ServedFileTable& table, std::string_view url_path) {
    // One trailing slash goes before decoding, so an encoded one stays. "/docs/" becomes "docs",
    // and the keys tried in order are "/docs", "/docs.html", "/docs/index.html" and "/index.html".
    if (!url_path.empty() && url_path.back() == '/') url_path.remove_suffix(1);
    std::string path = percent_decode_lossy(url_path);
    if (path.empty()) path = "index.html";
    else if (path.front() == '/') path.erase(0, 1);
    for (const std::string& candidate : {path, path + ".html", path + "/index.html", std::string("index.html")}) {
        const std::string key = "/" + candidate;
        if (table.contains(key)) return key;
    }
    return {};
}

HttpResponse serve_page(const ServedFileTable& table, std::string_view url_path, std::string_view policy,
                        std::string_view page_origin) {
    std::string key = resolve_page_key(table, url_path);
    std::optional<std::vector<uint8_t>> body;
    if (!key.empty()) body = table.lookup(key);
    // A corrupt body of the matched file still falls back to the application shell.
    if (!body && key != "/index.html") {
        // The key changes together with the body; otherwise the shell would go out with the type
        // and hashes of the file that failed.
        key = "/index.html";
        body = table.lookup(key);
    }
    if (!body) return plain_text_response(500, "The application files are missing from this build.");

    HttpResponse r;
    r.content_type = std::string(content_type_for(key));
    r.headers.emplace_back("Access-Control-Allow-Origin", std::string(page_origin));
    if (r.content_type == "text/html") {
        r.content_type += "; charset=utf-8";
        // Invalid bytes become U+FFFD, so the body agrees with the charset declared above.
        g_autofree gchar* text = g_utf8_make_valid(reinterpret_cast<const char*>(body->data()), static_cast<gssize>(body->size()));
        const std::string_view html(text);
        r.body.assign(html.begin(), html.end());
        r.headers.emplace_back("Content-Security-Policy", policy_with_hashes(policy, table.csp_hashes(key)));
    } else {
        r.body = std::move(*body);
    }
    return r;
}

}  // namespace qm
