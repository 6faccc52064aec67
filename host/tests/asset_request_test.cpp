/*
 * Exercises serving files from disk over the asset scheme and parsing the Range header. The
 * fixture builds a temporary folder with one file inside the allowed scope and one outside it, and
 * its tests compare status, headers and body for whole, partial and refused requests. The
 * ByteRanges tests call the parser directly, without files. Much of the arithmetic rests on the
 * 20-byte fixture file or on the 10-byte size given to the parser.
 */
#include "asset_request.hpp"
#include "path_guard.hpp"

#include <gtest/gtest.h>

#include <glib.h>

#include <filesystem>
#include <fstream>
#include <unistd.h>

namespace qm {
namespace {
namespace fs = std::filesystem;

// No reserved characters are allowed through, so slashes are escaped too: "/tmp/a b" becomes
// "/%2Ftmp%2Fa%20b". The leading slash belongs to the URL, and the rest decodes to the absolute
// path.
std::string encode(const std::string& path) {
    gchar* e = g_uri_escape_string(path.c_str(), nullptr, FALSE);
    std::string out = "/" + std::string(e);
    g_free(e);
    return out;
}

std::string text(const std::vector<uint8_t>& b) { return {b.begin(), b.end()}; }

class AssetScheme : public ::testing::Test {
protected:
    void SetUp() override {
        // The process id keeps test processes running at the same time out of each other's
        // folders.
        root = fs::temp_directory_path() / ("qm-asset-test-" + std::to_string(::getpid()));
        fs::create_directories(root / "assets");
        file = (root / "assets" / "data file.txt").string();
        // Exactly 20 bytes; the "/20" totals and the last offset 19 in the range tests depend on
        // it.
        std::ofstream(file, std::ios::binary) << "0123456789abcdefghij";
        secret = (root / "secret.txt").string();
        std::ofstream(secret) << "outside";
        scope = PathScope{{(root / "assets").string() + "/**"}};
    }
    void TearDown() override { fs::remove_all(root); }

    HttpResponse get(const std::string& path, std::optional<std::string_view> range = std::nullopt) {
        return serve_asset(encode(path), range, scope, "qm://localhost");
    }

