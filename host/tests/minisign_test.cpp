/*
 * Checks key parsing and signature verification against files made by the real minisign command,
 * not against stored samples. The fixture makes two key pairs and three signatures of one data
 * file once for the whole suite, and the tests then alter copies of those texts. Where the command
 * is not installed, every test is skipped. Refusals are compared by kind and by the start of the
 * message.
 */
#include "minisign.hpp"
#include "test_text.hpp"

#include <gtest/gtest.h>

#include <glib.h>

#include <filesystem>
#include <fstream>
#include <optional>
#include <sstream>
#include <vector>

namespace qm {
namespace {
namespace fs = std::filesystem;
using Kind = MinisignError::Kind;

// Each failure reads differently, so the update dialog can say what went wrong.
std::string prefix(Kind kind) {
    // A new kind needs its own case here: the empty text returned at the end is a prefix of every
    // message, so the prefix checks would pass without testing anything.
    switch (kind) {
        case Kind::MalformedKey: return "malformed public key";
        case Kind::MalformedSignature: return "malformed signature";
        case Kind::KeyIdMismatch: return "wrong key id";
        case Kind::BadSignature: return "signature does not verify";
    }
    return {};
}

using test::base64;
using test::read_text;

using test::run_minisign;

// The files and texts are static, shared by the tests and made once, because each key and
// signature costs a run of the command. Tests must copy what they want to change.
class Minisign : public ::testing::Test {
protected:
    static void SetUpTestSuite() {
        have_tool = test::have_minisign();
        // Leaves dir empty, which tells the teardown that there is no folder to remove.
        if (!have_tool) return;
        gchar* d = g_dir_make_tmp("qm-minisign-test-XXXXXX", nullptr);
        dir = d;
        // GLib allocated the name; dir holds its own copy by now.
        g_free(d);
        // -W makes keys without a password, so the command does not stop to ask for one.
        for (const char* who : {"a", "b"})
            run_minisign({"-G", "-W", "-p", (dir / who).string() + ".pub", "-s", (dir / who).string() + ".sec"});
        // The i / 256 term keeps the blocks of 256 bytes from being identical: byte 0 is 0, while
        // byte 256 is 7937 mod 256, which is 1.
        for (int i = 0; i < 70000; ++i) data.push_back(static_cast<uint8_t>(i * 31 + i / 256));
        // The stream is a temporary, closed at the end of this statement, so the data is on disk
        // before the command signs it.
        std::ofstream(dir / "data", std::ios::binary).write(reinterpret_cast<const char*>(data.data()), data.size());
        const std::string file = (dir / "data").string();
        run_minisign({"-S", "-s", (dir / "a.sec").string(), "-m", file, "-x", (dir / "hashed.sig").string()});
        // -l signs the data itself in the older format, where the default signs a hash of it.
        // Verification has to handle both.
        run_minisign({"-S", "-l", "-s", (dir / "a.sec").string(), "-m", file, "-x", (dir / "legacy.sig").string()});
        // Same data, second key: only the signer differs from hashed.sig.
        run_minisign({"-S", "-s", (dir / "b.sec").string(), "-m", file, "-x", (dir / "other.sig").string()});
        pub_file = read_text(dir / "a.pub");
        hashed = read_text(dir / "hashed.sig");
        legacy = read_text(dir / "legacy.sig");
        other = read_text(dir / "other.sig");
    }
    static void TearDownTestSuite() {
        if (!dir.empty()) fs::remove_all(dir);
    }
    void SetUp() override {
        // The skip has to happen here, before each test body, since the shared texts are empty
        // without the command.
        if (!have_tool) GTEST_SKIP() << "the minisign command is not installed";
    }

    // Counts from 0, so 1 is the line below the untrusted comment: the key in a key file, the
    // signature in a signature file.
    static std::string line(const std::string& text, size_t n) {
        std::istringstream in(text);
        std::string l;
        for (size_t i = 0; i <= n; ++i) std::getline(in, l);
        return l;
    }

