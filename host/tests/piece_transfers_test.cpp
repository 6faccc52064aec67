/*
 * Checks sending files in numbered pieces, in both directions. A write goes from begin, which
 * gives an id, through append calls in whatever order, to finish, which alone changes the target;
 * a failure on the way leaves the old content. A read goes from begin, which cuts the loaded
 * bytes, to one take per piece, and ends by itself with the last. Both sides limit what may be
 * under way, refuse more with BusyError, and let go of work that stays idle.
 */
#include "piece_transfers.hpp"

#include "test_text.hpp"

#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>

namespace qm {
namespace {
namespace fs = std::filesystem;

std::vector<uint8_t> bytes_of(std::string_view text) { return {text.begin(), text.end()}; }
std::string text_of(const std::vector<uint8_t>& bytes) { return {bytes.begin(), bytes.end()}; }

PieceReads::Begun begin_with(PieceReads& reads, std::vector<uint8_t> bytes, bool text) {
    return reads.begin(bytes.size(), [&] { return bytes; }, text);
}

struct PieceCase {
    std::string text;
    size_t size;
    std::vector<size_t> ends;
};

class Utf8Pieces : public ::testing::TestWithParam<PieceCase> {};

// The ends are exclusive byte offsets, the last being the text's length, and an empty text has
// none. A cut inside a character moves back to its first byte: in "abc", a two-byte é and "z",
// byte 4 is the middle of é, so the first piece ends at 3 and the second takes the remaining 3
// bytes up to 6.
TEST_P(Utf8Pieces, CutOnlyBetweenCharacters) {
    const PieceCase& c = GetParam();
    EXPECT_EQ(utf8_piece_ends(bytes_of(c.text), c.size), c.ends);
}

INSTANTIATE_TEST_SUITE_P(Cases, Utf8Pieces,
                         ::testing::Values(PieceCase{"", 4, {}}, PieceCase{"abcdefghij", 4, {4, 8, 10}},
                                           PieceCase{"abc\xC3\xA9z", 4, {3, 6}},                // é would straddle the cut
                                           PieceCase{"a\xF0\x9F\x98\x80\xF0\x9F\x98\x80", 4, {1, 5, 9}},  // four-byte characters
                                           PieceCase{"\xE2\x9C\x93\xE2\x9C\x93", 4, {3, 6}}));

// The target starts with "old" in it, so an untouched file can be told from a written one. The
// process id in the name keeps test processes running side by side apart.
class PieceWritesTest : public ::testing::Test {
protected:
    void SetUp() override {
        dir = fs::temp_directory_path() / ("qm-pieces-" + std::to_string(::getpid()));
        fs::create_directories(dir);
        file = (dir / "story.json").string();
        std::ofstream(file) << "old";
    }
    void TearDown() override { fs::remove_all(dir); }
    // Counts the target as well as temporaries, which are made in the same directory: 1 means that
    // no write left one behind.
    size_t entries() const { return static_cast<size_t>(std::distance(fs::directory_iterator(dir), fs::directory_iterator())); }
    fs::path dir;
    std::string file;
    PieceWrites writes;
};

TEST_F(PieceWritesTest, PiecesInAnyOrderMakeTheFileInTheirNumberedOrder) {
    const std::string id = writes.begin(file, "story.json");
    writes.append(id, 2, bytes_of("C"));
    writes.append(id, 0, bytes_of("A"));
    EXPECT_EQ(test::read_text(file), "old");
    writes.append(id, 1, bytes_of("B"));
    writes.finish(id, 3);
    EXPECT_EQ(test::read_text(file), "ABC");
    EXPECT_EQ(entries(), 1u);
}

// With 3 announced, piece 1 is the gap. With 1 announced, piece 0 alone meets the count, but piece
// 2 has also come, so the number doesn't fit what was sent.
TEST_F(PieceWritesTest, AMissingPieceOrAMiscountLeavesTheFileAsItWas) {
    for (const size_t announced : {size_t{3}, size_t{1}}) {
        const std::string id = writes.begin(file, "story.json");
        writes.append(id, 0, bytes_of("A"));
        writes.append(id, 2, bytes_of("C"));
        EXPECT_THROW(writes.finish(id, announced), std::runtime_error);
        EXPECT_THROW(writes.finish(id, announced), std::runtime_error) << "a failed finish ends the write";
        EXPECT_EQ(test::read_text(file), "old");
        EXPECT_EQ(entries(), 1u) << "no temporary stays";
    }
}

TEST_F(PieceWritesTest, ARepeatedOrFarAheadPieceFailsTheWholeWrite) {
    // After piece 0 the next one due is 1, so 0 is a repeat and kMostAhead + 2 lies kMostAhead + 1
    // places past the one due.
    for (const size_t bad : {size_t{0}, PieceWrites::kMostAhead + 2}) {
        const std::string id = writes.begin(file, "story.json");
        writes.append(id, 0, bytes_of("A"));
        EXPECT_THROW(writes.append(id, bad, bytes_of("X")), std::runtime_error);
        EXPECT_THROW(writes.append(id, 1, bytes_of("B")), std::runtime_error) << "later pieces report the failure";
        EXPECT_THROW(writes.finish(id, 2), std::runtime_error);
        EXPECT_EQ(test::read_text(file), "old");
    }
    EXPECT_THROW(writes.append("nope", 0, bytes_of("A")), std::runtime_error);
}

TEST_F(PieceWritesTest, WritesPastTheBoundAreRefusedAsBusyAndNoneUnderWayIsDropped) {
    std::vector<std::pair<std::string, std::string>> open;  // id, target
    for (size_t i = 0; i < PieceWrites::kMostOpen; ++i) {
        const std::string target = (dir / ("f" + std::to_string(i))).string();
        open.emplace_back(writes.begin(target, "f"), target);
    }
    try {
        writes.begin(file, "story.json");
        // Records the failure without leaving the test, so the open writes are still checked
        // below.
        ADD_FAILURE() << "a write past the bound began";
    } catch (const BusyError& busy) {
        EXPECT_EQ(std::string(busy.what()).rfind("busy:", 0), 0u);
    }
    EXPECT_EQ(test::read_text(file), "old");
    for (size_t i = 0; i < open.size(); ++i) {
        writes.append(open[i].first, 0, bytes_of("text " + std::to_string(i)));
        writes.finish(open[i].first, 1);
        EXPECT_EQ(test::read_text(open[i].second), "text " + std::to_string(i));
    }
    const std::string later = writes.begin(file, "story.json");
    writes.append(later, 0, bytes_of("new"));
    writes.finish(later, 1);
    EXPECT_EQ(test::read_text(file), "new");
}

TEST_F(PieceWritesTest, OnlyAWriteLeftIdleIsLetGoWithItsTemporary) {
    PieceWrites idle_writes(std::chrono::milliseconds(30));
    std::vector<std::string> ids;
    for (size_t i = 0; i < PieceWrites::kMostOpen; ++i) ids.push_back(idle_writes.begin(file, "story.json"));
    EXPECT_THROW(idle_writes.begin(file, "story.json"), BusyError);
    // Sleeps 40 ms, past the 30 ms idle limit, so the writes begun above are all due to be
    // dropped.
    usleep(40 * 1000);
    const std::string fresh = idle_writes.begin(file, "story.json");
    EXPECT_THROW(idle_writes.append(ids[0], 0, bytes_of("A")), std::runtime_error) << "the idle write was let go";
    EXPECT_EQ(entries(), 2u) << "only the file and the fresh write's temporary are left";
    idle_writes.append(fresh, 0, bytes_of("fresh"));
    idle_writes.finish(fresh, 1);
    EXPECT_EQ(test::read_text(file), "fresh");
}

TEST(PieceReadsTest, TheFileIsHandedOverInWholeCharactersAndTheReadEndsWithItsLastPiece) {
    PieceReads reads(4);
    // The literal is split after \xA9 because a hex escape would take the c and d that follow as
    // further digits. In pieces of at most 4 bytes the text is cut at 4, 6 and 10: a cut at 8
    // would split the three-byte check mark that starts at 6.
    const std::string text = "ab\xC3\xA9" "cd\xE2\x9C\x93!";
    const PieceReads::Begun begun = begin_with(reads, bytes_of(text), true);
    ASSERT_TRUE(begun.id);
    ASSERT_EQ(begun.pieces, 3u);
    std::vector<std::string> pieces(3);
    for (const size_t piece : {size_t{2}, size_t{0}}) pieces[piece] = text_of(reads.take(*begun.id, piece));
    EXPECT_THROW(reads.take(*begun.id, 0), std::runtime_error) << "a piece is taken once";
    EXPECT_THROW(reads.take(*begun.id, 3), std::runtime_error);
    pieces[1] = text_of(reads.take(*begun.id, 1));
    EXPECT_EQ(pieces, (std::vector<std::string>{"ab\xC3\xA9", "cd", "\xE2\x9C\x93!"}));
    EXPECT_THROW(reads.take(*begun.id, 1), std::runtime_error) << "the read ended with its last piece";
}

TEST(PieceReadsTest, BytesAreCutIntoEqualPiecesButTheLast) {
    PieceReads reads(4);
    // Here characters play no part in the cut: 10 bytes in pieces of 4 give 4, 4 and 2. The 0xFF
    // byte, never valid in UTF-8, is no obstacle when the read isn't for text.
    const PieceReads::Begun begun = begin_with(reads, bytes_of("ab\xC3\xA9\xFF" "cdefg"), false);
    ASSERT_TRUE(begun.id);
    EXPECT_EQ(begun.pieces, 3u);
    EXPECT_EQ(begun.size, 10u);
    EXPECT_EQ(begun.piece_size, 4u);
    EXPECT_EQ(text_of(reads.take(*begun.id, 1)), "\xFF" "cde");
    EXPECT_EQ(text_of(reads.take(*begun.id, 2)), "fg");
    EXPECT_EQ(text_of(reads.take(*begun.id, 0)), "ab\xC3\xA9");
}

TEST(PieceReadsTest, BytesThatAreNotTextAndEmptyFilesNeedNoPieces) {
    PieceReads reads;
    // A text read of bytes that aren't UTF-8 yields no id, whereas an empty file yields an id with
    // zero pieces, so the id is what tells the two apart.
    EXPECT_FALSE(begin_with(reads, bytes_of("a\xFF"), true).id);
    const PieceReads::Begun empty = begin_with(reads, {}, true);
    ASSERT_TRUE(empty.id);
    EXPECT_EQ(empty.pieces, 0u);
}

TEST(PieceReadsTest, ManyReadsUnderWayAreAllHandedOverWhole) {
    PieceReads reads(4);
    std::vector<std::pair<std::string, std::string>> begun;
    for (int i = 0; i < 64; ++i) {
        const std::string text = "file " + std::to_string(i) + "!";
        begun.emplace_back(*begin_with(reads, bytes_of(text), false).id, text);
    }
    for (const auto& [id, text] : begun) {
        std::string whole;
        for (size_t piece = 0; piece * 4 < text.size(); ++piece) whole += text_of(reads.take(id, piece));
        EXPECT_EQ(whole, text);
    }
}

TEST(PieceReadsTest, AReadPastTheBoundIsRefusedAsBusyUntilTheHeldOnesEnd) {
    PieceReads reads(4, 10);
    // Holds 8 of the 10 bytes allowed, so 3 more would make 11. The check uses the announced size,
    // before the loader is called.
    const auto first = begin_with(reads, bytes_of("12345678"), false);
    bool loaded = false;
    try {
        reads.begin(3, [&] { loaded = true; return bytes_of("abc"); }, false);
        FAIL() << "a read past the bound was taken";
    } catch (const BusyError& e) {
        EXPECT_EQ(std::string(e.what()).rfind("busy:", 0), 0u) << e.what();
    }
    EXPECT_FALSE(loaded) << "a refused read loads nothing";
    EXPECT_EQ(text_of(reads.take(*first.id, 1)), "5678");
    EXPECT_EQ(text_of(reads.take(*first.id, 0)), "1234") << "the held read was kept whole";
    const auto second = begin_with(reads, bytes_of("abc"), false);
    EXPECT_EQ(text_of(reads.take(*second.id, 0)), "abc");
    // These 27 bytes exceed the bound of 10, but with no other read held they are let through;
    // otherwise such a file could never be read.
    EXPECT_TRUE(begin_with(reads, bytes_of("a file past the bound alone"), false).id) << "alone, a large file is still read";
}

TEST(PieceReadsTest, AFailedLoadAndAnIdleReadGiveBackWhatTheyHeld) {
    PieceReads reads(4, 10, std::chrono::milliseconds(30));
    // The lambda only throws, so its return type has to be spelled out. The 8 bytes claimed for it
    // must be released, or the next read of 8 would bring the total to 16 and be refused.
    EXPECT_THROW(reads.begin(8, [] () -> std::vector<uint8_t> { throw std::runtime_error("gone"); }, false), std::runtime_error);
    const auto idle = begin_with(reads, bytes_of("12345678"), false);
    EXPECT_THROW(begin_with(reads, bytes_of("abc"), false), BusyError);
    usleep(40 * 1000);
    EXPECT_TRUE(begin_with(reads, bytes_of("abc"), false).id);
    EXPECT_THROW(reads.take(*idle.id, 0), std::runtime_error) << "the idle read was let go";
}

}  // namespace
}  // namespace qm
