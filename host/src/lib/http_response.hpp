/*
 * A response's status, headers and body; header matches names exactly, case included, and returns
 * the first value as a pointer into headers, or null.
 */
#pragma once
#include <cstdint>
#include <string>
#include <utility>
#include <vector>

namespace qm {

struct HttpResponse {
    int status = 200;
    std::string content_type;
    std::vector<std::pair<std::string, std::string>> headers;
    std::vector<uint8_t> body;

    const std::string* header(std::string_view name) const {
        for (const auto& [k, v] : headers)
            if (k == name) return &v;
        return nullptr;
    }
};

HttpResponse plain_text_response(int status, std::string_view text);

}  // namespace qm
