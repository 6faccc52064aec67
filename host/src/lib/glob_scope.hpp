#pragma once
#include <string>
#include <string_view>
#include <vector>

namespace qm {

// Glob match on whole paths: "**" spans any characters, "*" any except "/", "?" one except "/".
bool glob_match(std::string_view pattern, std::string_view path);

struct PathScope {
    std::vector<std::string> allow;
    bool allows(std::string_view path) const;
};

}  // namespace qm
