#pragma once
#include "http_response.hpp"
#include "served_file_table.hpp"

#include <string_view>

namespace qm {

// The table key a page-scheme request path resolves to, or "" when nothing matches.
std::string resolve_page_key(const ServedFileTable& table, std::string_view url_path);

// Answers a GET on the page origin: single-page routes fall through to "index.html", and every
// HTML page carries the content-security policy with the served script hashes.
HttpResponse serve_page(const ServedFileTable& table, std::string_view url_path, std::string_view policy,
                        std::string_view page_origin);

}  // namespace qm
