/*
 * Builds the host's compiled-in settings from product and deployment constants plus literals set
 * here. The content security policy is assembled from a table of directives and their sources,
 * then stored in the configuration along with one startup window, the asset scope and the updater
 * settings.
 */
#include "host_config.hpp"

#include "content_security_policy.hpp"
#include "deployment.hpp"
#include "product.hpp"

#ifndef QM_UPDATER_PUBKEY
#define QM_UPDATER_PUBKEY ""
#endif

namespace qm {
namespace {
constexpr std::string_view kAssetHttpOrigin = "http://asset.localhost";
}

std::string configured_policy() {
    const std::string fonts_css(deployment::kWebFontStylesheetOrigin);
    const std::string fonts(deployment::kWebFontFileOrigin);
    const std::string asset_http(kAssetHttpOrigin);
    return write_policy({
        {"default-src", {"'self'"}},
        {"script-src", {"'self'", "'unsafe-inline'", "'unsafe-eval'"}},
        {"style-src", {"'self'", "'unsafe-inline'", fonts_css}},
        {"font-src", {"'self'", fonts, fonts_css}},
        {"img-src", {"'self'", "data:", "blob:", "https:", "asset:", asset_http}},
        {"connect-src", {"'self'", "https:", "wss:", "asset:", asset_http}},
        // The media stack cannot read the asset scheme: sounds play from fetched bytes in blob: URLs.
        {"media-src", {"'self'", "blob:", "data:"}},
        {"frame-src", {"'self'"}},
    });
}

HostConfig make_host_config() {
    HostConfig c;
    c.product_name = product::kName;
    // A version text that does not parse has no value to take, so building the configuration fails
    // here instead of carrying on with a made-up version.
    c.version = SemVer::parse(product::kVersion).value();
    c.identifier = product::kIdentifier;
    c.authors = product::kAuthors;
    c.description = product::kDescription;
    c.package_name = product::kPackageName;
    c.package_type = product::kPackageType;
    WindowConfig main;
    main.label = "main";
    main.page = "index.html";
    main.title = c.product_name;
    main.width = 1280;
    main.height = 800;
    main.min_width = 1024;
    main.min_height = 611;
    c.windows.push_back(main);
    c.content_security_policy = configured_policy();
    c.asset_scope = PathScope{{"**"}};
    c.dev_server_url = "http://localhost:5173";
    c.updater.endpoints = {std::string(deployment::kUpdaterEndpoint)};
    c.updater.pubkey = QM_UPDATER_PUBKEY;
    return c;
}

}  // namespace qm
