/*
 * Pulls a few listing fields out of a story's JSON text and keeps them in step with the file they
 * came from. A SAX handler picks the fields out during the parse. The cache compares a stamp from
 * `stat` with the one stored beside each summary: first in the map in memory, then in the kept
 * file, and only when both miss is the story read and scanned. The mutex guards the map alone, so
 * file work runs outside it, and `remember` takes the lock itself and must be called without it.
 */
#include "story_summary.hpp"

#include "atomic_write.hpp"

#include <glib.h>
#include <sys/stat.h>

#include <cerrno>
#include <cstring>
#include <fstream>
#include <stdexcept>

namespace qm {
namespace {

using nlohmann::json;

// Follows the top-level object and its "metadata" object only; everything deeper is skipped.
class SummarySax final : public nlohmann::json_sax<json> {
public:
    // Stays false for a lone value such as 42, which parses completely yet is no story.
    bool is_object = false;
    json summary = json::object();

    bool null() override { return scalar(json()); }
    bool boolean(bool v) override { return scalar(v); }
    bool number_integer(number_integer_t v) override { return scalar(v); }
    bool number_unsigned(number_unsigned_t v) override { return scalar(v); }
    bool number_float(number_float_t v, const string_t&) override { return scalar(v); }
    bool string(string_t& v) override { return scalar(std::move(v)); }
    bool binary(binary_t&) override { return true; }

    bool start_object(std::size_t) override {
        if (depth_ == 0) is_object = true;
        if (depth_ == 1 && top_key_ == "metadata") {
            summary["metadata"] = json::object();
            in_metadata_ = true;
        }
        ++depth_;
        return true;
    }
    bool end_object() override {
        // An object nested in "metadata" closes from depth 3 to 2 and leaves the flag set; only
        // closing "metadata" itself, from 2 to 1, clears it.
        if (--depth_ == 1) in_metadata_ = false;
        return true;
    }
    // A list at the top is no story: nothing more to read.
    bool start_array(std::size_t) override { return depth_++ > 0; }
    bool end_array() override {
        --depth_;
        return true;
    }
    bool key(string_t& k) override {
        // A later value of the same key replaces the earlier one, whatever its kind.
        if (depth_ == 1) {
            top_key_ = k;
            if (k == "storyName" || k == "metadata") summary.erase(k);
        } else if (depth_ == 2 && in_metadata_) {
            meta_key_ = k;
            summary["metadata"].erase(k);
        }
        return true;
    }
    // Returning false makes `sax_parse` report failure instead of throwing, so `scan` answers with
    // nothing.
    bool parse_error(std::size_t, const std::string&, const nlohmann::detail::exception&) override { return false; }

private:
    // Keeps a value only where its depth and key both match. For {"metadata":{"storyId":"a"}} the
    // depth is 1 at the key "metadata" and 2 at "storyId", so "a" is kept; a "storyId" inside some
    // other top-level object also sits at depth 2 but finds `in_metadata_` false.
    bool scalar(json value) {
        if (depth_ == 1 && top_key_ == "storyName") summary["storyName"] = std::move(value);
        else if (depth_ == 2 && in_metadata_ && (meta_key_ == "lastUpdated" || meta_key_ == "schemaVersion" || meta_key_ == "storyId"))
            summary["metadata"][meta_key_] = std::move(value);
        return true;
    }

