/*
 * Reads the permission document built into the executable and answers which window may call which
 * command. compiled_capability parses the embedded bytes, from_json turns them into sets and maps,
 * and allows and scope_of then only look things up.
 */
#include "capability.hpp"

#include "glob_scope.hpp"

#include <nlohmann/json.hpp>

extern "C" const unsigned char qm_capability_json[];
extern "C" const unsigned char qm_capability_json_end[];

namespace qm {

// "windows" and "allow" must be present, or at() throws; the other fields have defaults.
WindowCapability WindowCapability::from_json(const nlohmann::json& doc) {
    WindowCapability c;
    c.window_patterns = doc.at("windows").get<std::vector<std::string>>();
    c.local_only = doc.value("context", "local") == "local";
    // A service "fs" with the command "read" becomes "plugin:fs|read", the form in which the
    // router asks.
    for (const auto& [service, commands] : doc.at("allow").items())
        for (const auto& command : commands) c.allowed_keys.insert("plugin:" + service + "|" + command.get<std::string>());
    const nlohmann::json scopes = doc.value("commandScopes", nlohmann::json::object());
    for (const auto& [key, scope] : scopes.items()) c.command_scopes[key] = scope.get<std::vector<std::string>>();
    c.fs_scope = doc.value("fsScope", std::vector<std::string>{});
    return c;
}

bool WindowCapability::allows(const std::string& key, const std::string& window_label, bool local_origin) const {
    if (local_only && !local_origin) return false;
    if (!allowed_keys.contains(key)) return false;
    // One matching pattern is enough; with no patterns, no window is allowed.
    for (const auto& pattern : window_patterns)
        if (glob_match(pattern, window_label)) return true;
    return false;
}

const std::vector<std::string>& WindowCapability::scope_of(const std::string& key) const {
    // Static, so the returned reference stays valid for a key without a scope.
    static const std::vector<std::string> none;
    const auto it = command_scopes.find(key);
    return it == command_scopes.end() ? none : it->second;
}

WindowCapability compiled_capability() {
    const std::string_view text(reinterpret_cast<const char*>(qm_capability_json),
                                static_cast<size_t>(qm_capability_json_end - qm_capability_json));
    return WindowCapability::from_json(nlohmann::json::parse(text));
}

}  // namespace qm
