#pragma once
// A ZIP archive of stored (uncompressed) entries, written by libzip in the order the entries are
// added. Files on disk are copied when the archive is written, never held in memory whole. Nothing
// appears at the target until the whole archive is in: libzip writes a temporary beside it and
// renames that over the target only once every entry is in.
#include <zip.h>

#include <cstdint>
#include <functional>
#include <memory>
#include <span>
#include <string>
#include <vector>

namespace qm {

// An entry name a reader may unpack as it stands: relative, "/"-separated, no "." or ".." part,
// no backslash or control character, at most 1,024 bytes.
bool is_safe_entry_name(const std::string& name);

class StoredZip {
public:
    explicit StoredZip(const std::string& target);  // throws when the target cannot be written
    ~StoredZip();
    StoredZip(const StoredZip&) = delete;
    StoredZip& operator=(const StoredZip&) = delete;

    // `bytes` must stay alive until `write` returns.
    void add_bytes(const std::string& name, std::span<const uint8_t> bytes);
    // Every file entry of the archive in `zip` (folders skipped) under its own name; `zip` must stay
    // alive until `write` returns.
    void add_entries_of(std::span<const uint8_t> zip, const std::string& shown);
    // The file at `path` (`shown` in messages) as it is when the archive is written. A file that
    // cannot be opened now is remembered, and `write` then names every such file and writes nothing.
    void add_file(const std::string& name, const std::string& path, const std::string& shown);

    // Writes the archive and replaces the target with it; `on_file` hears the count of files added
    // by `add_file` that are in so far. Throws, leaving the target as it was, on any failure.
    void write(const std::function<void(size_t)>& on_file);

    // The most files named in a message; more are counted.
    static constexpr size_t kMostNamed = 10;

private:
    struct Source;
    void add(const std::string& name, zip_source_t* source);

    std::string target_;
    zip_t* archive_ = nullptr;
    std::vector<zip_t*> opened_;                    // archives whose entries are copied
    std::vector<std::unique_ptr<Source>> files_;    // in the order they were added
    std::vector<std::string> unreadable_;           // "shown: why" of each file that could not be opened
    std::function<void(size_t)> on_file_;
    size_t files_in_ = 0;
};

}  // namespace qm
