/*
 * Reads byte ranges from command arguments, capping how many there are and how large they may get,
 * and offers two helpers for working with them. The parsers do not know any file's size, so a
 * range they return may still run past the end; lies_within is the test for that.
 */
#include "file_ranges.hpp"

#include "file_batch.hpp"

#include <zlib.h>

namespace qm {
namespace {

using nlohmann::json;

// Accepts a signed integer that is not negative as well as an unsigned one. A floating-point value
// such as 3.0 is refused.
bool is_whole(const json& value) {
    return value.is_number_unsigned() || (value.is_number_integer() && value.get<int64_t>() >= 0);
}

// The checks count on fail not returning, since the final get assumes a value that passed them.
uint64_t whole_number(const CommandArgs& args, std::string_view field) {
    if (!args.has(field)) args.fail(field, "is missing");
    const json& value = args.any(field);
    if (!is_whole(value)) args.fail(field, "must be a whole number of zero or more");
    return value.get<uint64_t>();
}

// The list at `field`, present and of at least one and at most `most` items.
const json& bounded_list(const CommandArgs& args, std::string_view field, size_t most, std::string_view items) {
    if (!args.has(field)) args.fail(field, "is missing");
    const json& list = args.any(field);
    if (!list.is_array()) args.fail(field, "must be a list of " + std::string(items));
    if (list.empty()) args.fail(field, "must not be empty");
    if (list.size() > most) args.fail(field, "names more than " + std::to_string(most) + " " + std::string(items));
    return list;
}

}  // namespace

std::vector<ByteRange> ranges_to_read(const CommandArgs& args) {
    const json& list = bounded_list(args, "ranges", kMostReadRanges, "ranges");
    std::vector<ByteRange> ranges;
    ranges.reserve(list.size());
    uint64_t total = 0;
    for (size_t i = 0; i < list.size(); ++i) {
        const json& item = list[i];
        if (!item.is_array() || item.size() != 2 || !is_whole(item[0]) || !is_whole(item[1]))
            args.fail("ranges[" + std::to_string(i) + "]", "must be [offset, length], whole numbers of zero or more");
        const ByteRange range{item[0].get<uint64_t>(), item[1].get<uint64_t>()};
        // Compared this way round, no sum of lengths can wrap.
        if (range.length > kMostReadBytes - total)
            args.fail("ranges", "add up to more than " + std::to_string(kMostReadBytes) + " bytes");
        // total never exceeds kMostReadBytes, which keeps the subtraction above from wrapping.
        // With 60 MiB taken of the 64, a range of 5 MiB is refused because 5 > 4.
        total += range.length;
        ranges.push_back(range);
    }
    return ranges;
}

std::vector<RangeCopy> ranges_to_copy(const CommandArgs& args) {
    // Called for its checks alone: the count is capped before args.objects goes through the same
    // list.
    bounded_list(args, "files", kMostBatchedFiles, "files");
    std::vector<RangeCopy> copies;
    for (const CommandArgs& file : args.objects("files")) {
        RangeCopy copy{file.text("path"), {whole_number(file, "offset"), whole_number(file, "length")}, file.id("crc32"), std::nullopt};
        if (file.has("inflatedLength")) {
            const uint64_t inflated = whole_number(file, "inflatedLength");
            // This cap holds for each file by itself; the sum over all files is not limited here.
            if (inflated > kMostInflatedBytes) file.fail("inflatedLength", "is more than " + std::to_string(kMostInflatedBytes) + " bytes");
            copy.inflated_length = inflated;
        }
        copies.push_back(std::move(copy));
    }
    return copies;
}

bool lies_within(const ByteRange& range, uint64_t size) {
    // The length is tested first so that size - length cannot wrap, and offset + length, which
    // could overflow, is never formed. For size 100 and length 30 the last good offset is 70; an
    // empty range at offset 100 also passes.
    return range.length <= size && range.offset <= size - range.length;
}

uint32_t crc32_of(std::span<const uint8_t> bytes, uint32_t before) {
    // crc32_z takes a size_t length, so a large span is not cut to zlib's narrower uInt.
    return static_cast<uint32_t>(crc32_z(before, bytes.data(), bytes.size()));
}

}  // namespace qm
