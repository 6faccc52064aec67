/*
 * Checks how a story document is cut down to a few listing fields, and how that summary is kept in
 * a record on disk. The first test runs a table of documents through story_summary alone. The
 * second drives StorySummaryCache over real files in a temporary directory, and its steps depend
 * on their order, since each one starts from the story and record the last one left. Both turn a
 * missing summary into the text "unlisted", so one string comparison covers either outcome.
 */
#include "story_summary.hpp"
#include "test_text.hpp"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>

namespace qm {
namespace {

using nlohmann::json;

// "unlisted" is not valid JSON, so it can't be mistaken for a dumped summary.
std::string summary_text(std::string_view text) {
    const auto summary = story_summary(text);
    return summary ? summary->dump() : "unlisted";
}

TEST(StorySummary, KeepsTheListedFieldsAsTheirLastValue) {
    // nlohmann::json sorts object keys, so the expected text lists lastUpdated, schemaVersion,
    // storyId whatever their order in the input.
    const std::pair<std::string, std::string> cases[] = {
        {R"({"metadata":{"storyId":"ab12","lastUpdated":1700000000000,"schemaVersion":3,"other":1},"storyName":"Moor"})",
         R"({"metadata":{"lastUpdated":1700000000000,"schemaVersion":3,"storyId":"ab12"},"storyName":"Moor"})"},
        // Fields of the same name deeper down are not the story's.
        {R"({"maps":[{"storyName":"no","metadata":{"storyId":"no"}}],"storyName":"Yes","x":{"metadata":{"storyId":"no"}}})",
         R"({"storyName":"Yes"})"},
        {R"({"storyName":"a","storyName":"b","metadata":{"storyId":"x"},"metadata":{"lastUpdated":2}})",
         R"({"metadata":{"lastUpdated":2},"storyName":"b"})"},
        // A later list or object hides an earlier plain value; a metadata that is no object is none.
        {R"({"storyName":"a","storyName":{"x":1},"metadata":{"storyId":"x","storyId":[1]}})", R"({"metadata":{}})"},
        {R"({"metadata":[{"storyId":"x"}],"storyName":5})", R"({"storyName":5})"},
        {R"({"metadata":{"schemaVersion":99,"lastUpdated":1.5,"storyId":null}})",
         R"({"metadata":{"lastUpdated":1.5,"schemaVersion":99,"storyId":null}})"},
        {"\xEF\xBB\xBF{\"storyName\":\"bom\"}", R"({"storyName":"bom"})"},
        {"{\"storyName\":\"caf\xE9\"}", R"({"storyName":"caf�"})"},
        {"{}", "{}"},
        {"", "unlisted"},
        {"[]", "unlisted"},
        {R"([{"storyName":"a"}])", "unlisted"},
        {"42", "unlisted"},
        {"\"story\"", "unlisted"},
        {"not json", "unlisted"},
        {R"({"storyName":"cut","maps":[{"id":1)", "unlisted"},
        {R"({"storyName":"x"} trailing)", "unlisted"},
    };
    for (const auto& [text, expected] : cases) {
        SCOPED_TRACE(text);
        EXPECT_EQ(summary_text(text), expected);
    }
}

TEST(StorySummary, KeptWhileTheStoryIsUnchangedAndNotedAfterAWrite) {
    // The process id keeps test processes that run at the same time out of each other's files.
    const auto dir = std::filesystem::temp_directory_path() / ("qm-summary-" + std::to_string(::getpid()));
    std::filesystem::create_directories(dir);
    const std::string file = dir / "story.json";
    // In a folder not made yet, as on a first run.
    const std::string kept = dir / "cache" / "summary.json";
    auto write = [&](const std::string& text) {
        // Written beside and renamed over, as the host writes stories.
        std::ofstream(dir / "next", std::ios::binary) << text;
        // The rename puts a different file at the path, so a change can show even when the size
        // does not: the "One" and "Two" documents are equally long.
        std::filesystem::rename(dir / "next", file);
    };
    auto listed = [&](StorySummaryCache& cache) {
        const auto summary = cache.summary_of(file, "story.json", kept);
        return summary ? summary->dump() : "unlisted";
    };
    write(R"({"storyName":"One"})");
    {
        // This cache ends with the block, so the next one has just the record on disk to go by.
        StorySummaryCache cache;
        EXPECT_EQ(listed(cache), R"({"storyName":"One"})");
    }
    // A later run takes the kept summary while the story is the same file, untouched.
    const std::string record = test::read_text(kept);
    // Changes the record and leaves the story alone. Reading "Kep" back then proves that the
    // answer came from the record, since the story still says "One".
    std::ofstream(kept, std::ios::binary) << std::string(record).replace(record.find("One"), 3, "Kep");
    StorySummaryCache cache;
    EXPECT_EQ(listed(cache), R"({"storyName":"Kep"})");
    write(R"({"storyName":"Two"})");
    EXPECT_EQ(listed(cache), R"({"storyName":"Two"})");
    write(R"({"storyName":"Thr)");
    // A story cut off in mid-write is unlisted; the summary of the previous text, "Two", must not
    // be shown for it.
    EXPECT_EQ(listed(cache), "unlisted");
    write(R"({"storyName":"Written"})");
    // The noted document differs from the file on purpose: "Noted" in the answer shows that note's
    // document was used, not a new read of "Written". The fields x and maps must be dropped as
    // they are for a story read from disk.
    cache.note(file, "story.json", json::parse(R"({"storyName":"Noted","metadata":{"storyId":"ab","x":[1]},"maps":[]})"), kept);
    EXPECT_EQ(listed(cache), R"({"metadata":{"storyId":"ab"},"storyName":"Noted"})");
    StorySummaryCache later;
    EXPECT_EQ(listed(later), R"({"metadata":{"storyId":"ab"},"storyName":"Noted"})");
    // A kept summary that is not one is passed over.
    std::ofstream(kept, std::ios::binary) << "[1]";
    // A new cache with a spoiled record has to go back to the story, hence "Written" and no longer
    // "Noted".
    StorySummaryCache broken;
    EXPECT_EQ(listed(broken), R"({"storyName":"Written"})");

    std::filesystem::remove(file);
    // The messages carry the name passed as the second argument, not the path on disk.
    const std::pair<std::string, std::string> failures[] = {{file, "failed to read story.json: No such file or directory"},
                                                            {dir, "failed to read story.json: Is a directory"}};
    for (const auto& [path, message] : failures) {
        try {
            cache.summary_of(path, "story.json", "");
            ADD_FAILURE() << path << " gave a summary";
        } catch (const std::runtime_error& e) {
            EXPECT_EQ(std::string(e.what()), message);
        }
    }
    std::filesystem::remove_all(dir);
}

}  // namespace
}  // namespace qm
