/*
 * Compares a requested address with the page's own origin after parsing both, and refuses when
 * either fails to parse. A same-origin address loads in place, while another one can leave the
 * window only by a click, over http or https, with the shell check's consent.
 */
#include "navigation_policy.hpp"

#include "shell_address.hpp"

#include <glib.h>

#include <string>

namespace qm {
namespace {

// Same scheme, host and port, with nothing before the host ("qm://localhost@elsewhere").
bool same_origin(GUri* uri, GUri* origin) {
    // A port left out reads as -1, so spelling out a default port makes a different origin.
    return g_strcmp0(g_uri_get_scheme(uri), g_uri_get_scheme(origin)) == 0 &&
           g_strcmp0(g_uri_get_host(uri), g_uri_get_host(origin)) == 0 && g_uri_get_port(uri) == g_uri_get_port(origin) &&
           g_uri_get_userinfo(uri) == nullptr;
}

}  // namespace

Navigation judge_navigation(std::string_view uri, std::string_view page_origin, bool new_window, bool clicked) {
    const std::string text(uri);
    g_autoptr(GUri) parsed = g_uri_parse(text.c_str(), G_URI_FLAGS_NONE, nullptr);
    g_autoptr(GUri) origin = g_uri_parse(std::string(page_origin).c_str(), G_URI_FLAGS_NONE, nullptr);
    if (!parsed || !origin) return Navigation::Refuse;
    if (same_origin(parsed, origin)) return new_window ? Navigation::Refuse : Navigation::Allow;
    const std::string_view scheme = g_uri_get_scheme(parsed);
    if (clicked && (scheme == "http" || scheme == "https") && is_shell_openable(text)) return Navigation::OpenOutside;
    return Navigation::Refuse;
}

}  // namespace qm
