#pragma once
#include "app_context.hpp"
#include "http_response.hpp"

#include <string_view>

typedef struct _WebKitWebContext WebKitWebContext;
typedef struct _WebKitURISchemeRequest WebKitURISchemeRequest;

namespace qm {

inline constexpr std::string_view kPageScheme = "qm";
inline constexpr std::string_view kPageOrigin = "qm://localhost";
inline constexpr std::string_view kAssetScheme = "asset";

class Bridge;

// Serves the embedded front end, the command bridge and local asset files on `web_context`.
void register_schemes(WebKitWebContext* web_context, const AppContext& ctx, const Bridge& bridge);

void finish_request(WebKitURISchemeRequest* request, HttpResponse&& response);
// The request's path as written in the URL, so encoded "/" stay distinguishable.
std::string_view request_path(WebKitURISchemeRequest* request);

}  // namespace qm
