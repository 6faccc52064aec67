/*
 * Checks the table of served files and the answers made from it. build_table packs the files and
 * collects script hashes, and its view gives lookup by exact path; resolve_page_key turns a
 * request path into a table key, and serve_page fetches that file and sets its headers. HTML pages
 * also get a Content-Security-Policy whose script-src is extended with the hashes of the .js files
 * and of the page's inline scripts.
 */
#include "content_security_policy.hpp"
#include "host_config.hpp"
#include "page_request.hpp"
#include "served_table_builder.hpp"

#include <gtest/gtest.h>

#include <algorithm>
#include <set>

namespace qm {
namespace {

// The newlines count: a policy hash covers the exact text between the script tags, so a trimmed
// script would hash differently.
constexpr std::string_view kBootScript = "\n{ window.booted = true; }\n";

SourceFile text_file(std::string path, std::string_view text) { return {std::move(path), {text.begin(), text.end()}}; }

// /app.js and /copy.js hold the same bytes and so give the same hash, which shows whether repeats
// are kept. /index.html has one script with a source and one inline, so only the second adds a
// hash of its own.
std::vector<SourceFile> fixture_files() {
    return {
        text_file("/index.html", std::string("<!doctype html><html><head><script src=\"/app.js\"></script></head><body>"
                                             "<div style=\"display: contents\"><script>") +
                                     std::string(kBootScript) + "</script></div></body></html>"),
        text_file("/standalone-game-container.html", "<html><body><script>" + std::string(kBootScript) + "</script></body></html>"),
        text_file("/_app/env.js", "export const env={}"),
        text_file("/app.js", "console.log('app')"),
        text_file("/copy.js", "console.log('app')"),
        text_file("/favicon.ico", "ICON"),
        text_file("/some file.txt", "blank in the name"),
        text_file("/docs/index.html", "<p>docs</p>"),
        text_file("/about.html", "<p>about</p>"),
    };
}

std::string body_text(const std::vector<uint8_t>& bytes) { return {bytes.begin(), bytes.end()}; }

class ServedTable : public ::testing::Test {
protected:
    void SetUp() override {
        built = build_table(fixture_files());
        table = built.view();
    }
    BuiltTable built;
    ServedFileTable table;
};

TEST_F(ServedTable, LookupFindsEveryFileByteExact) {
    for (const auto& file : fixture_files()) {
        const auto body = table.lookup(file.path);
        ASSERT_TRUE(body) << file.path;
        EXPECT_EQ(*body, file.bytes) << file.path;
    }
}

TEST_F(ServedTable, PerfectHashGivesEveryKeyItsOwnSlot) {
    std::set<uint32_t> slots;
    for (const auto& file : fixture_files()) slots.insert(table.index.slot_of(file.path));
    EXPECT_EQ(slots.size(), fixture_files().size());
}

TEST_F(ServedTable, AbsentKeysFindNothingEvenInAnOccupiedSlot) {
    // Near misses: no leading slash, other case, a path cut one letter short. lookup has to
    // compare the whole path, as the slot alone doesn't show that a key is present.
    for (std::string_view key : {"/missing.js", "index.html", "/INDEX.HTML", "/index.htm", ""}) {
        // Every slot holds a file, so an absent key always lands on another path's slot.
        const ServedEntry& occupant = table.entries[table.index.slot_of(key)];
        EXPECT_NE(occupant.path, key);
        EXPECT_FALSE(table.lookup(key)) << key;
        EXPECT_FALSE(table.contains(key)) << key;
    }
}

TEST_F(ServedTable, CorruptBodyCountsAsAbsent) {
    const uint32_t slot = table.index.slot_of("/about.html");
    built.entries[slot].length -= 3;  // truncated stream
    // The view is taken again after the edit, so the lookups work on the shortened entry.
    table = built.view();
    EXPECT_FALSE(table.lookup("/about.html"));
    EXPECT_TRUE(table.lookup("/app.js"));
}

TEST(Sha256, MatchesKnownDigest) {
    // 32 digest bytes make 44 Base64 characters including one =, and the single quotes belong to
    // the source expression in a policy.
    EXPECT_EQ(csp_sha256("abc"), "'sha256-ungWv48Bz+pBQUDeXa4iI7ADYaOWF3qctBD/YfIAFa0='");
    EXPECT_EQ(csp_sha256(""), "'sha256-47DEQpj8HBSa+/TImW+5JCeuQeRkm5NMpJWZG3hSuFU='");
}

TEST_F(ServedTable, ScriptHashesCoverEveryJsFileAndPagesTheirInlineScripts) {
    // A multiset, because the three .js files give only two different hashes: a set would hide a
    // lost or added repeat.
    std::multiset<std::string> expected;
    for (const auto& file : fixture_files())
        if (file.path.ends_with(".js")) expected.insert(csp_sha256(body_text(file.bytes)));
    EXPECT_EQ(std::multiset<std::string>(built.script_hashes.begin(), built.script_hashes.end()), expected);

    const auto index_hashes = table.csp_hashes("/index.html");
    // The page's own hash comes last, after the shared ones: 3 plus 1 here, and just the 3 for a
    // key that isn't a page.
    EXPECT_EQ(index_hashes.size(), expected.size() + 1);
    EXPECT_EQ(index_hashes.back(), csp_sha256(kBootScript));
    EXPECT_EQ(table.csp_hashes("/standalone-game-container.html").back(), csp_sha256(kBootScript));
    EXPECT_EQ(table.csp_hashes("/_app/env.js").size(), expected.size());
}

// Tag names match in either case, and other attributes, such as data-x, don't rule a script out as
// src does.
TEST(InlineScripts, SkipsScriptsWithSource) {
    const auto scripts = inline_scripts(
        "<SCRIPT type=module src='/a.js'></SCRIPT><script>one()</script><p>x</p><script data-x=\"1\">two()</Script>");
    ASSERT_EQ(scripts.size(), 2u);
    EXPECT_EQ(scripts[0], "one()");
    EXPECT_EQ(scripts[1], "two()");
}

struct PageCase {
    const char* request;
    const char* key;
    bool html;
};

TEST_F(ServedTable, ResolvesRequestPaths) {
    // A trailing slash is dropped, escapes are decoded, and .html and /index.html are tried as
    // endings. What matches no file, such as an app route or the bytes FF FE, gets /index.html, so
    // the status is 200 throughout.
    const PageCase cases[] = {
        {"", "/index.html", true},
        {"/", "/index.html", true},
        {"/editor/abc/maps", "/index.html", true},
        {"/editor/abc/maps/", "/index.html", true},
        {"/_app/env.js", "/_app/env.js", false},
        {"/favicon.ico/", "/favicon.ico", false},
        {"/some%20file.txt", "/some file.txt", false},
        {"/about", "/about.html", true},
        {"/docs", "/docs/index.html", true},
        {"/bad%ff%fe", "/index.html", true},
    };
    const std::string policy = "default-src 'self'; script-src 'self'";
    for (const auto& c : cases) {
        SCOPED_TRACE(c.request);
        EXPECT_EQ(resolve_page_key(table, c.request), c.key);
        const HttpResponse r = serve_page(table, c.request, policy, "qm://localhost");
        EXPECT_EQ(r.status, 200);
        ASSERT_TRUE(r.header("Access-Control-Allow-Origin"));
        EXPECT_EQ(*r.header("Access-Control-Allow-Origin"), "qm://localhost");
        EXPECT_EQ(r.header("Content-Security-Policy") != nullptr, c.html);
        EXPECT_EQ(r.content_type.starts_with("text/html"), c.html);
        EXPECT_EQ(body_text(r.body), body_text(*table.lookup(c.key)));
    }
    EXPECT_EQ(serve_page(table, "/app.js", policy, "o").content_type, "text/javascript");
}

// Without /index.html the fallback for unknown paths has nothing to serve, which gives a 500 with
// a plain text message instead of an empty answer.
TEST(PageRequest, MissingShellIsServerError) {
    BuiltTable built = build_table({text_file("/app.js", "x")});
    const ServedFileTable table = built.view();
    const HttpResponse r = serve_page(table, "/editor", "default-src 'self'", "o");
    EXPECT_EQ(r.status, 500);
    EXPECT_EQ(r.content_type.rfind("text/plain", 0), 0u);
    EXPECT_FALSE(r.body.empty());
}

TEST(Policy, AppendsHashesToScriptSrcOnly) {
    const std::string configured =
        "default-src 'self'; script-src 'self' 'unsafe-inline' 'unsafe-eval'; style-src 'self' 'unsafe-inline'; "
        "img-src 'self' data:";
    const std::vector<std::string_view> hashes = {"'sha256-AAA='", "'sha256-BBB='"};
    // Both policies are parsed and compared by directive, so spacing plays no part. script-src
    // goes from 3 sources to 5, with the hashes after the configured ones in the order given.
    const auto directives = parse_policy(policy_with_hashes(configured, hashes));
    const auto original = parse_policy(configured);
    ASSERT_EQ(directives.size(), original.size());
    for (size_t i = 0; i < directives.size(); ++i) {
        SCOPED_TRACE(directives[i].name);
        EXPECT_EQ(directives[i].name, original[i].name);
        if (directives[i].name != "script-src") {
            EXPECT_EQ(directives[i].sources, original[i].sources);
            continue;
        }
        std::vector<std::string> expected = original[i].sources;
        expected.insert(expected.end(), hashes.begin(), hashes.end());
        EXPECT_EQ(directives[i].sources, expected);
    }
}

TEST(Policy, ConfiguredPolicyPlaysMediaFromBlobsAndDataOnly) {
    const auto directives = parse_policy(configured_policy());
    const auto media = std::find_if(directives.begin(), directives.end(), [](const auto& d) { return d.name == "media-src"; });
    // Stops the test if media-src is absent, as the end iterator must not be dereferenced below.
    ASSERT_NE(media, directives.end());
    EXPECT_EQ(media->sources, (std::vector<std::string>{"'self'", "blob:", "data:"}));
}

TEST_F(ServedTable, ServedPolicyListsEveryHashOfThePage) {
    const HttpResponse r = serve_page(table, "/", "default-src 'self'; script-src 'self'", "o");
    const auto directives = parse_policy(*r.header("Content-Security-Policy"));
    ASSERT_EQ(directives.size(), 2u);
    // The path / resolves to /index.html, so script-src should hold 'self' followed by that page's
    // 4 hashes.
    std::vector<std::string> expected = {"'self'"};
    for (auto h : table.csp_hashes("/index.html")) expected.emplace_back(h);
    EXPECT_EQ(directives[1].sources, expected);
}

}  // namespace
}  // namespace qm
