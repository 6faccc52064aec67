#pragma once
#include "updater.hpp"

#include <mutex>
#include <optional>
#include <vector>

namespace qm {

// The self-updater as the page reaches it: the last release found by "check" is the one that
// "download" and "install" act on.
struct UpdaterService {
    explicit UpdaterService(Updater u) : updater(std::move(u)) {}

    Updater updater;
    std::mutex mutex;
    std::optional<ReleaseManifest> release;
    std::optional<std::vector<uint8_t>> package;
};

}  // namespace qm
