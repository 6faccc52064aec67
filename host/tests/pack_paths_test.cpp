/*
 * Follows pack paths from raw process arguments to the queue that holds them. args_as_text turns
 * argv into text, pack_paths_from_args trims that text and keeps the entries ending in .qmpack,
 * and PendingQmpackPaths stores paths until take hands them over. Whole results are compared, so
 * order matters as well as content.
 */
#include "pack_paths.hpp"

#include <gtest/gtest.h>

namespace qm {
namespace {

TEST(PackPaths, RecognisesPackPaths) {
    // The suffix must be the very end of the text: a trailing blank fails here because trimming
    // belongs to pack_paths_from_args.
    const std::pair<const char*, bool> cases[] = {
        {"a.qmpack", true},   {".qmpack", true},         {"/x/Y.QMPACK", true}, {"pack.QmPack", true},
        {"qmpack", false},    {"a.qmpack.zip", false},   {"a.qmpac", false},    {"", false},
        {"a.qmpack ", false}, {"a.qmpacK\xC3\xA9", false},
    };
    for (const auto& [text, ok] : cases) EXPECT_EQ(is_qmpack_path(text), ok) << text;
}

TEST(PackPaths, FiltersArgumentsAfterTheProgram) {
    // Entry 0 would pass the suffix test, so its absence from the result proves that it is skipped
    // by position.
    const std::vector<std::string> args = {"/opt/app/tools.qmpack",   // the program itself
                                           "  /tmp/One.QMPACK\t",     // blanks trimmed
                                           "\xE2\x80\x83rel/two.qmpack\xC2\xA0",  // Unicode blanks
                                           "notes.txt",
                                           "three.qmpack.bak",
                                           "four.qmpack"};
    EXPECT_EQ(pack_paths_from_args(args),
              (std::vector<std::string>{"/tmp/One.QMPACK", "rel/two.qmpack", "four.qmpack"}));
    EXPECT_TRUE(pack_paths_from_args({"prog"}).empty());
    EXPECT_TRUE(pack_paths_from_args({}).empty());
}

TEST(PackPaths, NonUtf8ArgumentsKeepTheirLossyForm) {
    char program[] = "prog";
    // A lone E9 byte opens a UTF-8 sequence that the dot does not continue, so it becomes U+FFFD,
    // the bytes EF BF BD.
    char broken[] = "caf\xE9.qmpack";
    char* argv[] = {program, broken};
    const auto args = args_as_text(2, argv);
    ASSERT_EQ(args.size(), 2u);
    EXPECT_EQ(args[1], "caf\xEF\xBF\xBD.qmpack");
    EXPECT_EQ(pack_paths_from_args(args), (std::vector<std::string>{"caf\xEF\xBF\xBD.qmpack"}));
}

TEST(PendingQmpackPaths, TakesEverythingInOrderOnce) {
    PendingQmpackPaths queue;
    EXPECT_TRUE(queue.take().empty());
    queue.append({"/a.qmpack", "/b.qmpack"});
    EXPECT_EQ(queue.take(), (std::vector<std::string>{"/a.qmpack", "/b.qmpack"}));
    EXPECT_TRUE(queue.take().empty());
}

}  // namespace
}  // namespace qm
