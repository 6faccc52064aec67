#pragma once
// What the project list shows of a story ("storyName" and metadata's "lastUpdated",
// "schemaVersion" and "storyId"), read in one streaming pass without building the document.
#include <nlohmann/json.hpp>

#include <cstdint>
#include <mutex>
#include <optional>
#include <string>
#include <string_view>
#include <unordered_map>

namespace qm {

// {"storyName": ..., "metadata": {...}} holding only those fields whose value is not a list or an
// object, each the last one given as the page's JSON parser keeps it. Nothing when the text is not
// JSON or not an object: such a file is not listed. Text that is not UTF-8 is read as the page
// reads it, with each bad sequence replaced.
std::optional<nlohmann::json> story_summary(std::string_view text);

// The same fields of a summary handed over by the page; anything else in it is dropped.
nlohmann::json summary_fields(const nlohmann::json& summary);

// Summaries of story files by path, reused while the file keeps its identity, size and times: in
// memory, and in a summary file of the host's own (`kept`) so that a later run need not read the story.
class StorySummaryCache {
public:
    // Throws std::runtime_error naming `shown` when the file cannot be read. `kept` is the file the
    // summary is kept in (empty: none); its folder is made when missing.
    std::optional<nlohmann::json> summary_of(const std::string& path, const std::string& shown, const std::string& kept);
    // Takes `summary` as that of the file as it is now, as after the page wrote it.
    void note(const std::string& path, const std::string& shown, const nlohmann::json& summary, const std::string& kept);

private:
    struct Stamp {
        uint64_t device = 0, inode = 0, size = 0;
        int64_t modified_ns = 0, changed_ns = 0;
        bool operator==(const Stamp&) const = default;
    };
    struct Entry {
        Stamp stamp;
        std::optional<nlohmann::json> summary;
    };
    static Stamp stamp_of(const std::string& path, const std::string& shown);
    static std::optional<Entry> read_kept(const std::string& kept);
    static void write_kept(const std::string& kept, const Entry& entry);
    void remember(const std::string& path, Entry entry);

    // A projects folder holds far fewer stories; past this the cache starts over.
    static constexpr size_t kMaxEntries = 1024;
    std::mutex mutex_;
    std::unordered_map<std::string, Entry> entries_;
};

}  // namespace qm
