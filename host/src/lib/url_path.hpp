#pragma once
#include <string>
#include <string_view>

namespace qm {
// Percent-decodes `text` (kept as written when an escape is malformed); invalid UTF-8 becomes U+FFFD.
std::string percent_decode_lossy(std::string_view text);
// Percent-decodes `text`; false when an escape is malformed, encodes NUL, or the result is not UTF-8.
bool percent_decode_strict(std::string_view text, std::string& out);
}
