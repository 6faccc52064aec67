/*
 * A version value whose equality and relational operators all rest on one three-way comparison.
 */
#pragma once
#include <compare>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace qm {

struct SemVer {
    uint64_t major = 0, minor = 0, patch = 0;
    std::string pre;  // pre-release text after "-", empty for a release

    // Drops a leading "v" and any build metadata, so to_string() may differ from the input.
    static std::optional<SemVer> parse(std::string_view text);
    std::string to_string() const;
    std::strong_ordering operator<=>(const SemVer& other) const;
    bool operator==(const SemVer& other) const { return (*this <=> other) == 0; }
};

}  // namespace qm
