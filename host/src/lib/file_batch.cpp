/*
 * Turns a percent-encoded JSON header into a list of files laid end to end over the request body.
 * Each check throws through refuse, so a caller gets either a layout that covers the whole body or
 * an exception.
 */
#include "file_batch.hpp"

#include "url_path.hpp"

#include <nlohmann/json.hpp>

#include <stdexcept>

namespace qm {

std::vector<BatchedFile> batched_files(std::string_view header, size_t body_size) {
    auto refuse = [](const std::string& problem) -> void { throw std::invalid_argument(problem); };
    std::string text;
    if (!percent_decode_strict(header, text)) refuse("the file list must be percent-encoded UTF-8");
    // With exceptions off, bad JSON gives a discarded value, which the is_array check refuses.
    const nlohmann::json list = nlohmann::json::parse(text, nullptr, false);
    if (!list.is_array()) refuse("the file list must be a JSON list");
    if (list.empty()) refuse("the file list is empty");
    if (list.size() > kMostBatchedFiles) refuse("the file list names more than " + std::to_string(kMostBatchedFiles) + " files");
    std::vector<BatchedFile> files;
    files.reserve(list.size());
    size_t offset = 0;
    for (size_t i = 0; i < list.size(); ++i) {
        const nlohmann::json& item = list[i];
        const std::string at = "file " + std::to_string(i);
        if (!item.is_object()) refuse(at + " must be an object");
        const auto path = item.find("path");
        if (path == item.end() || !path->is_string() || path->get_ref<const std::string&>().empty())
            refuse(at + " needs a path");
        const auto size = item.find("size");
        if (size == item.end() || !size->is_number_unsigned()) refuse(at + " needs a size of zero or more bytes");
        const uint64_t bytes = size->get<uint64_t>();
        // offset never passes body_size, so the subtraction cannot wrap. For a body of 10 and
        // sizes 6 and 5, the second file is refused because 5 > 4. Passing also proves that the
        // value fits size_t for the casts below.
        if (bytes > body_size - offset) refuse("the sizes add up to more than the body");
        files.push_back({path->get<std::string>(), offset, static_cast<size_t>(bytes)});
        offset += static_cast<size_t>(bytes);
    }
    // Sizes 6 and 3 over a body of 10 stop at 9 and are refused here.
    if (offset != body_size) refuse("the sizes add up to less than the body");
    return files;
}

}  // namespace qm
