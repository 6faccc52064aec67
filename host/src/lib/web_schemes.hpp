#pragma once
#include "app_context.hpp"

#include <string_view>

typedef struct _WebKitWebContext WebKitWebContext;

namespace qm {

inline constexpr std::string_view kPageScheme = "qm";
inline constexpr std::string_view kPageOrigin = "qm://localhost";
inline constexpr std::string_view kAssetScheme = "asset";

// Serves the embedded front end and local asset files on `web_context`.
void register_schemes(WebKitWebContext* web_context, const AppContext& ctx);

}  // namespace qm
