#pragma once
#include "http_response.hpp"

#include <string_view>

namespace qm {

// Plugin modules are served on the page's own scheme so the page policy's 'self' admits them
// without object URLs or eval.
inline constexpr std::string_view kPluginPath = "/__qm_plugin__/";

// Answers "/__qm_plugin__/<folder>/<file>" with query "sha256=<hex>": the file from
// "<projects_root>/<folder>/plugins/", only when its bytes hash to the query. 400 for a malformed
// request, 403 for a name or link leading elsewhere, 404 for a missing file, 409 for other bytes.
HttpResponse serve_plugin(std::string_view url_path, std::string_view query, std::string_view projects_root);

}  // namespace qm
