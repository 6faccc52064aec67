/*
 * Splits a policy string into named directives, adds hashes to the script and style ones, and
 * joins the list back into text. policy_with_hashes runs the other two functions in turn, so its
 * result has write_policy's spacing even when both hash lists are empty.
 */
#include "content_security_policy.hpp"

#include <sstream>

namespace qm {

std::vector<CspDirective> parse_policy(std::string_view policy) {
    std::vector<CspDirective> out;
    size_t start = 0;
    // start may equal the size, so an empty policy or a trailing ';' yields one last empty
    // segment. Reading a name from it fails and the segment is dropped.
    while (start <= policy.size()) {
        size_t end = policy.find(';', start);
        if (end == std::string_view::npos) end = policy.size();
        std::istringstream words{std::string(policy.substr(start, end - start))};
        CspDirective directive;
        if (words >> directive.name) {
            for (std::string source; words >> source;) directive.sources.push_back(source);
            out.push_back(std::move(directive));
        }
        start = end + 1;
    }
    return out;
}

std::string write_policy(const std::vector<CspDirective>& directives) {
    std::string out;
    for (const auto& d : directives) {
        if (!out.empty()) out += "; ";
        out += d.name;
        for (const auto& s : d.sources) out += " " + s;
    }
    return out;
}

std::string policy_with_hashes(std::string_view policy, const std::vector<std::string_view>& script_hashes,
                               const std::vector<std::string_view>& style_hashes) {
    auto directives = parse_policy(policy);
    auto append = [&](std::string_view name, const std::vector<std::string_view>& hashes) {
        if (hashes.empty()) return;
        // Only the first directive with exactly this name gets the hashes. If there is none, one
        // holding just the hashes goes at the end.
        for (auto& d : directives)
            if (d.name == name) {
                d.sources.insert(d.sources.end(), hashes.begin(), hashes.end());
                return;
            }
        directives.push_back({std::string(name), {hashes.begin(), hashes.end()}});
    };
    append("script-src", script_hashes);
    append("style-src", style_hashes);
    return write_policy(directives);
}

}  // namespace qm
