// Byte ranges of one file: "fs|read_ranges" answers with them end to end, "fs|copy_ranges" writes
// each into a file of its own. An asset pack's entries are such ranges; copying them here keeps
// their bytes off the bridge.
#include "atomic_write.hpp"
#include "file_ranges.hpp"
#include "host_services.hpp"

#include <unistd.h>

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
    for (size_t i = 0; i < copies.size(); ++i) copy_range(source, from, copies[i], targets[i]);
    return CommandResult::json(nullptr);
}

}  // namespace

void register_file_range_service(CommandRouter& router, HostServices& s) {
    router.add("fs", "read_ranges", on_worker([&s](CommandRequest& r) { return read_ranges(s, r); }));
    router.add("fs", "copy_ranges", on_worker([&s](CommandRequest& r) { return copy_ranges(s, r); }));
}

}  // namespace qm
