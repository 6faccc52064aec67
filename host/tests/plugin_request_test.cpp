/*
 * Checks what serve_plugin answers for a plugin script asked for by path and SHA-256. The fixture
 * lays out a real project directory on disk; each test then sends a path and query through get and
 * judges status, headers and body. The script goes out only if the path names a plugin file of the
 * project and the file's digest equals the one in the query.
 */
#include "plugin_request.hpp"

#include <gtest/gtest.h>

#include <sodium.h>

#include <filesystem>
#include <fstream>
#include <unistd.h>

namespace qm {
namespace {
namespace fs = std::filesystem;

std::string sha256_hex(const std::string& text) {
    unsigned char digest[crypto_hash_sha256_BYTES];
    crypto_hash_sha256(digest, reinterpret_cast<const unsigned char*>(text.data()), text.size());
    char out[crypto_hash_sha256_BYTES * 2 + 1];
    // The buffer holds 64 hex digits and the ending zero that sodium_bin2hex writes, which makes
    // out usable as a C string.
    sodium_bin2hex(out, sizeof out, digest, sizeof digest);
    return out;
}

const std::string kSource = "export default { name: 'Dice', actions: [] };\n";

class PluginScheme : public ::testing::Test {
protected:
    void SetUp() override {
        // sodium_init gives 1 when the library is already set up, as for the second test in one
        // process, so only a negative result is a failure.
        ASSERT_GE(sodium_init(), 0);
        root = fs::temp_directory_path() / ("qm-plugin-test-" + std::to_string(::getpid()));
        plugins = root / "projects" / "qm_c0ffee00_my-game" / "plugins";
        fs::create_directories(plugins);
        fs::create_directories(root / "projects" / "qm_c0ffee00_my-game" / "assets");
        std::ofstream(plugins / "dice.qm-maker.js", std::ios::binary) << kSource;
        std::ofstream(root / "projects" / "qm_c0ffee00_my-game" / "story.json") << "{}";
        std::ofstream(root / "outside.qm-maker.js") << kSource;
        // The link's target has the same bytes as the real plugin, so its digest matches and only
        // the path check can refuse it.
        fs::create_symlink(root / "outside.qm-maker.js", plugins / "link.qm-maker.js");
    }
    void TearDown() override { fs::remove_all(root); }

    HttpResponse get(const std::string& path, const std::string& query) {
        return serve_plugin(path, query, (root / "projects").string());
    }

    fs::path root, plugins;
};

TEST_F(PluginScheme, ServesTheFileWhoseBytesMatch) {
    const HttpResponse r = get("/__qm_plugin__/qm_c0ffee00_my-game/dice.qm-maker.js", "sha256=" + sha256_hex(kSource));
    ASSERT_EQ(r.status, 200);
    EXPECT_EQ(r.content_type, "text/javascript");
    ASSERT_NE(r.header("Cache-Control"), nullptr);
    EXPECT_EQ(*r.header("Cache-Control"), "no-store");
    EXPECT_EQ(std::string(r.body.begin(), r.body.end()), kSource);
}

TEST_F(PluginScheme, RefusesEverythingElseWithoutServingBytes) {
    const std::string good = "sha256=" + sha256_hex(kSource);
    // Rows with good carry the right digest, so their refusal comes from the path. 400 stands for
    // a malformed request, 403 for a path that is well formed but not allowed, 404 for a file that
    // isn't there and 409 for a digest that differs. An extra plain slash is malformed, while %2F
    // stays within one segment and leads to a 403.
    const struct {
        std::string path, query;
        int status;
    } cases[] = {
        {"/__qm_plugin__/qm_c0ffee00_my-game/dice.qm-maker.js", "sha256=" + sha256_hex("other"), 409},
        {"/__qm_plugin__/qm_c0ffee00_my-game/dice.qm-maker.js", "", 400},
        {"/__qm_plugin__/qm_c0ffee00_my-game/dice.qm-maker.js", "sha256=" + std::string(64, 'A'), 400},
        {"/__qm_plugin__/qm_c0ffee00_my-game/dice.qm-maker.js", "sha256=abc", 400},
        {"/__qm_plugin__/qm_c0ffee00_my-game", good, 400},
        {"/__qm_plugin__/qm_c0ffee00_my-game/plugins/dice.qm-maker.js", good, 400},
        {"/__qm_plugin__/qm_c0ffee00_my-game/%ZZ.qm-maker.js", good, 400},
        {"/__qm_plugin__/qm_c0ffee00_my-game/dice%00.qm-maker.js", good, 400},
        {"/__qm_plugin__/../qm_c0ffee00_my-game/dice.qm-maker.js", good, 400},
        {"/__qm_plugin__/%2E%2E/outside.qm-maker.js", good, 403},
        {"/__qm_plugin__/qm_c0ffee00_my-game/..%2F..%2F..%2Foutside.qm-maker.js", good, 403},
        {"/__qm_plugin__/qm_c0ffee00_my-game/..", good, 403},
        {"/__qm_plugin__/qm_c0ffee00_my-game/story.json", "sha256=" + sha256_hex("{}"), 403},
        {"/__qm_plugin__/qm_c0ffee00_my-game/dice.js", good, 403},
        {"/__qm_plugin__/qm_c0ffee00_my-game/.qm-maker.js", good, 403},
        {"/__qm_plugin__/qm_c0ffee00_my-game/link.qm-maker.js", good, 403},
        {"/__qm_plugin__/qm_c0ffee00_my-game/missing.qm-maker.js", good, 404},
        {"/__qm_plugin__/qm_00000000_none/dice.qm-maker.js", good, 404},
    };
    for (const auto& c : cases) {
        const HttpResponse r = get(c.path, c.query);
        EXPECT_EQ(r.status, c.status) << c.path << "?" << c.query;
        // The body is checked besides the status, since an error answer could still carry the
        // script.
        EXPECT_NE(std::string(r.body.begin(), r.body.end()), kSource) << c.path;
        EXPECT_NE(r.content_type, "text/javascript") << c.path;
    }
}

}  // namespace
}  // namespace qm
