// The page's file access, limited to the granted folders and the files granted at run time.
#include "atomic_write.hpp"
#include "host_services.hpp"
#include "url_path.hpp"

#include <glib.h>
#include <glib/gstdio.h>

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <map>
#include <memory>
#include <mutex>

namespace qm {
namespace {
namespace fs = std::filesystem;

struct Checked {
    std::string shown;  // as the page sent it, for messages
    std::string path;   // what to operate on
};

std::string failure_text(const char* what, const Checked& target, const std::error_code& ec) {
    return std::string(what) + " " + target.shown + ": " + ec.message();
}

std::string failure_text(const char* what, const Checked& target, int err) {
    return failure_text(what, target, std::error_code(err, std::generic_category()));
}

Checked checked(HostServices& s, const std::string& sent, Access access, Resolve resolve = Resolve::Target) {
    std::string shown = path_for_message(sent);
    const auto path = s.fs_guard.check(sent, access, resolve);
    if (!path) throw std::runtime_error("forbidden path: " + shown);
    return {std::move(shown), *path};
}

Checked checked_arg(HostServices& s, const CommandArgs& args, const char* key, Access access,
                    Resolve resolve = Resolve::Target) {
    return checked(s, args.text(key), access, resolve);
}

bool option(const CommandArgs& args, const char* name) {
    const auto options = args.object("options");
    return options && options->flag(name);
}

std::vector<uint8_t> read_all(const Checked& file) {
    std::error_code ec;
    const auto size = fs::file_size(file.path, ec);
    if (ec) throw std::runtime_error(failure_text("failed to read", file, ec));
    std::ifstream in(file.path, std::ios::binary);
    if (!in) throw std::runtime_error(failure_text("failed to read", file, errno));
    std::vector<uint8_t> out(size);
    if (!in.read(reinterpret_cast<char*>(out.data()), static_cast<std::streamsize>(size)))
        throw std::runtime_error(failure_text("failed to read", file, EIO));
    return out;
}

// The file's bytes come as the request body, its percent-encoded path and its options (JSON
// text) as headers.
CommandResult write_file(HostServices& s, CommandRequest& request) {
    auto refuse = [&](const std::string& problem) { throw ArgumentError(request.name + ": " + problem); };
    if (!request.raw) refuse("the file's bytes must be the request body");
    const auto header = request.headers.find("path");
    if (header == request.headers.end()) refuse("header \"path\" is missing");
    std::string sent;
    if (!percent_decode_strict(header->second, sent)) refuse("header \"path\" must be a percent-encoded UTF-8 path");
    if (const auto options = request.headers.find("options"); options != request.headers.end()) {
        if (!nlohmann::json::parse(options->second, nullptr, false).is_object())
            refuse("header \"options\" must be a JSON object");
    }
    const Checked file = checked(s, sent, Access::Write, Resolve::Entry);
    if (const std::error_code ec = write_file_atomically(file.path, request.body))
        throw std::runtime_error(failure_text("failed to write", file, ec));
    return CommandResult::json(nullptr);
}

// Large files come in several requests, as the webview hands a body over far faster in a few
// megabytes than in one piece: each write gets an id, its pieces go straight to the temporary file,
// and finishing it replaces the file in one step. A page that reloads mid-write leaves its write
// behind; the oldest of too many is dropped, removing its temporary.
class PieceWrites {
public:
    // The new write's id.
    std::string begin(const Checked& file) {
        auto write = std::make_shared<Write>(file);
        if (const std::error_code ec = write->writer.error()) throw std::runtime_error(failure_text("failed to write", file, ec));
        std::lock_guard lock(mutex_);
        if (writes_.size() >= kMostOpen) writes_.erase(writes_.begin());
        writes_.emplace(++last_id_, std::move(write));
        return std::to_string(last_id_);
    }

    void append(const std::string& id, std::span<const uint8_t> bytes) {
        const auto write = find(id, false);
        std::lock_guard lock(write->mutex);
        if (const std::error_code ec = write->writer.append(bytes))
            throw std::runtime_error(failure_text("failed to write", write->file, ec));
    }

