#pragma once
#include <string>
#include <string_view>
#include <vector>

namespace qm {

struct CspDirective {
    std::string name;
    std::vector<std::string> sources;
};

std::vector<CspDirective> parse_policy(std::string_view policy);
std::string write_policy(const std::vector<CspDirective>& directives);
// The served policy of a page: the configured one with the page's script hashes appended to
// "script-src" (and style hashes to "style-src"). Listing hashes makes the webview ignore
// 'unsafe-inline', so only the hashed boot script runs inline.
std::string policy_with_hashes(std::string_view policy, const std::vector<std::string_view>& script_hashes,
                               const std::vector<std::string_view>& style_hashes = {});

}  // namespace qm