    // Counts open objects and lists together, so the items of a list in "metadata" sit at depth 3
    // and are not taken for its fields.
    int depth_ = 0;
    bool in_metadata_ = false;
    std::string top_key_;
    std::string meta_key_;
};

std::optional<json> scan(std::string_view text) {
    SummarySax sax;
    const bool complete = json::sax_parse(text.begin(), text.end(), &sax);
    if (!complete || !sax.is_object) return std::nullopt;
    return std::move(sax.summary);
}

int64_t nanoseconds(const struct timespec& t) { return static_cast<int64_t>(t.tv_sec) * 1000000000 + t.tv_nsec; }

}  // namespace

std::optional<json> story_summary(std::string_view text) {
    // Valid text is scanned in place; only text that fails the check pays for a repaired copy.
    if (g_utf8_validate(text.data(), static_cast<gssize>(text.size()), nullptr)) return scan(text);
    g_autofree gchar* valid = g_utf8_make_valid(text.data(), static_cast<gssize>(text.size()));
    return scan(valid);
}

json summary_fields(const json& summary) {
    json out = json::object();
    if (!summary.is_object()) return out;
    // Null counts as plain, so a field given as null is kept as null rather than dropped.
    auto plain = [](const json& v) { return !v.is_object() && !v.is_array() && !v.is_binary(); };
    if (const auto name = summary.find("storyName"); name != summary.end() && plain(*name)) out["storyName"] = *name;
    const auto metadata = summary.find("metadata");
    if (metadata == summary.end() || !metadata->is_object()) return out;
    out["metadata"] = json::object();
    for (const char* key : {"lastUpdated", "schemaVersion", "storyId"})
        if (const auto v = metadata->find(key); v != metadata->end() && plain(*v)) out["metadata"][key] = *v;
    return out;
}

// A file swapped in by rename shows up through its inode, an edit in place through its size or
// times.
StorySummaryCache::Stamp StorySummaryCache::stamp_of(const std::string& path, const std::string& shown) {
    auto failure = [&](const std::string& problem) { return std::runtime_error("failed to read " + shown + ": " + problem); };
    struct stat info {};
    if (::stat(path.c_str(), &info) != 0) throw failure(std::strerror(errno));
    if (!S_ISREG(info.st_mode)) throw failure(std::strerror(S_ISDIR(info.st_mode) ? EISDIR : EINVAL));
    return {static_cast<uint64_t>(info.st_dev), static_cast<uint64_t>(info.st_ino), static_cast<uint64_t>(info.st_size),
            nanoseconds(info.st_mtim), nanoseconds(info.st_ctim)};
}

std::optional<StorySummaryCache::Entry> StorySummaryCache::read_kept(const std::string& kept) {
    // Only a small regular file can be a summary file.
    struct stat info {};
    if (kept.empty() || ::stat(kept.c_str(), &info) != 0 || !S_ISREG(info.st_mode) || info.st_size > 64 * 1024) return std::nullopt;
    gchar* contents = nullptr;
    gsize length = 0;
    if (!g_file_get_contents(kept.c_str(), &contents, &length, nullptr)) return std::nullopt;
    const json record = json::parse(contents, contents + length, nullptr, false);
    g_free(contents);
    if (!record.is_object()) return std::nullopt;
    Entry entry;
    // `at` throws for a missing field and `get` for one of the wrong kind; either way the kept
    // file counts as absent and the story is read again.
    try {
        entry.stamp = {record.at("device").get<uint64_t>(), record.at("inode").get<uint64_t>(), record.at("size").get<uint64_t>(),
                       record.at("modifiedNs").get<int64_t>(), record.at("changedNs").get<int64_t>()};
        const json& summary = record.at("summary");
        // A null summary is an answer too: the file was read and is no story. The entry is
        // returned with an empty `summary`, which spares reading that file again.
        if (!summary.is_null()) entry.summary = summary_fields(summary);
    } catch (const json::exception&) {
        return std::nullopt;
    }
    return entry;
}

void StorySummaryCache::write_kept(const std::string& kept, const Entry& entry) {
    if (kept.empty()) return;
    const json record = {{"device", entry.stamp.device},       {"inode", entry.stamp.inode},
                         {"size", entry.stamp.size},           {"modifiedNs", entry.stamp.modified_ns},
                         {"changedNs", entry.stamp.changed_ns}, {"summary", entry.summary ? *entry.summary : json()}};
    const std::string text = record.dump();
    // Only a help for later listings: a failed write leaves the next one to read the story.
    g_autofree gchar* folder = g_path_get_dirname(kept.c_str());
    if (g_mkdir_with_parents(folder, 0700) != 0) return;
    (void)write_file_atomically(kept, std::span(reinterpret_cast<const uint8_t*>(text.data()), text.size()));
}

void StorySummaryCache::remember(const std::string& path, Entry entry) {
    std::lock_guard lock(mutex_);
    // The whole map goes at once, even when `path` already has an entry; dropped summaries come
    // back from their kept files or from the stories.
    if (entries_.size() >= kMaxEntries) entries_.clear();
    entries_[path] = std::move(entry);
}

std::optional<json> StorySummaryCache::summary_of(const std::string& path, const std::string& shown, const std::string& kept) {
    // Taken before any reading, so a change made during the read shows as a difference when the
    // stamp is taken again below.
    const Stamp stamp = stamp_of(path, shown);
    {
        // The lock ends with this block: `remember` locks the same mutex, which is not recursive,
        // and a slow read must not hold up other callers.
        std::lock_guard lock(mutex_);
        if (const auto it = entries_.find(path); it != entries_.end() && it->second.stamp == stamp) return it->second.summary;
    }
    if (auto entry = read_kept(kept); entry && entry->stamp == stamp) {
        remember(path, *entry);
        return entry->summary;
    }
    // Read, not mapped: a file cut short by another program while it is read must not bring the
    // host down; a file too large to hold fails the allocation, which reaches the page as an error.
    std::ifstream in(path, std::ios::binary);
    std::string contents(static_cast<size_t>(stamp.size), '\0');
    // A file that shrank since the stamp gives a short read, which fails here. That need not set
    // errno, so EIO stands in when it is zero.
    if (!in || !in.read(contents.data(), static_cast<std::streamsize>(contents.size())))
        throw std::runtime_error("failed to read " + shown + ": " + std::strerror(errno ? errno : EIO));
    Entry entry{stamp, story_summary(contents)};
    // A file replaced while it was read is summed up again next time.
    if (stamp_of(path, shown) == stamp) {
        write_kept(kept, entry);
        remember(path, entry);
    }
    return entry.summary;
}

// Call it after the story is written: a stamp taken earlier would not match the new file, and the
// next `summary_of` would read the story after all.
void StorySummaryCache::note(const std::string& path, const std::string& shown, const json& summary, const std::string& kept) {
    Entry entry{stamp_of(path, shown), summary_fields(summary)};
    write_kept(kept, entry);
    remember(path, std::move(entry));
}

}  // namespace qm
