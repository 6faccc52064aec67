/*
 * Moves large files as numbered pieces, with one registry for writes and one for reads. A write
 * goes through begin, append, then finish or abort, and early pieces wait in memory until the gap
 * before them closes. A read loads the whole file in begin and is dropped once its last piece is
 * taken. Each registry's mutex covers its map and counters, while appending to files and loading
 * them run outside it.
 */
#include "piece_transfers.hpp"

#include <glib.h>

#include <atomic>
#include <cstdlib>
#include <stdexcept>

namespace qm {
namespace {

unsigned long long id_number(const std::string& id) { return std::strtoull(id.c_str(), nullptr, 10); }

template <typename Map>
typename Map::mapped_type find_in(Map& map, const std::string& id, const char* what) {
    const auto it = map.find(id_number(id));
    // strtoull reads "7x" as 7 and "abc" as 0, so the number must also turn back into exactly the
    // given id.
    if (it == map.end() || std::to_string(it->first) != id) throw std::runtime_error(std::string("no ") + what + " \"" + id + "\" is under way");
    return it->second;
}

}  // namespace

struct PieceWrites::Write {
    Write(const std::string& path, std::string shown_name) : shown(std::move(shown_name)), writer(path) {}
    std::string shown;
    std::mutex mutex;
    AtomicFileWriter writer;
    size_t next = 0;                                   // the piece the file awaits
    std::map<size_t, std::vector<uint8_t>> early;     // pieces that came before it
    std::string failure;                               // once set, every later step reports it
    std::atomic<PieceWrites::Clock::rep> last_used{PieceWrites::Clock::now().time_since_epoch().count()};

    void touch() { last_used = PieceWrites::Clock::now().time_since_epoch().count(); }

