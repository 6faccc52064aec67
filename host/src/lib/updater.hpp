#pragma once
// Looks for newer releases, fetches signed packages and hands them to the system installer.
// Every network call blocks: run these off the UI thread.
#include "minisign.hpp"
#include "semver.hpp"

#include <nlohmann/json.hpp>

#include <chrono>
#include <cstdint>
#include <filesystem>
#include <functional>
#include <optional>
#include <span>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

namespace qm {

class UpdateError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

struct UpdaterSettings {
    std::vector<std::string> endpoints;
    std::optional<MinisignPublicKey> pubkey;  // absent: this build can not accept any package
};

// Reads {"endpoints": [...], "pubkey": "..."}; throws UpdateError on anything unusable.
UpdaterSettings parse_updater_settings(const nlohmann::json& config);
UpdaterSettings make_updater_settings(const std::vector<std::string>& endpoints, std::string_view pubkey);

// https, or plain http to a loopback host. Endpoint placeholders count as ordinary text.
bool is_allowed_update_url(std::string_view url);

struct ReleaseManifest {
    SemVer version;
    std::string notes;
    std::string pub_date;  // RFC 3339, empty when the manifest has none
    std::string url;
    std::string signature;  // .minisig text, usually Base64-wrapped
};

// The platforms key this build looks for, e.g. "linux-x86_64-deb".
std::string update_target(std::string_view arch, std::string_view package_kind);

ReleaseManifest parse_release_manifest(const nlohmann::json& manifest, std::string_view target);
ReleaseManifest parse_release_manifest_text(std::string_view json_text, std::string_view target);

bool is_newer_release(const SemVer& candidate, const SemVer& current);

// Bytes received so far, and the full size when the server gave one.
using DownloadProgress = std::function<void(uint64_t received, std::optional<uint64_t> total)>;
using PackageInstaller = std::function<void(const std::filesystem::path& package)>;

// `pkexec dpkg -i <package>`; throws UpdateError with the exit status when it fails.
void install_with_dpkg(const std::filesystem::path& package);

struct UpdaterOptions {
    std::string app_version;  // for the User-Agent
    std::string arch = "x86_64";
    std::string package_kind = "deb";  // empty: no package installed this build; checks fail, nothing is offered
    std::chrono::seconds timeout{30};
    uint64_t max_package_bytes = uint64_t{1} << 30;
};

class Updater {
public:
    Updater(UpdaterSettings settings, UpdaterOptions options);

    // Asks each endpoint in turn; placeholders {{current_version}}, {{target}} (the platforms key)
    // and {{arch}} are filled in. Returns a manifest only when it offers a newer version; throws
    // UpdateError in a build no package installed.
    std::optional<ReleaseManifest> check(const SemVer& current_version) const;
    // Only bytes whose signature checks out against the configured key are returned.
    std::vector<uint8_t> download(const ReleaseManifest& manifest, const DownloadProgress& progress = {}) const;
    void install(std::span<const uint8_t> package) const;
    void download_and_install(const ReleaseManifest& manifest, const DownloadProgress& progress = {}) const;

    void set_installer(PackageInstaller installer) { installer_ = std::move(installer); }
    const std::string& target() const { return target_; }

private:
    UpdaterSettings settings_;
    UpdaterOptions options_;
    std::string target_;
    PackageInstaller installer_ = install_with_dpkg;
};

}  // namespace qm
