#pragma once
#include "glob_scope.hpp"
#include "http_response.hpp"

#include <optional>
#include <string_view>

namespace qm {

struct ByteRange {
    uint64_t first;
    uint64_t last;  // inclusive
};

// Parses a "bytes=" range header against a file size. nullopt: no usable header (serve whole);
// an empty list: every range is unsatisfiable.
std::optional<std::vector<ByteRange>> parse_byte_ranges(std::string_view header, uint64_t size);

// Answers the asset scheme: `url_path` is "/" + the file path encoded as one URL component.
HttpResponse serve_asset(std::string_view url_path, std::optional<std::string_view> range_header,
                         const PathScope& scope, std::string_view page_origin);

}  // namespace qm
