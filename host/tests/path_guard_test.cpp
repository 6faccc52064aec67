/*
 * Exercises the check that decides which file paths may be touched, against a real directory tree
 * with symbolic links. Scope patterns have their variables filled in by expand_scope and are
 * handed to a PathGuard, whose check returns the resolved path or nothing. The fixture builds a
 * fresh tree and guard for each of its tests, while the glob functions are also tested on plain
 * strings. Paths outside the scope pass only after a runtime grant.
 */
#include "path_guard.hpp"

#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>

namespace qm {
namespace {
namespace fs = std::filesystem;

class PathGuardTest : public ::testing::Test {
protected:
    void SetUp() override {
        // The temp directory is made canonical because check returns paths with links resolved; a
        // linked temp directory would make the expected strings differ. The process id keeps
        // parallel runs apart.
        root = fs::canonical(fs::temp_directory_path()) / ("qm-guard-" + std::to_string(::getpid()));
        home = root / "home";
        data = home / ".local/share/app";
        // This also creates home, which lies above data and must exist before the links are placed
        // in it.
        fs::create_directories(data / "projects");
        fs::create_directories(root / "outside");
        std::ofstream(root / "outside" / "secret.txt") << "s";
        // One link leaves the scope and the other stays inside it, so the tests can tell resolving
        // a link from refusing every link.
        fs::create_symlink(root / "outside", home / "link-out");
        fs::create_symlink(data / "projects", home / "link-in");
        guard = std::make_unique<PathGuard>(PathScope{
            expand_scope({"$APPLOCALDATA/**", "$APPLOCALDATA", "$HOME/**", "$HOME"}, {data.string(), home.string()})});
    }
    void TearDown() override { fs::remove_all(root); }

