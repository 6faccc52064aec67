#pragma once
// Many files in one request: their paths and sizes named in a header, their bytes end to end in the
// body. One request per file cost a pack import most of its time.
#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

namespace qm {

struct BatchedFile {
    std::string path;  // as the page sent it
    size_t offset = 0;
    size_t size = 0;
};

// The most files one batch may name.
inline constexpr size_t kMostBatchedFiles = 4096;

// The files `header` names (percent-encoded JSON: [{"path": text, "size": count}, ...]), laid out
// in order over a body of `body_size` bytes. Throws std::invalid_argument naming the problem when
// the header is not such a list or the sizes do not add up to the body.
std::vector<BatchedFile> batched_files(std::string_view header, size_t body_size);

}  // namespace qm
