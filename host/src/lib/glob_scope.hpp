#pragma once
#include <string>
#include <string_view>
#include <vector>

namespace qm {

// Glob match on whole paths: "**" spans any characters, "*" any except "/", "?" one except "/",
// and "\" makes the next character literal.
bool glob_match(std::string_view pattern, std::string_view path);

// `text` as a pattern that matches only itself.
std::string glob_literal(std::string_view text);

struct PathScope {
    std::vector<std::string> allow;
    bool allows(std::string_view path) const;
};

}  // namespace qm
