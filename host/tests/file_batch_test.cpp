/*
 * Checks how batched_files turns a percent-encoded JSON list of paths and sizes, plus the length
 * of one body, into files with offsets into that body. The accepting test reads the offsets back.
 * The refusing tests go through refusal, which turns the thrown message into text, so a table can
 * compare exact wording. The sizes must add up to the body exactly, and the list is capped in
 * length.
 */
#include "file_batch.hpp"

#include <gtest/gtest.h>

#include <stdexcept>
#include <string>

namespace qm {
namespace {

// Catches std::invalid_argument alone, so another exception type escapes and fails the test
// instead of passing as a refusal.
std::string refusal(std::string_view header, size_t body_size) {
    try {
        batched_files(header, body_size);
    } catch (const std::invalid_argument& e) {
        return e.what();
    }
    return "accepted";
}

TEST(FileBatch, LaysTheFilesOutEndToEndInOrder) {
    // [{"path":"/a/é.png","size":3},{"path":"/a/empty","size":0},{"path":"/b","size":5}]
    const auto files = batched_files(
        "%5B%7B%22path%22%3A%22%2Fa%2F%C3%A9.png%22%2C%22size%22%3A3%7D%2C%7B%22path%22%3A%22%2Fa%2Fempty%22%2C%22size%22%3A0%7D%2C"
        "%7B%22path%22%3A%22%2Fb%22%2C%22size%22%3A5%7D%5D",
        8);
    // Fatal on a mismatch, because the lines below index the list.
    ASSERT_EQ(files.size(), 3u);
    EXPECT_EQ(files[0].path, "/a/\xC3\xA9.png");
    EXPECT_EQ(std::make_pair(files[0].offset, files[0].size), std::make_pair(size_t{0}, size_t{3}));
    // An empty file takes no bytes, so it and the file after it both start at offset 3.
    EXPECT_EQ(std::make_pair(files[1].offset, files[1].size), std::make_pair(size_t{3}, size_t{0}));
    EXPECT_EQ(files[2].path, "/b");
    EXPECT_EQ(std::make_pair(files[2].offset, files[2].size), std::make_pair(size_t{3}, size_t{5}));
}

TEST(FileBatch, RefusesHeadersThatAreNotAFileListMatchingTheBody) {
    // A list cut short, "[{", gets the same message as a complete object, "{}". File numbers in
    // the messages count from 0.
    const std::tuple<const char*, size_t, const char*> cases[] = {
        {"%ZZ", 0, "the file list must be percent-encoded UTF-8"},
        {"%5B%7B", 0, "the file list must be a JSON list"},
        {"%7B%7D", 0, "the file list must be a JSON list"},
        {"%5B%5D", 0, "the file list is empty"},
        {"%5B1%5D", 0, "file 0 must be an object"},
        {"%5B%7B%22size%22%3A1%7D%5D", 1, "file 0 needs a path"},
        {"%5B%7B%22path%22%3A%22%22%2C%22size%22%3A1%7D%5D", 1, "file 0 needs a path"},
        {"%5B%7B%22path%22%3A7%2C%22size%22%3A1%7D%5D", 1, "file 0 needs a path"},
        {"%5B%7B%22path%22%3A%22%2Fa%22%7D%5D", 1, "file 0 needs a size of zero or more bytes"},
        {"%5B%7B%22path%22%3A%22%2Fa%22%2C%22size%22%3A-1%7D%5D", 1, "file 0 needs a size of zero or more bytes"},
        {"%5B%7B%22path%22%3A%22%2Fa%22%2C%22size%22%3A1.5%7D%5D", 1, "file 0 needs a size of zero or more bytes"},
        {"%5B%7B%22path%22%3A%22%2Fa%22%2C%22size%22%3A%221%22%7D%5D", 1, "file 0 needs a size of zero or more bytes"},
        {"%5B%7B%22path%22%3A%22%2Fa%22%2C%22size%22%3A2%7D%5D", 1, "the sizes add up to more than the body"},
        {"%5B%7B%22path%22%3A%22%2Fa%22%2C%22size%22%3A18446744073709551615%7D%5D", 1, "the sizes add up to more than the body"},
        {"%5B%7B%22path%22%3A%22%2Fa%22%2C%22size%22%3A1%7D%5D", 2, "the sizes add up to less than the body"},
    };
    for (const auto& [header, body, expected] : cases) EXPECT_EQ(refusal(header, body), expected) << header;
}

TEST(FileBatch, CapsTheNumberOfFiles) {
    std::string json = "[";
    // The bound is inclusive, which makes 4097 entries, one over the cap. Their sizes are 0 to
    // match the empty body, so the sum cannot be what refuses them.
    for (size_t i = 0; i <= kMostBatchedFiles; ++i) json += std::string(i ? "," : "") + R"({"path":"/a","size":0})";
    json += "]";
    std::string header;
    for (const char c : json) {
        static const char* hex = "0123456789ABCDEF";
        // Escapes every byte, whether it needs it or not: "[" is 0x5B and becomes "%5B".
        header += std::string("%") + hex[(c >> 4) & 0xF] + hex[c & 0xF];
    }
    EXPECT_EQ(refusal(header, 0), "the file list names more than 4096 files");
}

}  // namespace
}  // namespace qm
