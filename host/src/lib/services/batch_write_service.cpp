// Writing many files in one call: "fs|write_files". The body holds the files' bytes end to end and
// the header "files" their paths and sizes. Every path is checked before anything is written; each
// file is then replaced in one step, in order, and the first failure ends the batch.
#include "atomic_write.hpp"
#include "file_batch.hpp"
#include "host_services.hpp"

#include <span>
#include <stdexcept>

namespace qm {
namespace {

CommandResult write_files(HostServices& s, CommandRequest& request) {
    auto refuse = [&](const std::string& problem) { throw ArgumentError(request.name + ": " + problem); };
    if (!request.raw) refuse("the files' bytes must be the request body");
    const auto header = request.headers.find("files");
    if (header == request.headers.end()) refuse("header \"files\" is missing");
    std::vector<BatchedFile> files;
    try {
        files = batched_files(header->second, request.body.size());
    } catch (const std::invalid_argument& e) {
        refuse(e.what());
    }
    std::vector<std::string> targets;
    targets.reserve(files.size());
    for (const BatchedFile& file : files) {
        const auto path = s.fs_guard.check(file.path, Access::Write, Resolve::Entry);
        if (!path) throw std::runtime_error("forbidden path: " + path_for_message(file.path));
        targets.push_back(*path);
    }
    const std::span<const uint8_t> body(request.body);
    for (size_t i = 0; i < files.size(); ++i) {
        if (const std::error_code ec = write_file_atomically(targets[i], body.subspan(files[i].offset, files[i].size)))
            throw std::runtime_error("failed to write " + path_for_message(files[i].path) + ": " + ec.message());
    }
    return CommandResult::json(nullptr);
}

}  // namespace

void register_batch_write_service(CommandRouter& router, HostServices& s) {
    router.add("fs", "write_files", on_worker([&s](CommandRequest& r) { return write_files(s, r); }));
}

}  // namespace qm
