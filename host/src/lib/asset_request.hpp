#pragma once
#include "glob_scope.hpp"
#include "http_response.hpp"

#include <optional>
#include <string_view>

namespace qm {

// More ranges than this in one request are answered with the whole file.
inline constexpr size_t kMaxByteRanges = 16;

struct ByteRange {
    uint64_t first;
    uint64_t last;  // inclusive
};

// The ranges of a "bytes=" header that a file of `size` bytes can answer: clipped to the file,
// sorted, overlapping and touching ranges merged. nullopt: answer the whole file (no usable header,
// or more than kMaxByteRanges ranges); an empty list: no range is satisfiable.
std::optional<std::vector<ByteRange>> parse_byte_ranges(std::string_view header, uint64_t size);

// Answers the asset scheme: `url_path` is "/" + the file path encoded as one URL component. Every
// answer, refusals included, carries the page origin's CORS header and the headers that keep a file
// opened as a page from running anything.
HttpResponse serve_asset(std::string_view url_path, std::optional<std::string_view> range_header,
                         const PathScope& scope, std::string_view page_origin);

}  // namespace qm
