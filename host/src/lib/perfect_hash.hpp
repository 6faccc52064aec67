#pragma once
// Hash-and-displace perfect hashing shared by the build-time generator and the runtime lookup:
// a key's slot is found with one hash and one displacement read, no probing.
#include <cstdint>
#include <span>
#include <string_view>

namespace qm {

struct KeyHash {
    uint32_t bucket_key;
    uint32_t f1;
    uint32_t f2;
};

inline uint64_t mix64(uint64_t x) {
    x += 0x9e3779b97f4a7c15ULL;
    x = (x ^ (x >> 30)) * 0xbf58476d1ce4e5b9ULL;
    x = (x ^ (x >> 27)) * 0x94d049bb133111ebULL;
    return x ^ (x >> 31);
}

inline KeyHash hash_key(std::string_view key, uint64_t seed) {
    uint64_t h = 0xcbf29ce484222325ULL ^ seed;
    for (unsigned char c : key) {
        h ^= c;
        h *= 0x100000001b3ULL;
    }
    const uint64_t a = mix64(h);
    const uint64_t b = mix64(a);
    return {static_cast<uint32_t>(a >> 32), static_cast<uint32_t>(b), static_cast<uint32_t>(b >> 32)};
}

struct Displacement {
    uint32_t d1;
    uint32_t d2;
};

// A perfect hash over `slot_count` keys: every key maps to a distinct slot in [0, slot_count).
struct PerfectHashView {
    uint64_t seed = 0;
    std::span<const Displacement> displacements;
    uint32_t slot_count = 0;

    uint32_t slot_of(std::string_view key) const {
        const KeyHash h = hash_key(key, seed);
        const Displacement d = displacements[h.bucket_key % displacements.size()];
        return static_cast<uint32_t>((uint64_t{h.f1} + uint64_t{d.d1} * h.f2 + d.d2) % slot_count);
    }
};

}  // namespace qm
