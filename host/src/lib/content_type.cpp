/*
 * Looks up a path's extension in a fixed table and falls back to "application/octet-stream". The
 * returned views point at string literals, so they stay valid after the call.
 */
#include "content_type.hpp"

#include <algorithm>
#include <array>
#include <cctype>
#include <string>
#include <utility>

namespace qm {

std::string_view content_type_for(std::string_view path) {
    static constexpr std::array<std::pair<std::string_view, std::string_view>, 22> kTypes{{
        {"html", "text/html"},          {"htm", "text/html"},          {"js", "text/javascript"},
        {"mjs", "text/javascript"},     {"css", "text/css"},           {"json", "application/json"},
        {"txt", "text/plain"},          {"svg", "image/svg+xml"},      {"png", "image/png"},
        {"jpg", "image/jpeg"},          {"jpeg", "image/jpeg"},        {"gif", "image/gif"},
        {"webp", "image/webp"},         {"ico", "image/x-icon"},       {"woff2", "font/woff2"},
        {"woff", "font/woff"},          {"ttf", "font/ttf"},           {"zip", "application/zip"},
        {"wasm", "application/wasm"},   {"mp3", "audio/mpeg"},         {"ogg", "audio/ogg"},
        {"wav", "audio/wav"},
    }};
    const size_t slash = path.rfind('/');
    const size_t dot = path.rfind('.');
    // A dot before the last slash belongs to a folder name: in "a.b/readme" the dot is at 1 and
    // the slash at 3, so there is no extension.
    if (dot == std::string_view::npos || (slash != std::string_view::npos && dot < slash))
        return "application/octet-stream";
    std::string ext(path.substr(dot + 1));
    // "A.PNG" is looked up as "png". The unsigned parameter matters because tolower is undefined
    // for negative values other than EOF.
    std::transform(ext.begin(), ext.end(), ext.begin(), [](unsigned char c) { return std::tolower(c); });
    for (const auto& [e, type] : kTypes)
        if (e == ext) return type;
    return "application/octet-stream";
}

}  // namespace qm
