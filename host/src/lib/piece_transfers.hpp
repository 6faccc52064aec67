#pragma once
// Large files cross the bridge in pieces: the webview hands a few megabytes over far faster than
// tens of megabytes in one message, and several pieces in flight at once overlap their copies.
#include "atomic_write.hpp"

#include <chrono>
#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <mutex>
#include <optional>
#include <span>
#include <stdexcept>
#include <string>
#include <vector>

namespace qm {

// Whole-file writes whose numbered pieces may arrive in any order: each goes to the temporary file
// once those before it are in, and finishing a write with all its pieces replaces the file in one
// step. A write still being given its pieces is never dropped: past `kMostOpen` a new one is refused
// as busy (the page waits and asks again). Only a write left idle for long (a page that reloaded
// mid-write) is let go, removing its temporary.
class PieceWrites {
public:
    using Clock = std::chrono::steady_clock;

    explicit PieceWrites(Clock::duration idle_limit = kIdleLimit) : idle_limit_(idle_limit) {}

    // The new write's id. `shown` names the file in messages. Throws BusyError while `kMostOpen`
    // writes are under way.
    std::string begin(const std::string& path, const std::string& shown);
    void append(const std::string& id, size_t piece, std::vector<uint8_t> bytes);
    // Fails, leaving the file as it was, unless exactly `pieces` pieces came.
    void finish(const std::string& id, size_t pieces);
    void abort(const std::string& id);

    // How far ahead of the next awaited piece one may come; it bounds what waits in memory.
    static constexpr size_t kMostAhead = 16;

    static constexpr size_t kMostOpen = 16;
    static constexpr Clock::duration kIdleLimit = std::chrono::minutes(2);

private:
    struct Write;
    std::shared_ptr<Write> find(const std::string& id, bool take);

    Clock::duration idle_limit_;
    std::mutex mutex_;
    std::map<unsigned long long, std::shared_ptr<Write>> writes_;
    unsigned long long last_id_ = 0;
};

// Files read in pieces. Beginning a read takes the whole file at once, so its pieces never mix two
// versions of it. Text is cut between characters, so each piece is valid UTF-8 alone.
// What the reads hold is bounded by bytes: a read that would pass the bound while others are under
// way is refused as busy (the page waits and asks again), never made room for by dropping a read
// still being taken. Only a read left idle for long (its page went away) is let go.
class PieceReads {
public:
    struct Begun {
        std::optional<std::string> id;  // none when text was asked for and the file is not UTF-8
        size_t pieces = 0;
        size_t size = 0;
        size_t piece_size = 0;  // of every piece but the last, when bytes were asked for
    };
    using Clock = std::chrono::steady_clock;

    explicit PieceReads(size_t piece_bytes = kPieceBytes, uint64_t most_held = kMostHeld, Clock::duration idle_limit = kIdleLimit)
        : piece_bytes_(piece_bytes), most_held_(most_held), idle_limit_(idle_limit) {}

    // `load` gives the file's bytes and runs only once its `size` (as last seen) fits in the bound;
    // throws BusyError, loading nothing, when it does not fit yet.
    Begun begin(uint64_t size, const std::function<std::vector<uint8_t>()>& load, bool text);
    // A read ends once each of its pieces was taken.
    std::vector<uint8_t> take(const std::string& id, size_t piece);

    static constexpr size_t kPieceBytes = 2 * 1024 * 1024;
    static constexpr uint64_t kMostHeld = 64 * 1024 * 1024;
    static constexpr Clock::duration kIdleLimit = std::chrono::minutes(2);

private:
    struct Read;
    void let_go_of_idle_reads(Clock::time_point now);

    size_t piece_bytes_;
    uint64_t most_held_;
    Clock::duration idle_limit_;
    std::mutex mutex_;
    std::map<unsigned long long, std::shared_ptr<Read>> reads_;
    uint64_t held_ = 0;  // the bytes of the reads under way and of those being loaded
    unsigned long long last_id_ = 0;
};

// A refusal the page may retry as it stands; its text starts with "busy:".
struct BusyError : std::runtime_error {
    using std::runtime_error::runtime_error;
};

// Where the pieces of `text` end: every end at most `size` bytes after the last (`size` >= 4), never
// inside a UTF-8 sequence.
std::vector<size_t> utf8_piece_ends(std::span<const uint8_t> text, size_t size);

}  // namespace qm