    fs::path root, home, data;
    std::unique_ptr<PathGuard> guard;
};

TEST_F(PathGuardTest, MatchesNormalisedPathsWithLinksResolved) {
    const std::string h = home.string();
    struct Case {
        std::string path;
        bool allowed;
    };
    // Names that do not exist yet are allowed if they resolve inside the scope, so
    // link-out/not-yet.txt still fails through its parent. home-sibling shares the text prefix of
    // home but is not below it.
    const Case cases[] = {
        {h, true},
        {h + "/", true},
        {h + "/new-folder/new-file.txt", true},
        {data.string() + "/projects/./p1/../p2/story.json", true},
        {h + "/link-in/p1/story.json", true},
        {h + "/../outside/secret.txt", false},
        {h + "/..", false},
        {h + "/link-out/secret.txt", false},
        {h + "/link-out/not-yet.txt", false},
        {h + "/link-out", false},
        {root.string() + "/home-sibling", false},
        {"relative/path", false},
        {"", false},
        {"/etc/passwd", false},
    };
    for (const auto& c : cases) EXPECT_EQ(guard->check(c.path, Access::Read).has_value(), c.allowed) << c.path;
}

TEST_F(PathGuardTest, OperatesOnTheCheckedPath) {
    // The caller gets the resolved location, not the text it passed in, so a later file operation
    // acts on the path that was matched.
    EXPECT_EQ(guard->check(home.string() + "/link-in/x", Access::Read), data.string() + "/projects/x");
    // Removing a link removes the link, so its own location is what counts.
    EXPECT_EQ(guard->check(home.string() + "/link-out", Access::Write, Resolve::Entry), home.string() + "/link-out");
}

TEST_F(PathGuardTest, EntriesThatCannotBeFollowedAreRefusedForReading) {
    int pipe_fds[2];
    ASSERT_EQ(::pipe(pipe_fds), 0);
    const std::string to_pipe = home.string() + "/to-pipe";
    // On Linux this entry reads as something like pipe:[123], which is not a file path, so
    // resolving the link text leads nowhere usable.
    fs::create_symlink("/proc/self/fd/" + std::to_string(pipe_fds[0]), to_pipe);
    const std::string dangling = home.string() + "/dangling";
    fs::create_symlink(root / "outside" / "missing.txt", dangling);
    const std::string loop = home.string() + "/loop";
    fs::create_symlink(loop, loop);
    for (const std::string& path : {to_pipe, dangling, loop, loop + "/below", to_pipe + "/below"}) {
        EXPECT_FALSE(guard->check(path, Access::Read)) << path;
        EXPECT_FALSE(guard->check(path, Access::Write)) << path;
    }
    // Creating, replacing or removing the name itself never goes through the link.
    for (const std::string& path : {to_pipe, dangling, loop})
        EXPECT_EQ(guard->check(path, Access::Write, Resolve::Entry), path);
    // A plain missing name is accepted, unlike a dangling link: nothing here points elsewhere, so
    // the path stays as written.
    EXPECT_EQ(guard->check(home.string() + "/missing/deeper/file", Access::Read), home.string() + "/missing/deeper/file");
    ::close(pipe_fds[0]);
    ::close(pipe_fds[1]);
}

TEST_F(PathGuardTest, OverlongAndNulPathsAreRefused) {
    // Each step adds two bytes, so the loop stops one or two bytes above the limit.
    std::string deep = home.string();
    while (deep.size() <= kMaxPathBytes) deep += "/a";
    EXPECT_FALSE(guard->check(deep, Access::Read));
    EXPECT_FALSE(guard->check(deep, Access::Write, Resolve::Entry));
    std::string twenty_thousand = home.string();
    for (int i = 0; i < 20000; ++i) twenty_thousand += "/a";
    EXPECT_FALSE(guard->check(twenty_thousand, Access::Read));
    // This loop stops at the limit or one byte short of it, which makes it the longest accepted
    // path of this shape.
    std::string at_limit = home.string();
    while (at_limit.size() + 2 <= kMaxPathBytes) at_limit += "/a";
    EXPECT_TRUE(guard->check(at_limit, Access::Read));

    // The explicit length 4 keeps the NUL and the b after it; without it the string would end at
    // /a and the test would check an ordinary path.
    const std::string with_nul = home.string() + std::string("/a\0b", 4);
    EXPECT_FALSE(guard->check(with_nul, Access::Write, Resolve::Entry));
    EXPECT_EQ(path_for_message(with_nul), home.string() + "/a\\0b");
}

TEST(ScopeVariables, AreTakenLiterally) {
    const fs::path root = fs::canonical(fs::temp_directory_path()) / ("qm-glob-home-" + std::to_string(::getpid()));
    const fs::path home = root / "h*me";
    fs::create_directories(home / "notes");
    fs::create_directories(root / "hOTHERme");
    std::ofstream(root / "hOTHERme" / "secret") << "s";
    const PathGuard guard(PathScope{expand_scope({"$HOME/**", "$HOME"}, {(root / "d?ta").string(), home.string()})});
    EXPECT_TRUE(guard.check((home / "notes").string(), Access::Read));
    EXPECT_TRUE(guard.check(home.string(), Access::Read));
    EXPECT_FALSE(guard.check((root / "hOTHERme" / "secret").string(), Access::Read));
    EXPECT_FALSE(guard.check((root / "hOTHERme").string(), Access::Read));
    // There is no fixture here, so the tree has to be removed by hand.
    fs::remove_all(root);
}

TEST(GlobMatch, PatternsAndEscapes) {
    struct Case {
        const char* pattern;
        const char* path;
        bool match;
    };
    const Case cases[] = {
        {"/h/**", "/h/a/b", true},       {"/h/**", "/h", false},         {"/h/*", "/h/a/b", false},
        {"/h/*", "/h/a", true},          {"/h/?", "/h/a", true},         {"/h/?", "/h//", false},
        {"/h\\*me/**", "/h*me/x", true}, {"/h\\*me/**", "/hOme/x", false}, {"/h\\?/x", "/h?/x", true},
        {"/h\\?/x", "/hh/x", false},     {"/a\\\\b", "/a\\b", true},     {"main", "main", true},
        {"main", "mainx", false},
    };
    for (const auto& c : cases) EXPECT_EQ(glob_match(c.pattern, c.path), c.match) << c.pattern << " " << c.path;
    EXPECT_TRUE(glob_match(glob_literal("/we*ird?\\name") + "/**", "/we*ird?\\name/x"));
    // XX and ! are what a live * and ? would have matched.
    EXPECT_FALSE(glob_match(glob_literal("/we*ird?\\name") + "/**", "/weXXird!\\name/x"));
}

TEST_F(PathGuardTest, RuntimeGrantsAreExactAndByAccess) {
    const std::string chosen = (root / "outside" / "export.zip").string();
    const std::string pack = (root / "outside" / "art.qmpack").string();
    EXPECT_FALSE(guard->check(chosen, Access::Write));
    // Neither file exists, and both lie outside the scope, so only the grants can let them
    // through. A write grant also covers reading, but a read grant does not cover writing.
    guard->grant(chosen, Access::Write);
    guard->grant(pack, Access::Read);
    EXPECT_TRUE(guard->check(chosen, Access::Write));
    EXPECT_TRUE(guard->check(chosen, Access::Read));
    EXPECT_TRUE(guard->check(pack, Access::Read));
    EXPECT_FALSE(guard->check(pack, Access::Write));
    EXPECT_FALSE(guard->check((root / "outside" / "secret.txt").string(), Access::Read));

    // Relative paths are otherwise refused; this maps one exact relative text to an absolute path,
    // which check then returns. The pack already holds its read grant from above.
    guard->grant_relative("packs/art.qmpack", pack);
    EXPECT_EQ(guard->check("packs/art.qmpack", Access::Read), pack);
    EXPECT_FALSE(guard->check("packs/other.qmpack", Access::Read));
}

}  // namespace
}  // namespace qm
