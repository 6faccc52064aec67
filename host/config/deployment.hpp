#pragma once
// Values that differ per deployment of the product rather than per build (the identifier and the
// package settings are in product.cmake).
#include <string_view>

namespace qm::deployment {

inline constexpr std::string_view kWebFontStylesheetOrigin = "https://fonts.googleapis.com";
inline constexpr std::string_view kWebFontFileOrigin = "https://fonts.gstatic.com";
inline constexpr std::string_view kUpdaterEndpoint = "https://quillmere.app/api/qm-maker/updater";

}  // namespace qm::deployment
