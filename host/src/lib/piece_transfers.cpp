#include "piece_transfers.hpp"

#include <glib.h>

#include <cstdlib>
#include <stdexcept>

namespace qm {
namespace {

unsigned long long id_number(const std::string& id) { return std::strtoull(id.c_str(), nullptr, 10); }

template <typename Map>
typename Map::mapped_type find_in(Map& map, const std::string& id, const char* what) {
    const auto it = map.find(id_number(id));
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

    void fail(const std::string& text) {
        failure = text;
        early.clear();
        throw std::runtime_error(failure);
    }
    void write(std::span<const uint8_t> bytes) {
        if (const std::error_code ec = writer.append(bytes)) fail("failed to write " + shown + ": " + ec.message());
    }
};

std::string PieceWrites::begin(const std::string& path, const std::string& shown) {
    auto write = std::make_shared<Write>(path, shown);
    if (const std::error_code ec = write->writer.error()) throw std::runtime_error("failed to write " + shown + ": " + ec.message());
    std::lock_guard lock(mutex_);
    if (writes_.size() >= kMostOpen) writes_.erase(writes_.begin());
    writes_.emplace(++last_id_, std::move(write));
    return std::to_string(last_id_);
}

std::shared_ptr<PieceWrites::Write> PieceWrites::find(const std::string& id, bool take) {
    std::lock_guard lock(mutex_);
    auto write = find_in(writes_, id, "write");
    if (take) writes_.erase(id_number(id));
    return write;
}

void PieceWrites::append(const std::string& id, size_t piece, std::vector<uint8_t> bytes) {
    const auto write = find(id, false);
    std::lock_guard lock(write->mutex);
    if (!write->failure.empty()) throw std::runtime_error(write->failure);
    if (piece < write->next || write->early.contains(piece)) write->fail("piece " + std::to_string(piece) + " of the write came twice");
    if (piece - write->next > kMostAhead) write->fail("piece " + std::to_string(piece) + " of the write came too early");
    if (piece != write->next) {
        write->early.emplace(piece, std::move(bytes));
        return;
    }
    write->write(bytes);
    ++write->next;
    for (auto it = write->early.begin(); it != write->early.end() && it->first == write->next; it = write->early.erase(it)) {
        write->write(it->second);
        ++write->next;
    }
}

void PieceWrites::finish(const std::string& id, size_t pieces) {
    const auto write = find(id, true);
    std::lock_guard lock(write->mutex);
    if (!write->failure.empty()) throw std::runtime_error(write->failure);
    if (write->next != pieces || !write->early.empty())
        throw std::runtime_error("failed to write " + write->shown + ": " + std::to_string(pieces) + " pieces were announced, " +
                                 std::to_string(write->next + write->early.size()) + " came");
    if (const std::error_code ec = write->writer.commit()) throw std::runtime_error("failed to write " + write->shown + ": " + ec.message());
}

void PieceWrites::abort(const std::string& id) { find(id, true); }

std::vector<size_t> utf8_piece_ends(std::span<const uint8_t> text, size_t size) {
    std::vector<size_t> ends;
    for (size_t at = 0; at < text.size();) {
        size_t end = std::min(at + size, text.size());
        // Back off over continuation bytes to the start of the character the cut would split.
        if (end < text.size())
            while (end > at + 1 && (text[end] & 0xC0) == 0x80) --end;
        ends.push_back(end);
        at = end;
    }
    return ends;
}

struct PieceReads::Read {
    std::vector<uint8_t> bytes;
    std::vector<size_t> ends;
    std::vector<bool> taken;
    size_t left = 0;
};

PieceReads::Begun PieceReads::begin(std::vector<uint8_t> bytes, bool text) {
    if (text && !g_utf8_validate_len(reinterpret_cast<const char*>(bytes.data()), bytes.size(), nullptr)) return {};
    auto read = std::make_shared<Read>();
    if (text) {
        read->ends = utf8_piece_ends(bytes, piece_bytes_);
    } else {
        for (size_t end = piece_bytes_; end - piece_bytes_ < bytes.size(); end += piece_bytes_) read->ends.push_back(std::min(end, bytes.size()));
    }
    read->bytes = std::move(bytes);
    read->taken.assign(read->ends.size(), false);
    read->left = read->ends.size();
    const size_t pieces = read->left;
    const size_t size = read->bytes.size();
    std::lock_guard lock(mutex_);
    const std::string id = std::to_string(++last_id_);
    if (pieces > 0) {
        if (reads_.size() >= kMostOpen) reads_.erase(reads_.begin());
        reads_.emplace(last_id_, std::move(read));
    }
    return {id, pieces, size, text ? 0 : piece_bytes_};
}

std::vector<uint8_t> PieceReads::take(const std::string& id, size_t piece) {
    std::shared_ptr<Read> read;
    {
        std::lock_guard lock(mutex_);
        read = find_in(reads_, id, "read");
        if (piece >= read->ends.size()) throw std::runtime_error("the read has no piece " + std::to_string(piece));
        if (read->taken[piece]) throw std::runtime_error("piece " + std::to_string(piece) + " of the read was taken already");
        read->taken[piece] = true;
        if (--read->left == 0) reads_.erase(id_number(id));
    }
    const size_t from = piece == 0 ? 0 : read->ends[piece - 1];
    return {read->bytes.begin() + static_cast<ptrdiff_t>(from), read->bytes.begin() + static_cast<ptrdiff_t>(read->ends[piece])};
}

}  // namespace qm
