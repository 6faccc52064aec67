/*
 * Checks that a file is replaced as a whole or not at all, both through the one-call write and
 * through the writer that takes pieces and then commits. Tests run in a temporary folder and
 * mostly compare the complete list of names in it, which exposes leftover temporaries as well as
 * lost files. The writer tests also look at the target before the commit, after it, and after a
 * writer is destroyed without one.
 */
#include "atomic_write.hpp"

#include "test_text.hpp"

#include <fcntl.h>
#include <gtest/gtest.h>
#include <unistd.h>

#include <algorithm>
#include <filesystem>
#include <fstream>

namespace qm {
namespace {
namespace fs = std::filesystem;

// Directory iteration has no fixed order, so the names are sorted to compare with a literal list.
std::vector<std::string> names_in(const fs::path& dir) {
    std::vector<std::string> out;
    for (const auto& e : fs::directory_iterator(dir)) out.push_back(e.path().filename().string());
    std::sort(out.begin(), out.end());
    return out;
}

class AtomicWrite : public ::testing::Test {
protected:
    void SetUp() override {
        dir = fs::temp_directory_path() / ("qm-atomic-" + std::to_string(::getpid()));
        fs::create_directories(dir);
    }
    void TearDown() override { fs::remove_all(dir); }
    void write(const std::string& name, std::string_view text) {
        // A failed assertion here returns from this helper only, so the calling test carries on.
        const std::error_code ec = write_file_atomically((dir / name).string(), {reinterpret_cast<const uint8_t*>(text.data()), text.size()});
        ASSERT_FALSE(ec) << ec.message();
    }
    fs::path dir;
};

TEST_F(AtomicWrite, RemovesItsOwnStaleTemporariesAndNothingElse) {
    // A stale temporary is the target's own prefix plus exactly six characters. The suffixes
    // "short" (5) and "toolong1" (8) don't fit and survive, as does a six-character one made for
    // other.json.
    const std::string prefix = temporary_prefix("story.json");
    for (const std::string& name : {prefix + "aB3xY9", prefix + "Zz0000", std::string("story.json"), std::string("story.json.backup"),
                                   prefix + "short", prefix + "toolong1", temporary_prefix("other.json") + "aB3xY9"})
        std::ofstream(dir / name) << "old";
    write("story.json", "new");
    EXPECT_EQ(test::read_text(dir / "story.json"), "new");
    EXPECT_EQ(names_in(dir), (std::vector<std::string>{temporary_prefix("other.json") + "aB3xY9", prefix + "short",
                                                       prefix + "toolong1", "story.json", "story.json.backup"}));
}

TEST_F(AtomicWrite, ReplacesALinkInsteadOfWritingThroughIt) {
    const fs::path outside = dir / "outside.txt";
    std::ofstream(outside) << "keep";
    fs::create_symlink(outside, dir / "link.txt");
    write("link.txt", "new");
    // The link's target keeps its text because the new file takes the place of the link itself.
    EXPECT_EQ(test::read_text(outside), "keep");
    EXPECT_FALSE(fs::is_symlink(dir / "link.txt"));
    EXPECT_EQ(test::read_text(dir / "link.txt"), "new");
}

TEST_F(AtomicWrite, LongNamesGetTemporariesThatFitAFolderEntry) {
    // 240 letters, two bytes for "é" and four for ".png" make 246 bytes. With six more for the
    // suffix, the prefix may take at most 249 to stay within 255.
    const std::string name = std::string(240, 'n') + "é.png";
    EXPECT_LE(temporary_prefix(name).size() + 6, 255u);
    write(name, "bytes");
    EXPECT_EQ(names_in(dir), std::vector<std::string>{name});
}

TEST_F(AtomicWrite, AMissingFolderIsReportedAndLeavesNothing) {
    const std::string text = "x";
    const auto ec = write_file_atomically((dir / "missing" / "f").string(), {reinterpret_cast<const uint8_t*>(text.data()), 1});
    EXPECT_EQ(ec, std::errc::no_such_file_or_directory);
    EXPECT_TRUE(names_in(dir).empty());
}

std::span<const uint8_t> bytes_of(std::string_view text) { return {reinterpret_cast<const uint8_t*>(text.data()), text.size()}; }

TEST_F(AtomicWrite, PiecesReplaceTheFileOnlyWhenCommitted) {
    write("story.json", "old");
    {
        AtomicFileWriter writer((dir / "story.json").string());
        ASSERT_FALSE(writer.error());
        ASSERT_FALSE(writer.append(bytes_of("ne")));
        ASSERT_FALSE(writer.append(bytes_of("w")));
        EXPECT_EQ(test::read_text(dir / "story.json"), "old");
        ASSERT_FALSE(writer.commit());
        // A commit ends the writer: further appends and commits return an error, and "late" never
        // reaches the file.
        EXPECT_TRUE(writer.append(bytes_of("late")));
        EXPECT_TRUE(writer.commit());
    }
    EXPECT_EQ(test::read_text(dir / "story.json"), "new");
    EXPECT_EQ(names_in(dir), std::vector<std::string>{"story.json"});
}

TEST_F(AtomicWrite, AFileAppendedCopiesItsBytesAsStored) {
    // The odd 7 bytes make a copy in large blocks end with a short one. The pattern repeats every
    // 251 bytes, which doesn't line up with power-of-two blocks, so a skipped or repeated block
    // would change the content.
    std::string source(3 * 1024 * 1024 + 7, '\0');
    for (size_t i = 0; i < source.size(); ++i) source[i] = static_cast<char>(i * 131 % 251);  // not UTF-8
    write("story.json", source);
    const int fd = ::open((dir / "story.json").c_str(), O_RDONLY | O_CLOEXEC);
    ASSERT_GE(fd, 0);
    AtomicFileWriter writer((dir / "story.backup.json").string());
    ASSERT_FALSE(writer.append(bytes_of("head:")));
    ASSERT_FALSE(writer.append_file(fd));
    ::close(fd);
    ASSERT_FALSE(writer.commit());
    EXPECT_EQ(test::read_text(dir / "story.backup.json"), "head:" + source);
}

TEST_F(AtomicWrite, AWriterDroppedBeforeItsCommitLeavesTheFileAsItWas) {
    write("story.json", "old");
    {
        AtomicFileWriter writer((dir / "story.json").string());
        ASSERT_FALSE(writer.append(bytes_of("half")));
        // The two entries are story.json and the writer's temporary; the latter must be gone once
        // the scope ends.
        EXPECT_EQ(names_in(dir).size(), 2u);
    }
    EXPECT_EQ(test::read_text(dir / "story.json"), "old");
    EXPECT_EQ(names_in(dir), std::vector<std::string>{"story.json"});
}

TEST_F(AtomicWrite, AWriterWhoseFolderVanishedReportsItOnCommitAndCreatesNothing) {
    fs::create_directories(dir / "project");
    AtomicFileWriter writer((dir / "project" / "story.json").string());
    ASSERT_FALSE(writer.append(bytes_of("x")));
    // The path given to the writer stops existing while it is open. Commit has to report that, and
    // "renamed" as the sole entry shows the old folder was not created again.
    fs::rename(dir / "project", dir / "renamed");
    EXPECT_EQ(writer.commit(), std::errc::no_such_file_or_directory);
    EXPECT_EQ(names_in(dir), std::vector<std::string>{"renamed"});
}

}  // namespace
}  // namespace qm
