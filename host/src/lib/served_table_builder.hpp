#pragma once
// Build-time side of the served-file table: compresses a folder's files, computes the perfect hashes
// and the content-security hashes, and writes them as C++ source plus an assembler blob include.
#include "perfect_hash.hpp"
#include "served_file_table.hpp"

#include <filesystem>
#include <map>
#include <string>
#include <vector>

namespace qm {

struct SourceFile {
    std::string path;  // "/" + relative path
    std::vector<uint8_t> bytes;
};

struct PerfectHash {
    uint64_t seed = 0;
    std::vector<Displacement> displacements;
    std::vector<uint32_t> slot_to_key;  // slot -> index into the key list
};

struct BuiltTable {
    std::vector<uint8_t> blob;
    std::vector<std::string> paths;  // in slot order
    std::vector<ServedEntry> entries;  // in slot order; paths point into `paths`
    PerfectHash index;
    std::vector<std::string> script_hashes;
    std::vector<std::string> page_keys;  // in slot order
    std::vector<std::vector<std::string>> page_hashes;  // in slot order
    PerfectHash page_index;

    // Views for runtime use; valid while this object lives and is not moved.
    ServedFileTable view();

private:
    std::vector<std::string_view> script_hash_views_;
    std::vector<std::vector<std::string_view>> page_hash_views_;
    std::vector<PageHashes> page_views_;
};

PerfectHash build_perfect_hash(const std::vector<std::string>& keys);
std::vector<SourceFile> read_folder(const std::filesystem::path& root);
// "'sha256-<base64>'" of the bytes.
std::string csp_sha256(std::string_view bytes);
// The text of every inline (no "src") script element, in document order.
std::vector<std::string> inline_scripts(std::string_view html);
BuiltTable build_table(const std::vector<SourceFile>& files);
// Writes `<stem>.cpp`, `<stem>.S` and `<stem>.bin` defining `embedded_served_files()`.
void write_table_sources(const BuiltTable& table, const std::filesystem::path& out_dir, const std::string& stem);

}  // namespace qm
