#pragma once
// Checks minisign signatures (Ed25519, plain or over a BLAKE2b-512 prehash) with libsodium.
#include <array>
#include <cstdint>
#include <span>
#include <stdexcept>
#include <string>
#include <string_view>

namespace qm {

class MinisignError : public std::runtime_error {
public:
    enum class Kind { MalformedKey, MalformedSignature, KeyIdMismatch, BadSignature };
    MinisignError(Kind kind, const std::string& message) : std::runtime_error(message), kind_(kind) {}
    Kind kind() const { return kind_; }

private:
    Kind kind_;
};

struct MinisignPublicKey {
    std::array<uint8_t, 8> key_id{};
    std::array<uint8_t, 32> key{};
};

// Accepts the key file text, its Base64 encoding, or the bare Base64 key line.
// Throws MinisignError(MalformedKey).
MinisignPublicKey parse_minisign_public_key(std::string_view text);

// `signature` is the .minisig file text or its Base64 encoding. Returns the trusted comment
// (the text after "trusted comment: ") once both signatures check out; throws MinisignError.
std::string verify_minisign(std::span<const uint8_t> data, std::string_view signature, const MinisignPublicKey& key);

}  // namespace qm
