/*
 * Tests the updater from the release manifest to the installed package. Parsing, version order and
 * settings are checked directly; check, download and install run against a loopback HTTP server,
 * with a package signed by the real minisign command; the dpkg installer runs a script in place of
 * pkexec. TestServer answers from a table of paths and records each request, so a test can change
 * what the server says and see what the updater asked for. UpdaterServer makes the key, package
 * and signature once for all its tests, gives each test a new server, and skips them where
 * minisign is missing.
 */
#include "test_text.hpp"
#include "updater.hpp"

#include <gtest/gtest.h>

#include <glib.h>
#include <libsoup/soup.h>
#include <sys/stat.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <future>
#include <map>
#include <mutex>
#include <sstream>
#include <thread>

namespace qm {
namespace {
namespace fs = std::filesystem;
using nlohmann::json;

// The platform key in the test manifests. The server tests also expect an Updater with default
// options to look for this target.
const std::string kTarget = "linux-x86_64-deb";

using test::base64;
using test::read_text;

// GLib replaces the X's to make a new, unique directory. Removing it is up to the caller.
fs::path make_temp_dir() {
    gchar* d = g_dir_make_tmp("qm-updater-test-XXXXXX", nullptr);
    fs::path out(d);
    g_free(d);
    return out;
}

// Turns success and failure alike into text, so that a test can compare the message or look for a
// part of it. "no error" stands for a normal return.
std::string error_of(const std::function<void()>& f) {
    try {
        f();
    } catch (const std::exception& e) {
        return e.what();
    }
    return "no error";
}

// The nested braces become JSON objects because each inner list is a pair that starts with a
// string. The result has a single platform entry, kTarget, which the tests then remove, replace or
// add to.
json manifest_json(const std::string& version, const std::string& url, const std::string& signature) {
    return {{"version", version},
            {"notes", "Faster maps"},
            {"pub_date", "2025-03-01T12:00:00Z"},
            {"platforms", {{kTarget, {{"url", url}, {"signature", signature}}}}}};
}

TEST(UpdaterManifest, Parses) {
    struct Case {
        const char* name;
        json doc;
        std::string version_or_error;  // a version when it parses, else part of the error
    };
    json no_target = manifest_json("1.2.3", "https://x.test/a.deb", "c2ln");
    // Replaces the whole platforms object, so the manifest is well formed but offers nothing for
    // kTarget.
    no_target["platforms"] = {{"linux-aarch64-deb", {{"url", "https://x.test/a.deb"}, {"signature", "c2ln"}}}};
    json no_signature = manifest_json("1.2.3", "https://x.test/a.deb", "c2ln");
    no_signature["platforms"][kTarget].erase("signature");
    json no_url = manifest_json("1.2.3", "https://x.test/a.deb", "c2ln");
    no_url["platforms"][kTarget].erase("url");
    json no_platforms = manifest_json("1.2.3", "https://x.test/a.deb", "c2ln");
    no_platforms.erase("platforms");
    json bad_date = manifest_json("1.2.3", "https://x.test/a.deb", "c2ln");
    bad_date["pub_date"] = "yesterday";
    json numeric_version = manifest_json("1.2.3", "https://x.test/a.deb", "c2ln");
    numeric_version["version"] = 3;
    // Built by hand to leave out notes and pub_date, which are optional.
    json bare = {{"version", "2.0.0"}, {"platforms", {{kTarget, {{"url", "https://x.test/a.deb"}, {"signature", "c2ln"}}}}}};

    const std::vector<Case> cases = {
        {"valid", manifest_json("1.2.3", "https://x.test/a.deb", "c2ln"), "1.2.3"},
        {"v prefix", manifest_json("v1.2.3-rc.1", "https://x.test/a.deb", "c2ln"), "1.2.3-rc.1"},
        {"no notes or date", bare, "2.0.0"},
        {"missing target", no_target, "no package for linux-x86_64-deb"},
        {"no platforms", no_platforms, "no \"platforms\""},
        {"bad version", manifest_json("1.2", "https://x.test/a.deb", "c2ln"), "not a semantic version"},
        {"version not text", numeric_version, "not text"},
        {"missing signature", no_signature, "no \"signature\""},
        {"missing url", no_url, "no \"url\""},
        {"plain http package", manifest_json("1.2.3", "http://x.test/a.deb", "c2ln"), "not an https URL"},
        {"bad pub_date", bad_date, "RFC 3339"},
        {"not an object", json::array(), "not a JSON object"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        try {
            const ReleaseManifest m = parse_release_manifest(c.doc, kTarget);
            // Also catches a bad manifest that parses after all: its version, such as "1.2.3",
            // can't equal an error text such as "not text". For "v1.2.3-rc.1" the version comes
            // back without the "v".
            EXPECT_EQ(m.version.to_string(), c.version_or_error);
            EXPECT_EQ(m.url, "https://x.test/a.deb");
            EXPECT_EQ(m.signature, "c2ln");
        } catch (const UpdateError& e) {
            EXPECT_NE(std::string(e.what()).find(c.version_or_error), std::string::npos) << e.what();
        }
    }
    EXPECT_EQ(parse_release_manifest_text(manifest_json("1.2.3", "https://x.test/a.deb", "c2ln").dump(), kTarget).notes,
              "Faster maps");
    // Broken JSON must be reported as an UpdateError-style message with "not valid JSON" in it,
    // not as the parser's own text alone.
    EXPECT_NE(error_of([] { parse_release_manifest_text("{\"version\":", kTarget); }).find("not valid JSON"),
              std::string::npos);
    // Another package kind picks its own entry.
    json both = manifest_json("1.2.3", "https://x.test/a.deb", "c2ln");
    // With two entries in one manifest, the URL shows which was picked. update_target has to build
    // exactly this key from "aarch64" and "rpm".
    both["platforms"]["linux-aarch64-rpm"] = {{"url", "https://x.test/b.rpm"}, {"signature", "c2ln"}};
    EXPECT_EQ(parse_release_manifest(both, update_target("aarch64", "rpm")).url, "https://x.test/b.rpm");
}

TEST(UpdaterVersions, OrdersReleases) {
    struct Case {
        const char* candidate;
        const char* current;
        bool newer;
    };
    // Parts compare as numbers: 1.10.0 is newer than 1.9.0, though as text it would sort before
    // it. A pre-release comes before its own release but after earlier ones, so 1.3.0-beta.1 is
    // newer than 1.2.9 and not newer than 1.3.0. An equal version is not newer.
    for (const Case& c : std::vector<Case>{
             {"1.2.4", "1.2.3", true},
             {"0.26.0", "0.25.9", true},
             {"1.10.0", "1.9.0", true},
             {"1.2.3", "1.2.3", false},
             {"1.2.2", "1.2.3", false},
             {"1.3.0-beta.1", "1.2.9", true},
             {"1.3.0-beta.1", "1.3.0", false},
             {"1.3.0", "1.3.0-rc.1", true},
             {"1.3.0-rc.2", "1.3.0-rc.1", true},
         }) {
        SCOPED_TRACE(std::string(c.candidate) + " vs " + c.current);
        EXPECT_EQ(is_newer_release(SemVer::parse(c.candidate).value(), SemVer::parse(c.current).value()), c.newer);
    }
}

TEST(UpdaterSettingsTest, ValidatesEndpoints) {
    struct Case {
        std::string endpoint;
        bool ok;
    };
    // https may go to any host, plain http just to a loopback one. The host has to be compared
    // whole: "127.0.0.2.example.com" starts like a loopback address but is an ordinary name.
    // Placeholders in double braces must pass, as they are filled in later, and the scheme and
    // host may be in capitals.
    for (const Case& c : std::vector<Case>{
             {"https://quillmere.app/api/qm-maker/updater", true},
             {"https://u.test/{{target}}/{{arch}}?v={{current_version}}", true},
             {"http://127.0.0.1:8123/u", true},
             {"http://localhost/u", true},
             {"http://[::1]:8080/u", true},
             {"HTTPS://U.TEST/u", true},
             {"http://quillmere.app/u", false},
             {"http://127.0.0.2.example.com/u", false},
             {"ftp://quillmere.app/u", false},
             {"/api/qm-maker/updater", false},
             {"https:///nohost", false},
             {"", false},
         }) {
        SCOPED_TRACE(c.endpoint);
        // The endpoint is all that differs between the cases, so an error has to come from it.
        const std::string error = error_of([&] { parse_updater_settings({{"endpoints", {c.endpoint}}, {"pubkey", ""}}); });
        if (c.ok)
            EXPECT_EQ(error, "no error");
        else
            EXPECT_NE(error.find("endpoint"), std::string::npos) << error;
    }
}

TEST(UpdaterSettingsTest, RejectsUnusableConfig) {
    // In order: not an object, no endpoints, an empty list, an endpoint that is not text, a key
    // that is not text, and a key that is text but can't be used.
    for (const json& config : {
             json::array(),
             json{{"pubkey", ""}},
             json{{"endpoints", json::array()}},
             json{{"endpoints", {42}}},
             json{{"endpoints", {"https://u.test"}}, {"pubkey", 5}},
             json{{"endpoints", {"https://u.test"}}, {"pubkey", "bm90IGEga2V5"}},
         }) {
        SCOPED_TRACE(config.dump());
        EXPECT_THROW(parse_updater_settings(config), UpdateError);
    }
    // Settings without a key are accepted, and it is download that refuses later. The endpoints
    // keep their order, which is the order check tries them in.
    const UpdaterSettings no_key = make_updater_settings({"https://u.test/a", "https://v.test/b"}, "");
    EXPECT_EQ(no_key.endpoints, (std::vector<std::string>{"https://u.test/a", "https://v.test/b"}));
    EXPECT_FALSE(no_key.pubkey);
}

// A loopback HTTP server on its own thread and main context, answering from a path table.
class TestServer {
public:
    // What the server answers for one path. Tests fill it by position, as in {200, package}, so
    // the order of the fields matters.
    struct Reply {
        unsigned status = 200;
        std::string body;
        bool chunked = false;  // no Content-Length, so the size is unknown to the client
    };
    struct Seen {
        std::string path, query, user_agent;
    };

    // Waits until the server listens, so that url() works as soon as the object exists. run sets
    // context_ and loop_ before it fulfils the promise, which makes them visible to this thread
    // too.
    TestServer() {
        std::promise<std::string> ready;
        auto base = ready.get_future();
        thread_ = std::thread([this, &ready] { run(ready); });
        try {
            base_ = base.get();
        } catch (...) {
            // A constructor that throws gets no destructor call, and destroying a std::thread that
            // was not joined ends the program. So the thread is joined here before the listen
            // error goes on to the test.
            thread_.join();
            throw;
        }
    }
    ~TestServer() {
        g_main_context_invoke(
            context_, [](gpointer loop) { return g_main_loop_quit(static_cast<GMainLoop*>(loop)), G_SOURCE_REMOVE; }, loop_);
        // Has to finish before the members go, because handle uses the mutex, the table and the
        // list from the server thread.
        thread_.join();
    }

    std::string url(const std::string& path) const { return base_ + path; }
    void set(const std::string& path, Reply reply) {
        // Tests change replies while the server is running, and handle reads the same table on the
        // other thread.
        std::lock_guard lock(mutex_);
        replies_[path] = std::move(reply);
    }
    // Returns a copy made under the lock, so later requests don't change what the test holds.
    std::vector<Seen> seen() const {
        std::lock_guard lock(mutex_);
        return seen_;
    }

private:
    void run(std::promise<std::string>& ready) {
        context_ = g_main_context_new();
        // Must come before the server is made: libsoup attaches its sources to the thread's
        // default context. Without this they would go to the global context, which no loop runs
        // here.
        g_main_context_push_thread_default(context_);
        loop_ = g_main_loop_new(context_, FALSE);
        SoupServer* server = soup_server_new(nullptr, nullptr);
        soup_server_add_handler(server, nullptr, handle, this, nullptr);
        GError* error = nullptr;
        // Port 0 lets the system choose a free port, so tests running side by side don't collide.
        // The chosen port is read back from the server's URIs below.
        if (!soup_server_listen_local(server, 0, SOUP_SERVER_LISTEN_IPV4_ONLY, &error)) {
            // Hands the failure to the constructor, where base.get() throws it again.
            ready.set_exception(std::make_exception_ptr(std::runtime_error(error->message)));
            return;
        }
        GSList* uris = soup_server_get_uris(server);
        // The socket already listens here, so a request sent before the loop starts waits in the
        // queue and is not refused.
        ready.set_value("http://127.0.0.1:" + std::to_string(g_uri_get_port(static_cast<GUri*>(uris->data))));
        g_slist_free_full(uris, reinterpret_cast<GDestroyNotify>(g_uri_unref));
        g_main_loop_run(loop_);
        soup_server_disconnect(server);
        g_object_unref(server);
        g_main_loop_unref(loop_);
        g_main_context_pop_thread_default(context_);
        g_main_context_unref(context_);
    }

    static void handle(SoupServer*, SoupServerMessage* msg, const char* path, GHashTable*, gpointer data) {
        auto* self = static_cast<TestServer*>(data);
        GUri* uri = soup_server_message_get_uri(msg);
        const char* query = g_uri_get_query(uri);
        const char* agent = soup_message_headers_get_one(soup_server_message_get_request_headers(msg), "User-Agent");
        // The answer for a path that is not in the table.
        Reply reply{404, "", false};
        {
            // Held just long enough to record the request and copy the reply. The copy can then be
            // sent without the lock, even if a test replaces the entry meanwhile.
            std::lock_guard lock(self->mutex_);
            self->seen_.push_back({path, query ? query : "", agent ? agent : ""});
            if (auto it = self->replies_.find(path); it != self->replies_.end()) reply = it->second;
        }
        soup_server_message_set_status(msg, reply.status, nullptr);
        // A 204 answer has no body by the rules of HTTP.
        if (reply.status == 204) return;
        if (reply.chunked)
            soup_message_headers_set_encoding(soup_server_message_get_response_headers(msg), SOUP_ENCODING_CHUNKED);
        SoupMessageBody* body = soup_server_message_get_response_body(msg);
        // Copied because reply is a local that is gone when this returns, while libsoup sends the
        // body afterwards.
        soup_message_body_append(body, SOUP_MEMORY_COPY, reply.body.data(), reply.body.size());
        // Marks the end of the body; a chunked answer has no length to tell the client that it is
        // over.
        soup_message_body_complete(body);
    }

    std::thread thread_;
    GMainContext* context_ = nullptr;
    GMainLoop* loop_ = nullptr;
    std::string base_;
    // Guards replies_ and seen_. It is mutable so that seen() can lock it and still be const.
    mutable std::mutex mutex_;
    std::map<std::string, Reply> replies_;
    std::vector<Seen> seen_;
};

// The static members are made once, since they are the same for all tests here. The server is an
// ordinary member, so each test starts with a new port, its own replies and an empty list of
// requests.
class UpdaterServer : public ::testing::Test {
protected:
    static void SetUpTestSuite() {
        have_tool = test::have_minisign();
        if (!have_tool) return;
        dir = make_temp_dir();
        // -G makes a key pair, and -W makes it without a password, so that no step waits for
        // someone to type one.
        test::run_minisign({"-G", "-W", "-p", (dir / "k.pub").string(), "-s", (dir / "k.sec").string()});
        // Large enough to arrive in several reads, which the progress test needs. Each byte is the
        // low eight bits of the sum: for i = 1000 that is 7000 + 1 = 7001, which leaves 89. The
        // term i / 1000 shifts the pattern every 1000 bytes. There are zero bytes too, the first
        // one included, so treating the package as a C string would lose data.
        for (int i = 0; i < 300000; ++i) package.push_back(static_cast<char>(i * 7 + i / 1000));
        // The temporary stream closes at the end of the statement, so the file is complete before
        // minisign reads it.
        std::ofstream(dir / "pkg.deb", std::ios::binary) << package;
        // Writes the signature beside the package, as pkg.deb.minisig.
        test::run_minisign({"-S", "-s", (dir / "k.sec").string(), "-m", (dir / "pkg.deb").string()});
        // The settings and the manifest carry the whole key and signature files as base64, comment
        // lines included, not just the key line.
        pubkey = base64(read_text(dir / "k.pub"));
        signature = base64(read_text(dir / "pkg.deb.minisig"));
    }
    static void TearDownTestSuite() {
        // dir stays empty when minisign is missing, and then there is nothing to remove.
        if (!dir.empty()) fs::remove_all(dir);
    }
    void SetUp() override {
        // Skipping in SetUp means that the test body does not run, so the tests need no check of
        // their own.
        if (!have_tool) GTEST_SKIP() << "the minisign command is not installed";
        server.set("/pkg.deb", {200, package});
        server.set("/latest", {200, manifest("1.5.0").dump()});
    }

    // Built on each call because the port in the URL differs from one test to the next.
    json manifest(const std::string& version) const { return manifest_json(version, server.url("/pkg.deb"), signature); }
    // The default for key is read at each call, so it is the value that SetUpTestSuite stored.
    // app_version is set apart from the version passed to check, and the placeholder test tells
    // the two apart.
    Updater updater(std::vector<std::string> endpoints = {}, const std::string& key = pubkey) const {
        if (endpoints.empty()) endpoints = {server.url("/latest")};
        return Updater(make_updater_settings(endpoints, key), UpdaterOptions{.app_version = "1.4.0"});
    }
    static std::vector<uint8_t> bytes(const std::string& s) { return {s.begin(), s.end()}; }

    static inline bool have_tool = false;
    static inline fs::path dir;
    static inline std::string package, pubkey, signature;
    TestServer server;
};

TEST_F(UpdaterServer, CheckOffersOnlyNewerReleases) {
    struct Case {
        const char* current;
        bool offered;
    };
    // The server offers 1.5.0 throughout. A user of 1.5.0-beta.2 gets it, as the release follows
    // its own beta, while 1.5.0 and 1.6.0 get nothing.
    for (const Case& c : std::vector<Case>{{"1.4.0", true}, {"1.5.0-beta.2", true}, {"1.5.0", false}, {"1.6.0", false}}) {
        SCOPED_TRACE(c.current);
        const auto found = updater().check(SemVer::parse(c.current).value());
        ASSERT_EQ(found.has_value(), c.offered);
        if (found) {
            EXPECT_EQ(found->version.to_string(), "1.5.0");
            EXPECT_EQ(found->url, server.url("/pkg.deb"));
        }
    }
    // 204 is the server's way to say that there is no update. It must give an empty result and not
    // an error, even for a version as old as 0.1.0.
    server.set("/latest", {204, ""});
    EXPECT_FALSE(updater().check(SemVer::parse("0.1.0").value()));
}

TEST_F(UpdaterServer, CheckFillsPlaceholdersAndNamesItself) {
    server.set("/u/linux-x86_64-deb/x86_64", {200, manifest("2.0.0").dump()});
    // {{target}} becomes the whole "linux-x86_64-deb" and {{arch}} just "x86_64". The two versions
    // differ on purpose: the query must carry the 1.4.0-rc.1 given to check, and the User-Agent
    // the 1.4.0 from the options.
    const auto found =
        updater({server.url("/u/{{target}}/{{arch}}?v={{current_version}}")}).check(SemVer::parse("1.4.0-rc.1").value());
    ASSERT_TRUE(found);
    const auto seen = server.seen();
    // One request also shows that check reads the manifest without fetching the package.
    ASSERT_EQ(seen.size(), 1u);
    EXPECT_EQ(seen[0].path, "/u/linux-x86_64-deb/x86_64");
    EXPECT_EQ(seen[0].query, "v=1.4.0-rc.1");
    EXPECT_EQ(seen[0].user_agent, "quillmere/1.4.0");
}

TEST_F(UpdaterServer, CheckMovesPastFailingEndpoints) {
    // Valid JSON with status 200 but no platforms, so a manifest that can't be used must move
    // check on just as a failed request does.
    server.set("/broken", {200, "{\"version\": \"1.9.0\"}"});
    server.set("/error", {500, "oops"});
    // Port 1 on loopback: nothing listens, so the connection is refused.
    const std::vector<std::string> failing = {"http://127.0.0.1:1/u", server.url("/missing"), server.url("/error"),
                                              server.url("/broken")};
    // The good endpoint comes last, so check has to get past all four failures to reach it.
    std::vector<std::string> with_good = failing;
    with_good.push_back(server.url("/latest"));
    const auto found = updater(with_good).check(SemVer::parse("1.0.0").value());
    ASSERT_TRUE(found);
    EXPECT_EQ(found->version.to_string(), "1.5.0");

    const std::string error = error_of([&] { updater(failing).check(SemVer::parse("1.0.0").value()); });
    // When every endpoint fails, the error must tell about each of them, not just the first or the
    // last.
    for (const char* part : {"127.0.0.1:1", "404", "500", "no \"platforms\""}) EXPECT_NE(error.find(part), std::string::npos) << error;
}

TEST_F(UpdaterServer, DownloadReportsProgressAndReturnsVerifiedBytes) {
    for (bool chunked : {false, true}) {
        SCOPED_TRACE(chunked ? "chunked" : "content-length");
        server.set("/pkg.deb", {200, package, chunked});
        // One entry for each progress call: the bytes received so far, and the total where it is
        // known.
        std::vector<std::pair<uint64_t, std::optional<uint64_t>>> steps;
        const auto got = updater().download(parse_release_manifest(manifest("1.5.0"), kTarget),
                                            [&](uint64_t received, std::optional<uint64_t> total) { steps.emplace_back(received, total); });
        EXPECT_EQ(got, bytes(package));
        // With a single call the comparison of neighbouring steps below would prove nothing.
        ASSERT_GT(steps.size(), 1u);
        EXPECT_EQ(steps.back().first, package.size());
        for (size_t i = 0; i < steps.size(); ++i) {
            // The total comes from Content-Length, which a chunked answer lacks, so there it has
            // to stay empty and not become 0.
            EXPECT_EQ(steps[i].second, chunked ? std::nullopt : std::optional<uint64_t>(package.size()));
            if (i > 0) {
                // Strictly greater, so a call that brings no new bytes, such as a repeated last
                // one, fails the test.
                EXPECT_GT(steps[i].first, steps[i - 1].first);
            }
        }
    }
}

TEST_F(UpdaterServer, DownloadRefusals) {
    std::string tampered = package;
    // Flips one bit of byte 100000 (300000 / 3). The length stays the same, so the signature is
    // what gives the change away.
    tampered[tampered.size() / 3] ^= 0x20;
    server.set("/tampered.deb", {200, tampered});
    struct Case {
        const char* name;
        std::string url;
        std::string key;
        std::string error;
    };
    // Also marks, further down, the case in which no request may be made.
    const std::string no_key = "no update signing key";
    for (const Case& c : std::vector<Case>{
             {"tampered package", server.url("/tampered.deb"), pubkey, "signature does not verify"},
             {"missing package", server.url("/nope.deb"), pubkey, "HTTP 404"},
             {"no key in this build", server.url("/pkg.deb"), "", no_key},
         }) {
        SCOPED_TRACE(c.name);
        const auto before = server.seen().size();
        ReleaseManifest m = parse_release_manifest(manifest("1.5.0"), kTarget);
        // Just the URL changes. The signature is still the one for the untouched package.
        m.url = c.url;
        const std::string error = error_of([&] { updater({}, c.key).download(m); });
        EXPECT_NE(error.find(c.error), std::string::npos) << error;
        // Without a key the refusal has to come before the download, so the number of requests
        // must not grow.
        if (c.error == no_key) {
            EXPECT_EQ(server.seen().size(), before) << "fetched a package it could not check";
        }
    }
}

TEST_F(UpdaterServer, InstallHandsOverExactlyTheVerifiedPackage) {
    Updater u = updater();
    fs::path handed;
    std::string contents;
    unsigned mode = 0;
    u.set_installer([&](const fs::path& p) {
        handed = p;
        // Read while the installer runs, because the file is gone by the time download_and_install
        // returns.
        contents = read_text(p);
        struct stat st{};
        ASSERT_EQ(::stat(p.c_str(), &st), 0);
        mode = st.st_mode & 0777;
    });
    u.download_and_install(parse_release_manifest(manifest("1.5.0"), kTarget));
    EXPECT_EQ(contents, package);
    EXPECT_EQ(handed.extension(), ".deb");
    // Only the owner may read or write the package while it waits to be installed.
    EXPECT_EQ(mode, 0600u);
    // Looks at the parent and not just the file: the package gets a directory of its own, which
    // has to go as well.
    EXPECT_FALSE(fs::exists(handed.parent_path())) << "left the package behind";

    // A failing installer must not change the clean-up, and its message has to reach the caller as
    // it is.
    u.set_installer([&](const fs::path& p) {
        handed = p;
        throw UpdateError("dpkg said no");
    });
    // install takes bytes with no signature, as download has done that check by then, so "abc" is
    // enough to reach the installer.
    EXPECT_EQ(error_of([&] { u.install(bytes("abc")); }), "dpkg said no");
    EXPECT_FALSE(fs::exists(handed.parent_path()));
}

TEST_F(UpdaterServer, ABuildNoPackageInstalledIsOfferedNothing) {
    Updater u(make_updater_settings({server.url("/latest")}, pubkey), UpdaterOptions{.app_version = "1.4.0", .package_kind = ""});
    bool installer_ran = false;
    u.set_installer([&](const fs::path&) { installer_ran = true; });
    // check and install must refuse with the same words. check does so before it sends a request,
    // and install before it calls the installer.
    const std::string refusal = "this build was not installed from a package, so it is offered no updates";
    EXPECT_EQ(error_of([&] { u.check(SemVer::parse("0.1.0").value()); }), refusal);
    EXPECT_TRUE(server.seen().empty()) << "asked for a release it could not install";
    EXPECT_EQ(error_of([&] { u.install(bytes("abc")); }), refusal);
    EXPECT_FALSE(installer_ran);
}

// The real installer, with a stand-in pkexec found first on PATH.
TEST(UpdaterDpkgInstaller, RunsPkexecAndReportsFailure) {
    const fs::path bin = make_temp_dir();
    const fs::path args = bin / "args";
    // Copied into a string at once, because the pointer from getenv may not outlive the setenv
    // below.
    const std::string old_path = std::getenv("PATH") ? std::getenv("PATH") : "";
    setenv("PATH", (bin.string() + ":" + old_path).c_str(), 1);
    // Writes a script that saves its arguments one to a line, prints a dpkg-like error and exits
    // with the given status. Each call replaces the script before it.
    const auto fake = [&](int status) {
        std::ofstream(bin / "pkexec") << "#!/bin/sh\nprintf '%s\\n' \"$@\" > '" << args.string()
                                      << "'\necho 'dpkg: error processing archive' >&2\nexit " << status << "\n";
        // Without the execute permission the search through PATH would pass this file over.
        fs::permissions(bin / "pkexec", fs::perms::owner_all);
    };
    // The file is never made, since the script just records its name. The space shows that the
    // path travels as one argument: split in two, it would take up two lines in the record.
    const fs::path package = bin / "with space.deb";

    fake(0);
    EXPECT_EQ(error_of([&] { install_with_dpkg(package); }), "no error");
    EXPECT_EQ(read_text(args), "dpkg\n-i\n" + package.string() + "\n");

    // 126 and 127 are pkexec's own codes, for a dismissed prompt and a missing authorisation, so
    // they get words of their own. Other codes, like 1 here, come from dpkg and are reported as a
    // number.
    for (const auto& [status, text] : std::vector<std::pair<int, std::string>>{
             {1, "exited with code 1"}, {126, "prompt was dismissed"}, {127, "not authorised"}}) {
        SCOPED_TRACE(status);
        fake(status);
        const std::string error = error_of([&] { install_with_dpkg(package); });
        EXPECT_NE(error.find(text), std::string::npos) << error;
        // What dpkg wrote to standard error has to be in the message for all three codes, as the
        // code alone doesn't say what went wrong.
        EXPECT_NE(error.find("dpkg: error processing archive"), std::string::npos) << error;
    }
    // Puts PATH back for later tests in this process. The checks above are EXPECTs, which don't
    // return early, so a failed one still gets here.
    setenv("PATH", old_path.c_str(), 1);
    fs::remove_all(bin);
}

}  // namespace
}  // namespace qm
