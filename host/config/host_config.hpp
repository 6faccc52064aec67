#pragma once
// The host's compiled-in settings; there is no settings file.
#include "glob_scope.hpp"
#include "semver.hpp"

#include <string>
#include <vector>

namespace qm {

struct WindowConfig {
    std::string label;
    std::string page;  // key in the served-file table
    std::string title;
    int width = 800, height = 600;
    int min_width = 0, min_height = 0;
    bool centered = true;
    bool resizable = true;
    bool create_at_startup = true;
    // Off: dropped files reach the page as ordinary HTML drag-and-drop events.
    bool native_drag_drop = false;
};

struct UpdaterConfig {
    std::vector<std::string> endpoints;
    std::string pubkey;  // minisign public key, Base64; empty when this build has none
};

struct HostConfig {
    std::string product_name;
    SemVer version;
    std::string identifier;
    std::string authors;
    std::string description;
    std::string package_name;
    std::string package_type;  // empty unless the packaging build named one
    std::vector<WindowConfig> windows;
    std::string content_security_policy;
    PathScope asset_scope;
    std::string dev_server_url;
    UpdaterConfig updater;
};

HostConfig make_host_config();
// The policy text, built from the directive table.
std::string configured_policy();

}  // namespace qm
