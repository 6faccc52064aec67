#pragma once
// The compiled-in permission set: which host commands the page in a window may call.
#include <map>
#include <nlohmann/json_fwd.hpp>
#include <optional>
#include <set>
#include <string>
#include <vector>

namespace qm {

struct WindowCapability {
    std::vector<std::string> window_patterns;
    bool local_only = true;
    std::set<std::string> allowed_keys;  // "plugin:<service>|<command>"
    std::map<std::string, std::vector<std::string>> command_scopes;
    std::vector<std::string> fs_scope;

    static WindowCapability from_json(const nlohmann::json& doc);
    bool allows(const std::string& key, const std::string& window_label, bool local_origin) const;
    const std::vector<std::string>& scope_of(const std::string& key) const;
};

// The permission set compiled into this executable.
WindowCapability compiled_capability();

}  // namespace qm
