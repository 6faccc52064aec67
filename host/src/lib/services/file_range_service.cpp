// Byte ranges of one file: "fs|read_ranges" answers with them end to end, "fs|copy_ranges" writes
// each, or what it inflates to, into a file of its own. An asset pack's entries are such ranges; copying them here keeps
// their bytes off the bridge.
#include "atomic_write.hpp"
#include "file_ranges.hpp"
#include "host_services.hpp"

#include <unistd.h>
#include <zlib.h>

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <stdexcept>

namespace qm {
namespace {

// How much of a copied range is held in memory at a time.
constexpr uint64_t kCopyChunkBytes = 1024 * 1024;

std::string read_failure(const CheckedPath& file, const std::string& problem) { return "failed to read " + file.shown + ": " + problem; }

// Fills `into` from `offset`; false, with errno 0, when the file ends first.
bool read_at(int fd, uint64_t offset, std::span<uint8_t> into) {
    while (!into.empty()) {
        const ssize_t got = pread(fd, into.data(), into.size(), static_cast<off_t>(offset));
        if (got < 0 && errno == EINTR) continue;
        if (got <= 0) {
            if (got == 0) errno = 0;
            return false;
        }
        into = into.subspan(static_cast<size_t>(got));
        offset += static_cast<uint64_t>(got);
    }
    return true;
}

CommandResult read_ranges(HostServices& s, const CommandRequest& request) {
    const CommandArgs args = request.arguments();
    const std::string path = args.text("path");
    const std::vector<ByteRange> ranges = ranges_to_read(args);
    const CheckedPath file = checked_path(s, path, Access::Read);
    const OpenedFile source = open_regular_file(file);
    auto past_end = [&](size_t i) { return read_failure(file, "range " + std::to_string(i) + " lies past the end of the file"); };
    size_t total = 0;
    for (size_t i = 0; i < ranges.size(); ++i) {
        if (!lies_within(ranges[i], source.size)) throw std::runtime_error(past_end(i));
        total += static_cast<size_t>(ranges[i].length);
    }
    std::vector<uint8_t> out(total);
    size_t at = 0;
    for (size_t i = 0; i < ranges.size(); ++i) {
        const size_t length = static_cast<size_t>(ranges[i].length);
        if (!read_at(source.fd.get(), ranges[i].offset, std::span(out).subspan(at, length)))
            throw std::runtime_error(errno ? read_failure(file, std::strerror(errno)) : past_end(i));
        at += length;
    }
    return CommandResult::data(std::move(out));
}

// Streams the range into the target through a temporary, which replaces the target only when the
// bytes match the checksum the page saw: a pack that changed or is damaged is never copied in.
void copy_range(const OpenedFile& source, const CheckedPath& from, const RangeCopy& copy, const CheckedPath& target) {
    auto failure = [&](const std::string& problem) { return std::runtime_error("failed to write " + target.shown + ": " + problem); };
    AtomicFileWriter writer(target.path);
    std::error_code ec = writer.error();
    std::vector<uint8_t> chunk(static_cast<size_t>(std::min<uint64_t>(copy.range.length, kCopyChunkBytes)));
    uint32_t sum = 0;
    for (uint64_t done = 0; !ec && done < copy.range.length;) {
        const auto piece = std::span(chunk).first(static_cast<size_t>(std::min<uint64_t>(copy.range.length - done, chunk.size())));
        if (!read_at(source.fd.get(), copy.range.offset + done, piece)) {
            if (errno != 0) throw std::runtime_error(read_failure(from, std::strerror(errno)));
            throw failure(from.shown + " changed since it was read");
        }
        sum = crc32_of(piece, sum);
        ec = writer.append(piece);
        done += piece.size();
    }
    if (ec) throw failure(ec.message());
    if (sum != copy.crc32) throw failure("its bytes in " + from.shown + " do not match their checksum (the file changed or is damaged)");
    if ((ec = writer.commit())) throw failure(ec.message());
}

// Ends a raw inflate stream however the copy leaves it.
struct Inflater {
    z_stream stream{};
    int status = inflateInit2(&stream, -MAX_WBITS);
    Inflater() = default;
    Inflater(const Inflater&) = delete;
    Inflater& operator=(const Inflater&) = delete;
    ~Inflater() {
        if (status == Z_OK || status == Z_STREAM_END) inflateEnd(&stream);
    }
};

// As `copy_range`, for a range of raw deflate data: what it inflates to is written, and must come
// to exactly the length the archive declares and match its checksum. Inflating stops as soon as
// the output outgrows that length, so a lying entry costs no more than its declared size.
void copy_inflated_range(const OpenedFile& source, const CheckedPath& from, const RangeCopy& copy, const CheckedPath& target) {
    auto failure = [&](const std::string& problem) { return std::runtime_error("failed to write " + target.shown + ": " + problem); };
    const uint64_t expected = *copy.inflated_length;
    const std::string damaged = "its bytes in " + from.shown + " could not be inflated (the file changed or is damaged)";
    AtomicFileWriter writer(target.path);
    if (std::error_code ec = writer.error()) throw failure(ec.message());
    Inflater inflater;
    if (inflater.status != Z_OK) throw failure("could not start inflating");
    std::vector<uint8_t> in(static_cast<size_t>(std::min<uint64_t>(std::max<uint64_t>(copy.range.length, 1), kCopyChunkBytes)));
    std::vector<uint8_t> out(kCopyChunkBytes);
    uint32_t sum = 0;
    uint64_t read = 0;
    uint64_t written = 0;
    while (inflater.status != Z_STREAM_END) {
        // With no input left, inflate is still called: it may hold output back for want of room.
        if (inflater.stream.avail_in == 0 && read < copy.range.length) {
            const auto piece = std::span(in).first(static_cast<size_t>(std::min<uint64_t>(copy.range.length - read, in.size())));
            if (!read_at(source.fd.get(), copy.range.offset + read, piece)) {
                if (errno != 0) throw std::runtime_error(read_failure(from, std::strerror(errno)));
                throw failure(from.shown + " changed since it was read");
            }
            read += piece.size();
            inflater.stream.next_in = piece.data();
            inflater.stream.avail_in = static_cast<uInt>(piece.size());
        }
        inflater.stream.next_out = out.data();
        inflater.stream.avail_out = static_cast<uInt>(out.size());
        inflater.status = inflate(&inflater.stream, Z_NO_FLUSH);
        // Z_BUF_ERROR: no progress could be made, which with every byte given means the data ends early.
        if (inflater.status != Z_OK && inflater.status != Z_STREAM_END) throw failure(damaged);
        const auto produced = std::span(out).first(out.size() - inflater.stream.avail_out);
        if (produced.size() > expected - written) throw failure("its bytes in " + from.shown + " inflate to more than the " + std::to_string(expected) + " bytes declared");
        sum = crc32_of(produced, sum);
        written += produced.size();
        if (std::error_code ec = writer.append(produced)) throw failure(ec.message());
    }
    if (written != expected) throw failure("its bytes in " + from.shown + " inflate to fewer than the " + std::to_string(expected) + " bytes declared");
    if (sum != copy.crc32) throw failure("its bytes in " + from.shown + " do not match their checksum (the file changed or is damaged)");
    if (std::error_code ec = writer.commit()) throw failure(ec.message());
}

// Every path and range is checked before the first file is written; each file is then replaced in
// one step, in order, and the first failure ends the batch, as "fs|write_files" does.
CommandResult copy_ranges(HostServices& s, const CommandRequest& request) {
    const CommandArgs args = request.arguments();
    const std::string from_path = args.text("fromPath");
    const std::vector<RangeCopy> copies = ranges_to_copy(args);
    const CheckedPath from = checked_path(s, from_path, Access::Read);
    std::vector<CheckedPath> targets;
    targets.reserve(copies.size());
    for (const RangeCopy& copy : copies) targets.push_back(checked_path(s, copy.path, Access::Write, Resolve::Entry));
    const OpenedFile source = open_regular_file(from);
    for (size_t i = 0; i < copies.size(); ++i) {
        if (!lies_within(copies[i].range, source.size))
            throw std::runtime_error(read_failure(from, "the range of files[" + std::to_string(i) + "] lies past the end of the file"));
    }
    for (size_t i = 0; i < copies.size(); ++i) {
        if (copies[i].inflated_length) copy_inflated_range(source, from, copies[i], targets[i]);
        else copy_range(source, from, copies[i], targets[i]);
    }
    return CommandResult::json(nullptr);
}

}  // namespace

void register_file_range_service(CommandRouter& router, HostServices& s) {
    router.add("fs", "read_ranges", on_worker([&s](CommandRequest& r) { return read_ranges(s, r); }));
    router.add("fs", "copy_ranges", on_worker([&s](CommandRequest& r) { return copy_ranges(s, r); }));
}

}  // namespace qm
