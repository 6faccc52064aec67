#pragma once
// Whole-file writes that a crash or a full disk never leave half done.
#include <cstdint>
#include <span>
#include <string>
#include <system_error>

namespace qm {

// A whole-file write whose bytes may come in several pieces: they go to a temporary sibling of
// the file as they arrive, and only `commit` (flush, then rename over the file) makes them the
// file's contents. A writer dropped before its commit removes the temporary and leaves the file
// as it was.
class AtomicFileWriter {
public:
    // The temporary is created here; `error()` says when that failed.
    explicit AtomicFileWriter(std::string path);
    AtomicFileWriter(const AtomicFileWriter&) = delete;
    AtomicFileWriter& operator=(const AtomicFileWriter&) = delete;
    ~AtomicFileWriter();

    std::error_code error() const { return error_; }
    // Once one step fails, every later one reports that failure.
    std::error_code append(std::span<const uint8_t> bytes);
    // Appends what is left of the file open at `fd`, copied inside the kernel where it can be.
    std::error_code append_file(int fd);
    std::error_code commit();

private:
    void discard();

    std::string path_;
    std::string folder_;
    std::string temp_;
    int fd_ = -1;
    bool done_ = false;
    std::error_code error_;
};

// Writes `bytes` to a temporary sibling of `path`, flushes it and renames it over `path`, so the
// file holds either its old or its new bytes. Temporaries that earlier writes to the same file
// left behind (a killed process leaves one) are removed first; those of writes still running are
// kept. A link at `path` is replaced, never followed.
std::error_code write_file_atomically(const std::string& path, std::span<const uint8_t> bytes);

// The name every temporary sibling of a file called `name` starts with; six random characters follow.
std::string temporary_prefix(const std::string& name);

}  // namespace qm