    void finish(const std::string& id) {
        const auto write = find(id, true);
        std::lock_guard lock(write->mutex);
        if (const std::error_code ec = write->writer.commit())
            throw std::runtime_error(failure_text("failed to write", write->file, ec));
    }

    void abort(const std::string& id) { find(id, true); }

private:
    static constexpr size_t kMostOpen = 16;
    struct Write {
        explicit Write(const Checked& checked) : file(checked), writer(checked.path) {}
        Checked file;
        std::mutex mutex;
        AtomicFileWriter writer;
    };

    std::shared_ptr<Write> find(const std::string& id, bool take) {
        std::lock_guard lock(mutex_);
        const auto it = writes_.find(std::strtoull(id.c_str(), nullptr, 10));
        if (it == writes_.end() || std::to_string(it->first) != id) throw std::runtime_error("no write \"" + id + "\" is under way");
        auto write = it->second;
        if (take) writes_.erase(it);
        return write;
    }

    std::mutex mutex_;
    std::map<unsigned long long, std::shared_ptr<Write>> writes_;
    unsigned long long last_id_ = 0;
};

CommandResult append_write(PieceWrites& writes, CommandRequest& request) {
    auto refuse = [&](const std::string& problem) { throw ArgumentError(request.name + ": " + problem); };
    if (!request.raw) refuse("the bytes must be the request body");
    const auto header = request.headers.find("write");
    if (header == request.headers.end()) refuse("header \"write\" is missing");
    writes.append(header->second, request.body);
    return CommandResult::json(nullptr);
}

nlohmann::json read_dir(const Checked& dir) {
    std::error_code ec;
    nlohmann::json entries = nlohmann::json::array();
    size_t skipped = 0;
    for (fs::directory_iterator it(dir.path, ec), end; !ec && it != end; it.increment(ec)) {
        const std::string name = it->path().filename().string();
        // The page knows names only as text; a name it cannot hold is left out, not mangled.
        if (!g_utf8_validate(name.data(), static_cast<gssize>(name.size()), nullptr)) {
            ++skipped;
            continue;
        }
        std::error_code ignore;
        entries.push_back({{"name", name},
                           {"isDirectory", it->is_directory(ignore)},
                           {"isFile", it->is_regular_file(ignore)},
                           {"isSymlink", it->is_symlink(ignore)}});
    }
    if (ec) throw std::runtime_error(failure_text("failed to read folder", dir, ec));
    if (skipped > 0)
        std::fprintf(stderr, "quillmere: %s: left out %zu file name(s) that are not valid UTF-8\n", dir.shown.c_str(), skipped);
    return entries;
}

void make_dir(const Checked& dir, bool recursive) {
    std::error_code ec;
    if (recursive) {
        fs::create_directories(dir.path, ec);
    } else if (!fs::create_directory(dir.path, ec) && !ec) {
        throw std::runtime_error(failure_text("failed to create folder", dir, EEXIST));
    }
    if (ec) throw std::runtime_error(failure_text("failed to create folder", dir, ec));
}

void remove_path(const Checked& target, bool recursive) {
    std::error_code ec;
    const auto status = fs::symlink_status(target.path, ec);
    if (ec) throw std::runtime_error(failure_text("failed to remove", target, ec));
    if (fs::is_directory(status)) {
        // remove_all deletes links themselves and never descends through them.
        if (recursive) fs::remove_all(target.path, ec);
        else if (g_rmdir(target.path.c_str()) != 0) throw std::runtime_error(failure_text("failed to remove", target, errno));
    } else if (g_unlink(target.path.c_str()) != 0) {
        throw std::runtime_error(failure_text("failed to remove", target, errno));
    }
    if (ec) throw std::runtime_error(failure_text("failed to remove", target, ec));
}

}  // namespace

void register_fs_service(CommandRouter& router, HostServices& s) {
    router.add("fs", "exists", on_worker([&s](CommandRequest& r) {
        const Checked target = checked_arg(s, r.arguments(), "path", Access::Read);
        std::error_code ec;
        return CommandResult::json(fs::exists(fs::symlink_status(target.path, ec)));
    }));
    router.add("fs", "stat", on_worker([&s](CommandRequest& r) {
        const Checked target = checked_arg(s, r.arguments(), "path", Access::Read);
        std::error_code ec;
        const auto status = fs::status(target.path, ec);
        if (ec) throw std::runtime_error(failure_text("failed to read", target, ec));
        const bool is_file = fs::is_regular_file(status);
        const auto size = is_file ? fs::file_size(target.path, ec) : 0;
        if (ec) throw std::runtime_error(failure_text("failed to read", target, ec));
        return CommandResult::json({{"size", size}, {"isFile", is_file}});
    }));
    router.add("fs", "mkdir", on_worker([&s](CommandRequest& r) {
        const CommandArgs args = r.arguments();
        make_dir(checked_arg(s, args, "path", Access::Write, Resolve::Entry), option(args, "recursive"));
        return CommandResult::json(nullptr);
    }));
    router.add("fs", "read_dir", on_worker([&s](CommandRequest& r) {
        return CommandResult::json(read_dir(checked_arg(s, r.arguments(), "path", Access::Read)));
    }));
    for (const char* command : {"read_file", "read_text_file"}) {
        router.add("fs", command, on_worker([&s](CommandRequest& r) {
            return CommandResult::data(read_all(checked_arg(s, r.arguments(), "path", Access::Read)));
        }));
    }
    for (const char* command : {"write_file", "write_text_file"})
        router.add("fs", command, on_worker([&s](CommandRequest& r) { return write_file(s, r); }));
    auto writes = std::make_shared<PieceWrites>();
    router.add("fs", "begin_write", on_worker([&s, writes](CommandRequest& r) {
        return CommandResult::json(writes->begin(checked_arg(s, r.arguments(), "path", Access::Write, Resolve::Entry)));
    }));
    router.add("fs", "append_write", on_worker([writes](CommandRequest& r) { return append_write(*writes, r); }));
    router.add("fs", "finish_write", on_worker([writes](CommandRequest& r) {
        writes->finish(r.arguments().text("write"));
        return CommandResult::json(nullptr);
    }));
    router.add("fs", "abort_write", on_worker([writes](CommandRequest& r) {
        writes->abort(r.arguments().text("write"));
        return CommandResult::json(nullptr);
    }));
    router.add("fs", "remove", on_worker([&s](CommandRequest& r) {
        const CommandArgs args = r.arguments();
        remove_path(checked_arg(s, args, "path", Access::Write, Resolve::Entry), option(args, "recursive"));
        return CommandResult::json(nullptr);
    }));
    // The copy never passes through the page, and the target is replaced whole like any write.
    router.add("fs", "copy_file", on_worker([&s](CommandRequest& r) {
        const CommandArgs args = r.arguments();
        const Checked from = checked_arg(s, args, "fromPath", Access::Read);
        const Checked to = checked_arg(s, args, "toPath", Access::Write, Resolve::Entry);
        if (const std::error_code ec = write_file_atomically(to.path, read_all(from)))
            throw std::runtime_error(failure_text("failed to write", to, ec));
        return CommandResult::json(nullptr);
    }));
    router.add("fs", "rename", on_worker([&s](CommandRequest& r) {
        const CommandArgs args = r.arguments();
        const Checked from = checked_arg(s, args, "oldPath", Access::Write, Resolve::Entry);
        const Checked to = checked_arg(s, args, "newPath", Access::Write, Resolve::Entry);
        if (g_rename(from.path.c_str(), to.path.c_str()) != 0)
            throw std::runtime_error(failure_text("failed to rename", from, errno));
        return CommandResult::json(nullptr);
    }));
}

}  // namespace qm
