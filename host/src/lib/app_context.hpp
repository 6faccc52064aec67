#pragma once
#include "host_config.hpp"
#include "served_file_table.hpp"

#include <cstdint>
#include <span>

namespace qm {

struct PackageInfo {
    std::string name, version, authors, description, package_name;
};

struct AppContext {
    HostConfig config;
    PackageInfo package;
    const ServedFileTable* files = nullptr;
    std::span<const uint8_t> window_icon_rgba;  // 32 x 32 RGBA
};

AppContext app_context(const ServedFileTable& files);

// Builds the context on a named thread with an 8 MiB stack and joins it; any failure is fatal.
AppContext build_context_on_thread(const ServedFileTable& files);

}  // namespace qm
