/*
 * Reads minisign public keys and verifies minisign signatures with libsodium. A key may come as a
 * key file, as Base64 of one or as the bare key line; a signature as a signature file or Base64 of
 * one. Verification goes from the layout to the algorithm, the key id, the signature over the data
 * and last the one over the trusted comment, which is returned only when both hold. Failed checks
 * throw MinisignError, whose kind tells malformed input from a wrong key or a bad signature.
 */
#include "minisign.hpp"

#include <sodium.h>

#include <algorithm>
#include <cstring>
#include <optional>
#include <vector>

namespace qm {
namespace {

constexpr std::string_view kUntrusted = "untrusted comment:";
constexpr std::string_view kTrusted = "trusted comment: ";
// Both layouts begin with two algorithm bytes and eight key id bytes, so a key is 2 + 8 + 32 = 42
// bytes and a signature 2 + 8 + 64 = 74.
constexpr size_t kKeyBytes = 2 + 8 + crypto_sign_PUBLICKEYBYTES;
constexpr size_t kSigBytes = 2 + 8 + crypto_sign_BYTES;

using Kind = MinisignError::Kind;

void ensure_sodium() {
    // sodium_init returns 1 when it has already run, so calling this before each verification is
    // fine; only a negative result is a failure.
    if (sodium_init() < 0) throw std::runtime_error("libsodium could not be initialised");
}

std::string_view trim(std::string_view s) {
    const auto space = [](char c) { return c == ' ' || c == '\t' || c == '\r' || c == '\n'; };
    while (!s.empty() && space(s.front())) s.remove_prefix(1);
    while (!s.empty() && space(s.back())) s.remove_suffix(1);
    return s;
}

// Release tooling does not agree on padding, so both forms are taken.
std::optional<std::vector<uint8_t>> from_base64(std::string_view text, const char* ignore) {
    if (text.empty()) return std::nullopt;
    // Four characters carry three bytes, and the extra three cover an incomplete last group: 10
    // unpadded characters decode to 7 bytes and get room for 9.
    std::vector<uint8_t> out(text.size() / 4 * 3 + 3);
    for (int variant : {sodium_base64_VARIANT_ORIGINAL, sodium_base64_VARIANT_ORIGINAL_NO_PADDING}) {
        size_t len = 0;
        // A null end pointer makes any stray character an error instead of a silent stop.
        if (sodium_base642bin(out.data(), out.size(), text.data(), text.size(), ignore, &len, nullptr, variant) == 0) {
            out.resize(len);
            return out;
        }
    }
    return std::nullopt;
}

// The views point into `text`, which must outlive them. Text without a newline gives one line, and
// a final newline adds an empty one.
std::vector<std::string_view> lines_of(std::string_view text) {
    std::vector<std::string_view> out;
    size_t start = 0;
    while (start <= text.size()) {
        size_t end = text.find('\n', start);
        if (end == std::string_view::npos) end = text.size();
        std::string_view line = text.substr(start, end - start);
        if (line.ends_with('\r')) line.remove_suffix(1);
        out.push_back(line);
        start = end + 1;
    }
    return out;
}

// minisign shows key ids as a little-endian 64-bit number; matching that lets people compare by eye.
std::string key_id_text(const uint8_t* id) {
    static constexpr char digits[] = "0123456789ABCDEF";
    std::string out;
    // Goes from the last byte to the first: id bytes 01 02 03 04 05 06 07 08 print as
    // 0807060504030201.
    for (int i = 7; i >= 0; --i) {
        out += digits[id[i] >> 4];
        out += digits[id[i] & 15];
    }
    return out;
}

[[noreturn]] void bad_key(const std::string& why) { throw MinisignError(Kind::MalformedKey, "malformed public key: " + why); }
[[noreturn]] void bad_sig(const std::string& why) {
    throw MinisignError(Kind::MalformedSignature, "malformed signature: " + why);
}

MinisignPublicKey key_from_line(std::string_view line) {
    // Nothing is ignored inside the line, so a space in its middle is an error; only the ends are
    // trimmed.
    const auto bytes = from_base64(trim(line), nullptr);
    if (!bytes || bytes->size() != kKeyBytes) bad_key("the key line is not Base64 of a " + std::to_string(kKeyBytes) + "-byte key");
    if ((*bytes)[0] != 'E' || (*bytes)[1] != 'd') bad_key("unsupported key algorithm (only Ed25519 keys are used)");
    MinisignPublicKey key;
    // The id starts after the two algorithm bytes, and the key after the eight id bytes, at 10.
    // The size check above keeps both copies in range.
    std::copy_n(bytes->begin() + 2, key.key_id.size(), key.key_id.begin());
    std::copy_n(bytes->begin() + 10, key.key.size(), key.key.begin());
    return key;
}

MinisignPublicKey key_from_file(std::string_view text) {
    const auto lines = lines_of(text);
    // The first line is the comment and the second the key; later lines are not looked at.
    if (lines.size() < 2 || trim(lines[1]).empty()) bad_key("the key file has no key line");
    return key_from_line(lines[1]);
}

}  // namespace

MinisignPublicKey parse_minisign_public_key(std::string_view text) {
    text = trim(text);
    if (text.empty()) bad_key("the key is empty");
    if (text.starts_with(kUntrusted)) return key_from_file(text);
    // Whitespace is skipped here, so Base64 wrapped over several lines is accepted for an encoded
    // key file.
    const auto bytes = from_base64(text, " \t\r\n");
    if (!bytes) bad_key("neither a key file nor Base64");
    const std::string_view decoded(reinterpret_cast<const char*>(bytes->data()), bytes->size());
    if (decoded.starts_with(kUntrusted)) return key_from_file(decoded);
    // A bare key line is Base64 too, so it gets past the decoding above without looking like a key
    // file. It is decoded again under the stricter rules of key_from_line.
    return key_from_line(text);
}

std::string verify_minisign(std::span<const uint8_t> data, std::string_view signature, const MinisignPublicKey& key) {
    ensure_sodium();
    signature = trim(signature);
    // Owns the signature file's text. The lines and the comment below are views into it, so it
    // must stay unchanged until the comment is copied out at the end.
    std::string text;
    if (signature.starts_with(kUntrusted)) {
        text = signature;
    } else {
        const auto bytes = from_base64(signature, " \t\r\n");
        if (!bytes) bad_sig("neither a signature file nor Base64");
        text.assign(bytes->begin(), bytes->end());
        if (!text.starts_with(kUntrusted)) bad_sig("the decoded text is not a signature file");
    }

    const auto lines = lines_of(text);
    // The four lines are the untrusted comment, the signature, the trusted comment and the global
    // signature. Anything after them is ignored.
    if (lines.size() < 4) bad_sig("the signature file is truncated");
    const auto sig = from_base64(trim(lines[1]), nullptr);
    if (!sig || sig->size() != kSigBytes) bad_sig("the signature line is not Base64 of a " + std::to_string(kSigBytes) + "-byte signature");
    if (!lines[2].starts_with(kTrusted)) bad_sig("the trusted comment line is missing");
    // Not trimmed, unlike the Base64 lines: the global signature covers these bytes, so dropping a
    // trailing space would make it fail.
    const std::string_view comment = lines[2].substr(kTrusted.size());
    const auto global = from_base64(trim(lines[3]), nullptr);
    if (!global || global->size() != crypto_sign_BYTES) bad_sig("the global signature line is not Base64 of a 64-byte signature");

    bool prehashed;
    // "Ed" signs the data itself and "ED" signs a BLAKE2b hash of it, so the two need different
    // input below.
    if ((*sig)[0] == 'E' && (*sig)[1] == 'd') prehashed = false;
    else if ((*sig)[0] == 'E' && (*sig)[1] == 'D') prehashed = true;
    else bad_sig("unsupported signature algorithm");

    const uint8_t* sig_id = sig->data() + 2;
    // Compared before any signature check so that the wrong key gets its own error naming both
    // ids. The id is only a label; a match proves nothing until the signature verifies.
    if (!std::equal(key.key_id.begin(), key.key_id.end(), sig_id))
        throw MinisignError(Kind::KeyIdMismatch, "wrong key id: signed with key " + key_id_text(sig_id) + ", expected " +
                                                     key_id_text(key.key_id.data()));

    const uint8_t* raw = sig->data() + 10;
    int verdict;
    if (prehashed) {
        uint8_t digest[crypto_generichash_BYTES_MAX];
        // The digest takes the full 64 bytes of crypto_generichash_BYTES_MAX and no key, as
        // prehashed minisign signatures require; another length would give a different hash.
        crypto_generichash(digest, sizeof digest, data.data(), data.size(), nullptr, 0);
        verdict = crypto_sign_verify_detached(raw, digest, sizeof digest, key.key.data());
    } else {
        verdict = crypto_sign_verify_detached(raw, data.data(), data.size(), key.key.data());
    }
    if (verdict != 0) throw MinisignError(Kind::BadSignature, "signature does not verify: the data was altered or signed by another key");

    // The global signature binds the trusted comment to this particular signature.
    std::vector<uint8_t> bound(raw, raw + crypto_sign_BYTES);
    // The signature comes first and the comment after it, the order in which they were signed: a
    // 20-byte comment makes 64 + 20 = 84 bytes.
    bound.insert(bound.end(), comment.begin(), comment.end());
    if (crypto_sign_verify_detached(global->data(), bound.data(), bound.size(), key.key.data()) != 0)
        throw MinisignError(Kind::BadSignature, "signature does not verify: the trusted comment was altered");
    return std::string(comment);
}

}  // namespace qm
