#pragma once
// The front end's build output, compiled into the executable as Brotli bodies.
#include "perfect_hash.hpp"

#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace qm {

struct ServedEntry {
    std::string_view path;  // "/" + the file's path below the build folder
    uint32_t offset;        // into the body blob
    uint32_t length;        // compressed length
};

struct PageHashes {
    std::string_view page;                    // an HTML page's key
    std::span<const std::string_view> hashes;  // its inline scripts, "'sha256-…'"
};

struct ServedFileTable {
    std::span<const uint8_t> blob;
    std::span<const ServedEntry> entries;  // in slot order
    PerfectHashView index;
    std::span<const std::string_view> script_hashes;  // one per served ".js" file
    std::span<const PageHashes> pages;                 // in slot order
    PerfectHashView page_index;

    // The file's bytes, or nothing when the key is absent or its body does not decode.
    std::optional<std::vector<uint8_t>> lookup(std::string_view key) const;
    bool contains(std::string_view key) const;
    // Every script hash plus the page's own inline-script hashes.
    std::vector<std::string_view> csp_hashes(std::string_view page_key) const;
};

// Streaming Brotli decode straight into the result; nothing when the stream is corrupt, truncated
// or followed by extra bytes.
std::optional<std::vector<uint8_t>> brotli_decompress(std::span<const uint8_t> compressed);

// The table compiled into this executable.
const ServedFileTable& embedded_served_files();

}  // namespace qm
