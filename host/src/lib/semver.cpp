/*
 * Parses version text, writes it back and orders versions by semantic versioning precedence. The
 * three numbers decide first, and the pre-release text is split into pieces only when they are
 * equal. Parsing and ordering share one strict rule for what counts as a number.
 */
#include "semver.hpp"

#include <charconv>
#include <tuple>
#include <vector>

namespace qm {
namespace {

// Accepts "0" but not "01" or an empty piece. from_chars stops at the first non-digit, so the end
// check refuses "1a"; a value beyond 64 bits sets ec.
bool number(std::string_view s, uint64_t& out) {
    if (s.empty() || (s.size() > 1 && s[0] == '0')) return false;
    auto [end, ec] = std::from_chars(s.data(), s.data() + s.size(), out);
    return ec == std::errc() && end == s.data() + s.size();
}

std::vector<std::string_view> split(std::string_view s, char sep) {
    std::vector<std::string_view> out;
    size_t start = 0;
    // Runs one step past the end so the last piece is stored too; "1..2" gives "1", "" and "2".
    for (size_t i = 0; i <= s.size(); ++i)
        if (i == s.size() || s[i] == sep) {
            out.push_back(s.substr(start, i - start));
            start = i + 1;
        }
    return out;
}

}  // namespace

std::optional<SemVer> SemVer::parse(std::string_view text) {
    if (text.starts_with('v')) text.remove_prefix(1);
    // Cut before the search for '-', as metadata may hold one: "1.0.0+a-b" is a plain 1.0.0.
    text = text.substr(0, text.find('+'));  // build metadata does not order
    SemVer v;
    const size_t dash = text.find('-');
    if (dash != std::string_view::npos) {
        v.pre = std::string(text.substr(dash + 1));
        if (v.pre.empty()) return std::nullopt;
        text = text.substr(0, dash);
    }
    const auto parts = split(text, '.');
    if (parts.size() != 3 || !number(parts[0], v.major) || !number(parts[1], v.minor) || !number(parts[2], v.patch))
        return std::nullopt;
    return v;
}

std::string SemVer::to_string() const {
    std::string s = std::to_string(major) + "." + std::to_string(minor) + "." + std::to_string(patch);
    return pre.empty() ? s : s + "-" + pre;
}

std::strong_ordering SemVer::operator<=>(const SemVer& o) const {
    if (auto c = std::tie(major, minor, patch) <=> std::tie(o.major, o.minor, o.patch); c != 0) return c;
    if (pre.empty() || o.pre.empty()) return pre.empty() <=> o.pre.empty();  // a release sorts after its pre-releases
    const auto a = split(pre, '.'), b = split(o.pre, '.');
    for (size_t i = 0; i < a.size() && i < b.size(); ++i) {
        uint64_t x = 0, y = 0;
        const bool nx = number(a[i], x), ny = number(b[i], y);
        if (nx && ny) {
            // By value, so rc.2 sorts before rc.10, which text order would reverse.
            if (auto c = x <=> y; c != 0) return c;
        } else if (nx != ny) {
            return nx ? std::strong_ordering::less : std::strong_ordering::greater;
        } else if (auto c = a[i].compare(b[i]) <=> 0; c != 0) {
            return c;
        }
    }
    // All shared pieces are equal, so the shorter list sorts first: alpha before alpha.1.
    return a.size() <=> b.size();
}

}  // namespace qm