    void fail(const std::string& text) {
        failure = text;
        // Frees the waiting pieces at once; the write itself stays registered, so later calls
        // still get this failure.
        early.clear();
        throw std::runtime_error(failure);
    }
    void write(std::span<const uint8_t> bytes) {
        if (const std::error_code ec = writer.append(bytes)) fail("failed to write " + shown + ": " + ec.message());
    }
};

std::string PieceWrites::begin(const std::string& path, const std::string& shown) {
    std::lock_guard lock(mutex_);
    const Clock::rep now = Clock::now().time_since_epoch().count();
    // Swept before the count, so abandoned writes free their places. The sweep runs only here, and
    // an append in progress keeps its Write alive through its own pointer.
    std::erase_if(writes_, [&](const auto& entry) { return Clock::duration(now - entry.second->last_used) >= idle_limit_; });
    if (writes_.size() >= kMostOpen)
        throw BusyError("busy: " + std::to_string(writes_.size()) + " writes are under way; ask again once one ends");
    auto write = std::make_shared<Write>(path, shown);
    if (const std::error_code ec = write->writer.error()) throw std::runtime_error("failed to write " + shown + ": " + ec.message());
    writes_.emplace(++last_id_, std::move(write));
    return std::to_string(last_id_);
}

std::shared_ptr<PieceWrites::Write> PieceWrites::find(const std::string& id, bool take) {
    std::lock_guard lock(mutex_);
    auto write = find_in(writes_, id, "write");
    write->touch();
    // The id is spent before finish does its work, so a failed finish cannot be repeated.
    if (take) writes_.erase(id_number(id));
    return write;
}

void PieceWrites::append(const std::string& id, size_t piece, std::vector<uint8_t> bytes) {
    const auto write = find(id, false);
    // A lock per write keeps its pieces in order without holding up other writes.
    std::lock_guard lock(write->mutex);
    if (!write->failure.empty()) throw std::runtime_error(write->failure);
    if (piece < write->next || write->early.contains(piece)) write->fail("piece " + std::to_string(piece) + " of the write came twice");
    // The check above rules out a smaller number, so the subtraction cannot wrap. With 3 awaited,
    // piece 19 may wait but piece 20 fails the write.
    if (piece - write->next > kMostAhead) write->fail("piece " + std::to_string(piece) + " of the write came too early");
    if (piece != write->next) {
        write->early.emplace(piece, std::move(bytes));
        return;
    }
    write->write(bytes);
    ++write->next;
    // The map is sorted, so this stops at the first gap: with 1, 2 and 4 waiting, the arrival of 0
    // writes 0 to 2 and leaves 3 awaited.
    for (auto it = write->early.begin(); it != write->early.end() && it->first == write->next; it = write->early.erase(it)) {
        write->write(it->second);
        ++write->next;
    }
}

void PieceWrites::finish(const std::string& id, size_t pieces) {
    const auto write = find(id, true);
    std::lock_guard lock(write->mutex);
    if (!write->failure.empty()) throw std::runtime_error(write->failure);
    // The count alone is not enough: if 0, 1 and 3 came and two were announced, `next` is 2 but a
    // piece is left over.
    if (write->next != pieces || !write->early.empty())
        throw std::runtime_error("failed to write " + write->shown + ": " + std::to_string(pieces) + " pieces were announced, " +
                                 std::to_string(write->next + write->early.size()) + " came");
    if (const std::error_code ec = write->writer.commit()) throw std::runtime_error("failed to write " + write->shown + ": " + ec.message());
}

// Dropping the returned pointer ends the write uncommitted, once no append still holds it.
void PieceWrites::abort(const std::string& id) { find(id, true); }

std::vector<size_t> utf8_piece_ends(std::span<const uint8_t> text, size_t size) {
    std::vector<size_t> ends;
    for (size_t at = 0; at < text.size();) {
        // With size 4, "abcé" is five bytes and a cut at 4 would split the "é", so the ends are 3
        // and 5. Stopping at `at` + 1 guarantees progress.
        size_t end = std::min(at + size, text.size());
        // Back off over continuation bytes to the start of the character the cut would split.
        if (end < text.size())
            while (end > at + 1 && (text[end] & 0xC0) == 0x80) --end;
        ends.push_back(end);
        at = end;
    }
    return ends;
}

// Piece i runs from the end of the piece before it to ends[i], and `left` counts the pieces not
// yet taken.
struct PieceReads::Read {
    std::vector<uint8_t> bytes;
    std::vector<size_t> ends;
    std::vector<bool> taken;
    size_t left = 0;
    Clock::time_point last_used;
};

void PieceReads::let_go_of_idle_reads(Clock::time_point now) {
    for (auto it = reads_.begin(); it != reads_.end();) {
        if (now - it->second->last_used < idle_limit_) {
            ++it;
            continue;
        }
        held_ -= it->second->bytes.size();
        it = reads_.erase(it);
    }
}

PieceReads::Begun PieceReads::begin(uint64_t size, const std::function<std::vector<uint8_t>()>& load, bool text) {
    {
        std::lock_guard lock(mutex_);
        let_go_of_idle_reads(Clock::now());
        // One file larger than the bound is still read when nothing else is held.
        if (held_ > 0 && held_ + size > most_held_)
            throw BusyError("busy: other reads hold " + std::to_string(held_ / (1024 * 1024)) + " MB; ask again once they end");
        // Reserved before loading, so a begin on another thread counts these bytes too.
        held_ += size;
    }
    auto read = std::make_shared<Read>();
    try {
        read->bytes = load();
    } catch (...) {
        std::lock_guard lock(mutex_);
        held_ -= size;
        throw;
    }
    std::lock_guard lock(mutex_);
    // Replaces the announced size with the loaded one, as the file may have changed in between.
    held_ = held_ - size + read->bytes.size();
    // A NUL byte also fails this check. Text that fails gets no pieces and no id, and its bytes
    // are let go below.
    const bool valid = !text || g_utf8_validate_len(reinterpret_cast<const char*>(read->bytes.data()), read->bytes.size(), nullptr);
    if (valid && text) {
        read->ends = utf8_piece_ends(read->bytes, piece_bytes_);
    } else if (valid) {
        // Five megabytes in pieces of two end at 2, 4 and 5; an empty file has no pieces.
        for (size_t end = piece_bytes_; end - piece_bytes_ < read->bytes.size(); end += piece_bytes_)
            read->ends.push_back(std::min(end, read->bytes.size()));
    }
    read->taken.assign(read->ends.size(), false);
    read->left = read->ends.size();
    read->last_used = Clock::now();
    // Filled in before the move below, which empties `read`.
    const Begun begun{valid ? std::optional(std::to_string(++last_id_)) : std::nullopt, read->left, read->bytes.size(),
                      text ? 0 : piece_bytes_};
    if (read->left > 0) reads_.emplace(last_id_, std::move(read));
    else held_ -= read->bytes.size();
    return begun;
}

std::vector<uint8_t> PieceReads::take(const std::string& id, size_t piece) {
    std::shared_ptr<Read> read;
    {
        std::lock_guard lock(mutex_);
        read = find_in(reads_, id, "read");
        if (piece >= read->ends.size()) throw std::runtime_error("the read has no piece " + std::to_string(piece));
        if (read->taken[piece]) throw std::runtime_error("piece " + std::to_string(piece) + " of the read was taken already");
        // Marked under the lock so that two callers cannot both get the piece; the copy below
        // needs no lock, as the bytes no longer change.
        read->taken[piece] = true;
        read->last_used = Clock::now();
        if (--read->left == 0) {
            reads_.erase(id_number(id));
            // The bytes stay alive below through `read` while this last piece is copied out.
            held_ -= read->bytes.size();
        }
    }
    const size_t from = piece == 0 ? 0 : read->ends[piece - 1];
    return {read->bytes.begin() + static_cast<ptrdiff_t>(from), read->bytes.begin() + static_cast<ptrdiff_t>(read->ends[piece])};
}

}  // namespace qm
