#include "asset_request.hpp"

#include <gtest/gtest.h>

#include <glib.h>

#include <filesystem>
#include <fstream>
#include <unistd.h>

namespace qm {
namespace {
namespace fs = std::filesystem;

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
        root = fs::temp_directory_path() / ("qm-asset-test-" + std::to_string(::getpid()));
        fs::create_directories(root / "assets");
        file = (root / "assets" / "data file.txt").string();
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

TEST_F(AssetScheme, ServesWholeFile) {
    const HttpResponse r = get(file);
    EXPECT_EQ(r.status, 200);
    EXPECT_EQ(text(r.body), "0123456789abcdefghij");
    EXPECT_EQ(r.content_type, "text/plain");
    EXPECT_EQ(*r.header("Access-Control-Allow-Origin"), "qm://localhost");
}

TEST_F(AssetScheme, RefusesAndMisses) {
    EXPECT_EQ(get((root / "assets" / "nope.png").string()).status, 404);
    EXPECT_EQ(get(secret).status, 403);
    EXPECT_EQ(get((root / "assets" / ".." / "secret.txt").string()).status, 403);
    EXPECT_EQ(serve_asset("/relative%2Fpath", std::nullopt, PathScope{{"**"}}, "o").status, 403);
    EXPECT_EQ(serve_asset("/%2Fbad%ZZ", std::nullopt, PathScope{{"**"}}, "o").status, 403);
    EXPECT_EQ(get((root / "assets").string()).status, 403);  // the folder itself is outside "assets/**"
    EXPECT_EQ(serve_asset(encode((root / "assets").string()), std::nullopt, PathScope{{"**"}}, "o").status, 500);
}

TEST_F(AssetScheme, SingleRange) {
    const HttpResponse r = get(file, "bytes=2-5");
    EXPECT_EQ(r.status, 206);
    EXPECT_EQ(text(r.body), "2345");
    EXPECT_EQ(*r.header("Content-Range"), "bytes 2-5/20");
    const HttpResponse suffix = get(file, "bytes=-3");
    EXPECT_EQ(text(suffix.body), "hij");
    EXPECT_EQ(*suffix.header("Content-Range"), "bytes 17-19/20");
}

TEST_F(AssetScheme, SeveralRangesAsMultipart) {
    const HttpResponse r = get(file, "bytes=0-1, 10-");
    EXPECT_EQ(r.status, 206);
    const std::string prefix = "multipart/byteranges; boundary=";
    ASSERT_EQ(r.content_type.rfind(prefix, 0), 0u);
    const std::string boundary = r.content_type.substr(prefix.size());
    const std::string expected = "--" + boundary + "\r\nContent-Type: text/plain\r\nContent-Range: bytes 0-1/20\r\n\r\n01\r\n" +
                                 "--" + boundary + "\r\nContent-Type: text/plain\r\nContent-Range: bytes 10-19/20\r\n\r\nabcdefghij\r\n" +
                                 "--" + boundary + "--\r\n";
    EXPECT_EQ(text(r.body), expected);
}

TEST_F(AssetScheme, UnsatisfiableRange) {
    const HttpResponse r = get(file, "bytes=20-30");
    EXPECT_EQ(r.status, 416);
    EXPECT_EQ(*r.header("Content-Range"), "bytes */20");
}

TEST(ByteRanges, ParsesHeaderForms) {
    struct Case {
        const char* header;
        std::optional<std::vector<std::pair<uint64_t, uint64_t>>> ranges;
    };
    using V = std::vector<std::pair<uint64_t, uint64_t>>;
    const Case cases[] = {
        {"bytes=0-0", V{{0, 0}}},
        {"bytes=5-100", V{{5, 9}}},
        {"bytes=-4", V{{6, 9}}},
        {"bytes=-40", V{{0, 9}}},
        {"bytes=1-2,4-", V{{1, 2}, {4, 9}}},
        {"bytes=10-", V{}},
        {"bytes=3-1", std::nullopt},
        {"items=0-1", std::nullopt},
        {"bytes=x-1", std::nullopt},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.header);
        const auto parsed = parse_byte_ranges(c.header, 10);
        ASSERT_EQ(parsed.has_value(), c.ranges.has_value());
        if (!parsed) continue;
        V got;
        for (const auto& r : *parsed) got.emplace_back(r.first, r.last);
        EXPECT_EQ(got, *c.ranges);
    }
}

}  // namespace
}  // namespace qm
