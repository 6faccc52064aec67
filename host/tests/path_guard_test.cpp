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
        root = fs::canonical(fs::temp_directory_path()) / ("qm-guard-" + std::to_string(::getpid()));
        home = root / "home";
        data = home / ".local/share/app";
        fs::create_directories(data / "projects");
        fs::create_directories(root / "outside");
        std::ofstream(root / "outside" / "secret.txt") << "s";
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
    EXPECT_EQ(guard->check(home.string() + "/link-in/x", Access::Read), data.string() + "/projects/x");
    // Removing a link removes the link, so its own location is what counts.
    EXPECT_EQ(guard->check(home.string() + "/link-out", Access::Write, false), home.string() + "/link-out");
}

TEST_F(PathGuardTest, RuntimeGrantsAreExactAndByAccess) {
    const std::string chosen = (root / "outside" / "export.zip").string();
    const std::string pack = (root / "outside" / "art.qmpack").string();
    EXPECT_FALSE(guard->check(chosen, Access::Write));
    guard->grant(chosen, Access::Write);
    guard->grant(pack, Access::Read);
    EXPECT_TRUE(guard->check(chosen, Access::Write));
    EXPECT_TRUE(guard->check(chosen, Access::Read));
    EXPECT_TRUE(guard->check(pack, Access::Read));
    EXPECT_FALSE(guard->check(pack, Access::Write));
    EXPECT_FALSE(guard->check((root / "outside" / "secret.txt").string(), Access::Read));

    guard->grant_relative("packs/art.qmpack", pack);
    EXPECT_EQ(guard->check("packs/art.qmpack", Access::Read), pack);
    EXPECT_FALSE(guard->check("packs/other.qmpack", Access::Read));
}

}  // namespace
}  // namespace qm
