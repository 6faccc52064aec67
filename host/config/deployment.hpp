#pragma once
// Values that differ per deployment of the product rather than per build.
#include <string_view>

namespace qm::deployment {

// Names the per-user data folders and the single-instance bus name.
inline constexpr std::string_view kApplicationIdentifier = "app.quillmere.qmmaker";
inline constexpr std::string_view kWebFontStylesheetOrigin = "https://fonts.googleapis.com";
inline constexpr std::string_view kWebFontFileOrigin = "https://fonts.gstatic.com";
inline constexpr std::string_view kUpdaterEndpoint = "https://quillmere.app/api/qm-maker/updater";
// The package kind the packaging step stamps into the executable; the updater picks its release by it.
inline constexpr std::string_view kPackageType = "deb";

}  // namespace qm::deployment
