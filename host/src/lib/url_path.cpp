#include "url_path.hpp"

#include <glib.h>

namespace qm {
namespace {

int hex_value(char c) {
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    return -1;
}

// Decodes every valid escape; reports whether all escapes were valid.
bool decode(std::string_view text, std::string& out) {
    bool clean = true;
    out.clear();
    out.reserve(text.size());
    for (size_t i = 0; i < text.size(); ++i) {
        if (text[i] == '%' && i + 2 < text.size()) {
            const int hi = hex_value(text[i + 1]), lo = hex_value(text[i + 2]);
            if (hi >= 0 && lo >= 0) {
                out.push_back(static_cast<char>(hi * 16 + lo));
                i += 2;
                continue;
            }
        }
        if (text[i] == '%') clean = false;
        out.push_back(text[i]);
    }
    return clean;
}

}  // namespace

std::string percent_decode_lossy(std::string_view text) {
    std::string raw;
    decode(text, raw);
    gchar* valid = g_utf8_make_valid(raw.data(), static_cast<gssize>(raw.size()));
    std::string out(valid);
    g_free(valid);
    return out;
}

bool percent_decode_strict(std::string_view text, std::string& out) {
    return decode(text, out) && g_utf8_validate(out.data(), static_cast<gssize>(out.size()), nullptr) &&
           out.find('\0') == std::string::npos;
}

}  // namespace qm
