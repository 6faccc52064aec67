#include "glob_scope.hpp"

namespace qm {

bool glob_match(std::string_view pattern, std::string_view path) {
    if (pattern.empty()) return path.empty();
    if (pattern.starts_with("**")) {
        const std::string_view rest = pattern.substr(2);
        for (size_t i = 0; i <= path.size(); ++i)
            if (glob_match(rest, path.substr(i))) return true;
        return false;
    }
    if (pattern.front() == '*') {
        const std::string_view rest = pattern.substr(1);
        for (size_t i = 0; i <= path.size(); ++i) {
            if (glob_match(rest, path.substr(i))) return true;
            if (i < path.size() && path[i] == '/') break;
        }
        return false;
    }
    if (path.empty()) return false;
    if (pattern.front() == '?' ? path.front() == '/' : pattern.front() != path.front()) return false;
    return glob_match(pattern.substr(1), path.substr(1));
}

bool PathScope::allows(std::string_view path) const {
    for (const auto& pattern : allow)
        if (glob_match(pattern, path)) return true;
    return false;
}

}  // namespace qm
