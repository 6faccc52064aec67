/*
 * Matches whole paths against glob patterns, recursing only at a star, and escapes plain text into
 * a pattern. PathScope::allows needs just one pattern to match, so an empty list allows nothing.
 */
#include "glob_scope.hpp"

namespace qm {
namespace {
constexpr std::string_view kSpecial = "*?\\";
}

bool glob_match(std::string_view pattern, std::string_view path) {
    size_t p = 0, s = 0;
    // Literal runs are walked in place; only a star branches, so "<folder>/**" costs one pass.
    while (p < pattern.size()) {
        const char c = pattern[p];
        if (c == '*') {
            const bool deep = pattern.substr(p).starts_with("**");
            const std::string_view rest = pattern.substr(p + (deep ? 2 : 1));
            if (deep && rest.empty()) return true;
            // i runs up to and including path.size(), so a star can take nothing or all that is
            // left.
            for (size_t i = s; i <= path.size(); ++i) {
                if (glob_match(rest, path.substr(i))) return true;
                if (!deep && i < path.size() && path[i] == '/') break;
            }
            return false;
        }
        if (s == path.size()) return false;
        if (c == '?') {
            if (path[s] == '/') return false;
        } else {
            // A backslash at the very end of the pattern has nothing to escape and stands for
            // itself.
            const char literal = c == '\\' && p + 1 < pattern.size() ? pattern[++p] : c;
            if (literal != path[s]) return false;
        }
        ++p;
        ++s;
    }
    return s == path.size();
}

std::string glob_literal(std::string_view text) {
    std::string out;
    out.reserve(text.size());
    for (const char c : text) {
        if (kSpecial.find(c) != std::string_view::npos) out.push_back('\\');
        out.push_back(c);
    }
    return out;
}

bool PathScope::allows(std::string_view path) const {
    for (const auto& pattern : allow)
        if (glob_match(pattern, path)) return true;
    return false;
}

}  // namespace qm
