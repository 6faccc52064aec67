#pragma once
// Byte ranges of one file, read into one answer or copied into files of their own, so a pack's
// entries never cross the bridge one call at a time, nor at all when they only move on disk.
#include "command_args.hpp"

#include <cstddef>
#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <vector>

namespace qm {

struct ByteRange {
    uint64_t offset = 0;
    uint64_t length = 0;
};

// The most ranges one read may name, and the most bytes it may answer with: the answer is held
// whole in memory on both sides of the bridge.
inline constexpr size_t kMostReadRanges = 65536;
inline constexpr uint64_t kMostReadBytes = 64u * 1024 * 1024;

// The ranges "ranges" names ([[offset, length], ...]), in order. Throws ArgumentError naming the
// field when it is not such a list, is empty or too long, or its lengths add up to too much.
std::vector<ByteRange> ranges_to_read(const CommandArgs& args);

// The most bytes one deflated range may inflate to; a pack's own cap on an entry is lower.
inline constexpr uint64_t kMostInflatedBytes = 256u * 1024 * 1024;

struct RangeCopy {
    std::string path;  // as the page sent it
    ByteRange range;
    uint32_t crc32 = 0;  // of the bytes written, as the archive records them
    // Set when the range holds raw deflate data, which must inflate to exactly this many bytes.
    std::optional<uint64_t> inflated_length;
};

// The files "files" names ([{path, offset, length, crc32, inflatedLength?}, ...]), in order. Throws
// ArgumentError naming the field when one is not such an object, or the list is empty or too long.
std::vector<RangeCopy> ranges_to_copy(const CommandArgs& args);

// Whether `range` ends at or before the end of a file of `size` bytes.
bool lies_within(const ByteRange& range, uint64_t size);

// The CRC-32 that ZIP archives record for their entries, of `bytes` following bytes whose CRC-32 is `before`.
uint32_t crc32_of(std::span<const uint8_t> bytes, uint32_t before = 0);

}  // namespace qm