    fs::path root;
    std::string file, secret;
    PathScope scope;
};

// Each ASSERT_TRUE guards the dereference after it. A failed one leaves only this helper, and the
// calling test goes on; `why` tells which answer failed.
void expect_served_as_file(const HttpResponse& r, const std::string& why) {
    SCOPED_TRACE(why);
    ASSERT_TRUE(r.header("Access-Control-Allow-Origin"));
    EXPECT_EQ(*r.header("Access-Control-Allow-Origin"), "qm://localhost");
    ASSERT_TRUE(r.header("Access-Control-Expose-Headers"));
    EXPECT_EQ(*r.header("Access-Control-Expose-Headers"), "Content-Range");
    ASSERT_TRUE(r.header("Content-Security-Policy"));
    EXPECT_EQ(*r.header("Content-Security-Policy"), "sandbox; default-src 'none'");
    ASSERT_TRUE(r.header("X-Content-Type-Options"));
    EXPECT_EQ(*r.header("X-Content-Type-Options"), "nosniff");
}

TEST_F(AssetScheme, ServesWholeFile) {
    const HttpResponse r = get(file);
    EXPECT_EQ(r.status, 200);
    EXPECT_EQ(text(r.body), "0123456789abcdefghij");
    EXPECT_EQ(r.content_type, "text/plain");
    expect_served_as_file(r, "200");
}

TEST_F(AssetScheme, RefusesAndMissesWithTheSameHeaders) {
    // One byte more than kMaxPathBytes, counting the leading slash.
    const std::string long_path = "/" + std::string(kMaxPathBytes, 'a');
    struct Case {
        std::string url;
        const PathScope* scope;
        int status;
    };
    // This scope matches everything, so the 403 answers paired with it come from the path checks:
    // a relative path, a bad escape, an encoded NUL, invalid UTF-8 and too great a length. The
    // folder itself passes those checks but is no servable file, hence 500.
    const PathScope all{{"**"}};
    const Case cases[] = {
        {encode((root / "assets" / "nope.png").string()), &scope, 404},
        {encode(secret), &scope, 403},
        {encode((root / "assets" / ".." / "secret.txt").string()), &scope, 403},
        {"/relative%2Fpath", &all, 403},
        {"/%2Fbad%ZZ", &all, 403},
        {"/%2Fnul%00byte", &all, 403},
        {"/%2F%FF%FE", &all, 403},
        {encode(long_path), &all, 403},
        {encode((root / "assets").string()), &scope, 403},  // the folder itself is outside "assets/**"
        {encode((root / "assets").string()), &all, 500},
    };
    for (const auto& c : cases) {
        const HttpResponse r = serve_asset(c.url, std::nullopt, *c.scope, "qm://localhost");
        EXPECT_EQ(r.status, c.status) << c.url;
        expect_served_as_file(r, c.url);
    }
}

TEST_F(AssetScheme, ScopePatternsDecideWhatIsServed) {
    // glob_literal makes the star in the folder name an ordinary character. Left as a wildcard,
    // "as*ets" would match "assets" and the file would be served.
    const PathScope literal{{glob_literal((root / "as*ets").string()) + "/**"}};
    EXPECT_EQ(serve_asset(encode(file), std::nullopt, literal, "o").status, 403);
}

TEST_F(AssetScheme, SingleRange) {
    const HttpResponse r = get(file, "bytes=2-5");
    EXPECT_EQ(r.status, 206);
    EXPECT_EQ(text(r.body), "2345");
    EXPECT_EQ(*r.header("Content-Range"), "bytes 2-5/20");
    // A suffix range counts from the end: the last 3 of 20 bytes are offsets 17 to 19.
    const HttpResponse suffix = get(file, "bytes=-3");
    EXPECT_EQ(text(suffix.body), "hij");
    EXPECT_EQ(*suffix.header("Content-Range"), "bytes 17-19/20");
}

TEST_F(AssetScheme, SeveralRangesAsMultipart) {
    const std::string big = (root / "assets" / "big.txt").string();
    // 100 + 20 + 880 makes 1000 bytes, with the digits starting at offset 100, so 100-101 is "01"
    // and 110-119 is "abcdefghij". The size leaves room for the multipart framing, which would
    // outgrow the 20-byte file.
    std::ofstream(big, std::ios::binary) << std::string(100, '.') << "0123456789abcdefghij" << std::string(880, '.');
    const HttpResponse r = get(big, "bytes=100-101, 110-119");
    EXPECT_EQ(r.status, 206);
    const std::string prefix = "multipart/byteranges; boundary=";
    ASSERT_EQ(r.content_type.rfind(prefix, 0), 0u);
    // The boundary is taken from the response, so the test does not depend on how it is chosen.
    const std::string boundary = r.content_type.substr(prefix.size());
    const std::string expected = "--" + boundary + "\r\nContent-Type: text/plain\r\nContent-Range: bytes 100-101/1000\r\n\r\n01\r\n" +
                                 "--" + boundary + "\r\nContent-Type: text/plain\r\nContent-Range: bytes 110-119/1000\r\n\r\nabcdefghij\r\n" +
                                 "--" + boundary + "--\r\n";
    EXPECT_EQ(text(r.body), expected);
}

TEST_F(AssetScheme, NoAnswerIsLargerThanTheFile) {
    // A hundred copies of "0-" merge into the single range 0-19. The other two headers keep
    // separate ranges whose multipart framing would exceed 20 bytes.
    std::string hundred = "bytes=0-";
    for (int i = 1; i < 100; ++i) hundred += ",0-";
    const std::string cases[] = {hundred, "bytes=0-1, 10-", "bytes=0-0,2-2,4-4,6-6,8-8"};
    for (const auto& header : cases) {
        const HttpResponse r = get(file, header);
        EXPECT_LE(r.body.size(), 20u) << header;
        // A multipart body would begin with "--", and the first range of the last header alone
        // would give just "0", so "01" rules both out there.
        EXPECT_EQ(text(r.body).substr(0, 2), "01") << header;
    }
    EXPECT_EQ(get(file, hundred).status, 206);
    EXPECT_EQ(*get(file, hundred).header("Content-Range"), "bytes 0-19/20");
}

TEST_F(AssetScheme, UnsatisfiableRange) {
    // Offset 20 is the first one past the end, as the last byte is at 19.
    const HttpResponse r = get(file, "bytes=20-30");
    EXPECT_EQ(r.status, 416);
    EXPECT_EQ(*r.header("Content-Range"), "bytes */20");
    expect_served_as_file(r, "416");
}

TEST(ByteRanges, ParsesHeaderForms) {
    struct Case {
        const char* header;
        std::optional<std::vector<std::pair<uint64_t, uint64_t>>> ranges;
    };
    using V = std::vector<std::pair<uint64_t, uint64_t>>;
    // All are parsed against 10 bytes, so "5-100" is clipped to 5-9 and "-40" covers everything.
    // An empty list means valid ranges of which none fits, while nullopt means the header can't be
    // used. Overlapping or touching ranges merge: 0-3 and 2-5 give 0-5, and 6-6 extends that to
    // 0-6, whereas 0-0 and 2-2 stay apart because byte 1 lies between them.
    const Case cases[] = {
        {"bytes=0-0", V{{0, 0}}},
        {"bytes=5-100", V{{5, 9}}},
        {"bytes=-4", V{{6, 9}}},
        {"bytes=-40", V{{0, 9}}},
        {"bytes=1-2,4-", V{{1, 2}, {4, 9}}},
        {"bytes=6-8, 0-1", V{{0, 1}, {6, 8}}},
        {"bytes=0-,0-,0-", V{{0, 9}}},
        {"bytes=0-3,2-5,6-6", V{{0, 6}}},
        {"bytes=0-0,2-2,4-4,6-6,8-8", V{{0, 0}, {2, 2}, {4, 4}, {6, 6}, {8, 8}}},
        {"bytes=10-", V{}},
        {"bytes=-0", V{}},
        {"bytes=3-1", std::nullopt},
        {"items=0-1", std::nullopt},
        {"bytes=x-1", std::nullopt},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.header);
        const auto parsed = parse_byte_ranges(c.header, 10);
        // Must stop the test on a mismatch, since *c.ranges is dereferenced below.
        ASSERT_EQ(parsed.has_value(), c.ranges.has_value());
        if (!parsed) continue;
        V got;
        for (const auto& r : *parsed) got.emplace_back(r.first, r.last);
        EXPECT_EQ(got, *c.ranges);
    }
}

TEST(ByteRanges, MoreThanSixteenDistinctRangesMeanTheWholeFile) {
    std::string header = "bytes=0-0";
    // Gives 17 single-byte ranges, 0-0, 2-2 up to 32-32, with gaps that prevent merging. Cutting
    // at the last comma drops 32-32 and leaves the 16 that are still accepted.
    for (int i = 1; i < 17; ++i) header += "," + std::to_string(2 * i) + "-" + std::to_string(2 * i);
    EXPECT_FALSE(parse_byte_ranges(header, 100).has_value());
    EXPECT_EQ(parse_byte_ranges(header.substr(0, header.rfind(',')), 100)->size(), 16u);
}

}  // namespace
}  // namespace qm
