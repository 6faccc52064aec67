/*
 * Decodes percent-escaped text through GLib, once leniently, falling back to the raw text and
 * repairing bad UTF-8, and once strictly, leaving `out` untouched on failure.
 */
#include "url_path.hpp"

#include "glib_ptr.hpp"

namespace qm {
namespace {

// GLib refuses a malformed escape and an escaped NUL.
GFreePtr<gchar> unescape(std::string_view text) {
    return GFreePtr<gchar>(g_uri_unescape_segment(text.data(), text.data() + text.size(), nullptr));
}

}  // namespace

std::string percent_decode_lossy(std::string_view text) {
    const GFreePtr<gchar> decoded = unescape(text);
    // Null means a refused escape, so "a%ZZ" comes back as "a%ZZ".
    const std::string raw = decoded ? std::string(decoded.get()) : std::string(text);
    const GFreePtr<gchar> valid(g_utf8_make_valid(raw.data(), static_cast<gssize>(raw.size())));
    return valid.get();
}

bool percent_decode_strict(std::string_view text, std::string& out) {
    const GFreePtr<gchar> decoded = unescape(text);
    // Length -1 reads up to the terminating NUL.
    if (!decoded || !g_utf8_validate(decoded.get(), -1, nullptr)) return false;
    out = decoded.get();
    return true;
}

}  // namespace qm