    static inline bool have_tool = false;
    static inline fs::path dir;
    static inline std::vector<uint8_t> data;
    static inline std::string pub_file, hashed, legacy, other;
};

TEST_F(Minisign, KeyFormsAgree) {
    const MinisignPublicKey from_file = parse_minisign_public_key(pub_file);
    // The whole file wrapped in Base64, the bare key line, and that line with white space around
    // it must all give the key the file gives.
    for (const std::string& form : {base64(pub_file), line(pub_file, 1), "  " + line(pub_file, 1) + "\n"}) {
        SCOPED_TRACE(form);
        const MinisignPublicKey k = parse_minisign_public_key(form);
        EXPECT_EQ(k.key_id, from_file.key_id);
        EXPECT_EQ(k.key, from_file.key);
    }
    // Guards the comparisons above: they would prove little if every key came out with the same
    // id.
    EXPECT_NE(parse_minisign_public_key(read_text(dir / "b.pub")).key_id, from_file.key_id);
}

TEST_F(Minisign, RejectsMalformedKeys) {
    const std::string key_line = line(pub_file, 1);
    // 42 bytes, the right length for 2 of algorithm, 8 of key id and 32 of key, so only the
    // algorithm mark "Xd" in place of "Ed" is wrong.
    std::string wrong_algorithm = std::string("Xd") + std::string(40, 'k');
    // The "!!" replaces two characters, which keeps the length and leaves only the alphabet at
    // fault. The last entry is a well-formed minisign file of the wrong sort, a signature.
    for (const std::string& text : {
             std::string(),
             std::string("untrusted comment: minisign public key\n"),
             key_line.substr(0, 40),
             key_line.substr(0, 20) + "!!" + key_line.substr(22),
             base64(wrong_algorithm),
             base64("untrusted comment: x\n" + key_line.substr(0, 30) + "\n"),
             hashed,
         }) {
        SCOPED_TRACE(text);
        try {
            parse_minisign_public_key(text);
            // Not fatal, so the remaining texts are still tried.
            ADD_FAILURE() << "accepted";
        } catch (const MinisignError& e) {
            EXPECT_EQ(e.kind(), Kind::MalformedKey);
            EXPECT_TRUE(std::string(e.what()).starts_with(prefix(Kind::MalformedKey))) << e.what();
        }
    }
}

TEST_F(Minisign, VerifiesAndRefuses) {
    std::vector<uint8_t> changed = data;
    // Flips a single bit, in byte 35000 of 70000.
    changed[changed.size() / 2] ^= 1;
    std::string forged_comment = hashed;
    // The leading line break matters: without it the search would stop inside "untrusted comment:
    // " on the first line. The 18 characters of the pattern are skipped, and "timestamp" becomes
    // "timestamp:0", so the comment changes while the four-line layout stays intact.
    forged_comment.replace(forged_comment.find("\ntrusted comment: ") + 18, 9, "timestamp:0");
    const std::string sig_line = line(hashed, 1);
    std::string short_sig_line = hashed;
    // 60 characters are still valid Base64 but decode to 45 bytes, short of the 74 a signature
    // line carries.
    short_sig_line.replace(short_sig_line.find(sig_line), sig_line.size(), sig_line.substr(0, 60));

    struct Case {
        const char* name;
        std::string key;
        std::string signature;
        // Points at the shared data or the changed copy, so the 70000 bytes are not copied for
        // each case.
        const std::vector<uint8_t>* bytes;
        // Empty when the signature must verify.
        std::optional<Kind> error;
    };
    // Changed data and a changed trusted comment both count as a bad signature, as the global
    // signature covers the comment. A signature from the other key must be reported as a wrong key
    // id, although it would not verify either.
    const std::vector<Case> cases = {
        {"prehashed", pub_file, hashed, &data, std::nullopt},
        {"legacy", pub_file, legacy, &data, std::nullopt},
        {"base64 signature and key", base64(pub_file), base64(hashed), &data, std::nullopt},
        {"bare key line, legacy in base64", line(pub_file, 1), base64(legacy), &data, std::nullopt},
        {"one byte changed, prehashed", pub_file, hashed, &changed, Kind::BadSignature},
        {"one byte changed, legacy", pub_file, legacy, &changed, Kind::BadSignature},
        {"trusted comment altered", pub_file, forged_comment, &data, Kind::BadSignature},
        {"other key", pub_file, other, &data, Kind::KeyIdMismatch},
        {"truncated to two lines", pub_file, hashed.substr(0, hashed.find(sig_line) + sig_line.size()), &data,
         Kind::MalformedSignature},
        {"truncated global signature", pub_file, hashed.substr(0, hashed.size() - 30), &data, Kind::MalformedSignature},
        {"short signature line", pub_file, short_sig_line, &data, Kind::MalformedSignature},
        {"garbled base64", pub_file, "dW50cnVzdGVk!!@@##", &data, Kind::MalformedSignature},
        {"base64 of something else", pub_file, base64("hello, world"), &data, Kind::MalformedSignature},
        {"empty", pub_file, "", &data, Kind::MalformedSignature},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Outside the try, so a key that fails to parse breaks the test instead of passing for the
        // expected refusal.
        const MinisignPublicKey key = parse_minisign_public_key(c.key);
        try {
            const std::string comment = verify_minisign(*c.bytes, c.signature, key);
            EXPECT_FALSE(c.error) << "accepted";
            // On success the trusted comment comes back, and minisign put the signed file's name
            // in it.
            EXPECT_NE(comment.find("file:data"), std::string::npos) << comment;
        } catch (const MinisignError& e) {
            // Must be fatal, because the next lines read the expected kind.
            ASSERT_TRUE(c.error) << e.what();
            EXPECT_EQ(e.kind(), *c.error) << e.what();
            EXPECT_TRUE(std::string(e.what()).starts_with(prefix(*c.error))) << e.what();
        }
    }
}

}  // namespace
}  // namespace qm
