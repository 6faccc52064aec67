#pragma once
// Large files cross the bridge in pieces: the webview hands a few megabytes over far faster than
// tens of megabytes in one message, and several pieces in flight at once overlap their copies.
#include "atomic_write.hpp"

#include <cstdint>
#include <map>
#include <memory>
#include <mutex>
#include <optional>
#include <span>
#include <string>
#include <vector>

namespace qm {

// Whole-file writes whose numbered pieces may arrive in any order: each goes to the temporary file
// once those before it are in, and finishing a write with all its pieces replaces the file in one
// step. A page that reloads mid-write leaves its write behind; the oldest of too many is dropped,
// removing its temporary.
class PieceWrites {
public:
    // The new write's id. `shown` names the file in messages.
    std::string begin(const std::string& path, const std::string& shown);
    void append(const std::string& id, size_t piece, std::vector<uint8_t> bytes);
    // Fails, leaving the file as it was, unless exactly `pieces` pieces came.
    void finish(const std::string& id, size_t pieces);
    void abort(const std::string& id);

    // How far ahead of the next awaited piece one may come; it bounds what waits in memory.
    static constexpr size_t kMostAhead = 16;

private:
    static constexpr size_t kMostOpen = 16;
    struct Write;
    std::shared_ptr<Write> find(const std::string& id, bool take);

    std::mutex mutex_;
    std::map<unsigned long long, std::shared_ptr<Write>> writes_;
    unsigned long long last_id_ = 0;
};

// Files read in pieces. Beginning a read takes the whole file at once, so its pieces never mix two
// versions of it. Text is cut between characters, so each piece is valid UTF-8 alone.
class PieceReads {
public:
    struct Begun {
        std::optional<std::string> id;  // none when text was asked for and the file is not UTF-8
        size_t pieces = 0;
        size_t size = 0;
        size_t piece_size = 0;  // of every piece but the last, when bytes were asked for
    };

    explicit PieceReads(size_t piece_bytes = kPieceBytes) : piece_bytes_(piece_bytes) {}

    Begun begin(std::vector<uint8_t> bytes, bool text);
    // A read ends once each of its pieces was taken.
    std::vector<uint8_t> take(const std::string& id, size_t piece);

    static constexpr size_t kPieceBytes = 2 * 1024 * 1024;

private:
    static constexpr size_t kMostOpen = 8;
    struct Read;
    size_t piece_bytes_;
    std::mutex mutex_;
    std::map<unsigned long long, std::shared_ptr<Read>> reads_;
    unsigned long long last_id_ = 0;
};

// Where the pieces of `text` end: every end at most `size` bytes after the last (`size` >= 4), never
// inside a UTF-8 sequence.
std::vector<size_t> utf8_piece_ends(std::span<const uint8_t> text, size_t size);

}  // namespace qm
