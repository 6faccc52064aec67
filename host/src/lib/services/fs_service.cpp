// The page's file access, limited to the granted folders and the files granted at run time.
#include "host_services.hpp"
#include "url_path.hpp"

#include <glib.h>
#include <glib/gstdio.h>

#include <cerrno>
#include <cstring>
#include <filesystem>
#include <fstream>

namespace qm {
namespace {
namespace fs = std::filesystem;

std::string failure_text(const char* what, const std::string& path, int err) {
    return std::string(what) + " " + path + ": " + std::strerror(err);
}

std::string failure_text(const char* what, const std::string& path, const std::error_code& ec) {
    return std::string(what) + " " + path + ": " + ec.message();
}

bool option(const nlohmann::json& args, const char* name) {
    const auto options = args.find("options");
    if (options == args.end() || !options->is_object()) return false;
    return options->value(name, false);
}

struct Checked {
    std::string sent;  // as the page sent it, for messages
    std::string path;  // what to operate on
};

Checked checked(HostServices& s, const std::string& sent, Access access, bool follow_final = true) {
    const auto path = s.fs_guard.check(sent, access, follow_final);
    if (!path) throw std::runtime_error("forbidden path: " + sent);
    return {sent, *path};
}

Checked checked_arg(HostServices& s, const nlohmann::json& args, const char* key, Access access,
                    bool follow_final = true) {
    return checked(s, string_arg(args, key), access, follow_final);
}

std::vector<uint8_t> read_all(const Checked& file) {
    std::error_code ec;
    const auto size = fs::file_size(file.path, ec);
    if (ec) throw std::runtime_error(failure_text("failed to read", file.sent, ec));
    std::ifstream in(file.path, std::ios::binary);
    if (!in) throw std::runtime_error(failure_text("failed to read", file.sent, errno));
    std::vector<uint8_t> out(size);
    if (!in.read(reinterpret_cast<char*>(out.data()), static_cast<std::streamsize>(size)))
        throw std::runtime_error(failure_text("failed to read", file.sent, EIO));
    return out;
}

// A crash or a full disk never leaves a half-written file: write a sibling, flush, rename over.
void write_atomically(const Checked& file, const std::vector<uint8_t>& bytes) {
    GError* error = nullptr;
    if (!g_file_set_contents_full(file.path.c_str(), reinterpret_cast<const gchar*>(bytes.data()),
                                  static_cast<gssize>(bytes.size()),
                                  static_cast<GFileSetContentsFlags>(G_FILE_SET_CONTENTS_CONSISTENT |
                                                                     G_FILE_SET_CONTENTS_DURABLE),
                                  0666, &error)) {
        const std::string text = "failed to write " + file.sent + ": " + error->message;
        g_error_free(error);
        throw std::runtime_error(text);
    }
}

CommandResult write_file(HostServices& s, CommandRequest& request) {
    const auto header = request.headers.find("path");
    if (!request.raw || header == request.headers.end()) throw ArgumentError("missing argument path");
    std::string sent;
    if (!percent_decode_strict(header->second, sent)) throw ArgumentError("invalid argument path");
    write_atomically(checked(s, sent, Access::Write), request.body);
    return CommandResult::json(nullptr);
}

nlohmann::json read_dir(const Checked& dir) {
    std::error_code ec;
    nlohmann::json entries = nlohmann::json::array();
    for (fs::directory_iterator it(dir.path, ec), end; !ec && it != end; it.increment(ec)) {
        std::error_code ignore;
        entries.push_back({{"name", it->path().filename().string()},
                           {"isDirectory", it->is_directory(ignore)},
                           {"isFile", it->is_regular_file(ignore)},
                           {"isSymlink", it->is_symlink(ignore)}});
    }
    if (ec) throw std::runtime_error(failure_text("failed to read folder", dir.sent, ec));
    return entries;
}

void make_dir(const Checked& dir, bool recursive) {
    std::error_code ec;
    if (recursive) {
        fs::create_directories(dir.path, ec);
    } else if (!fs::create_directory(dir.path, ec) && !ec) {
        throw std::runtime_error(failure_text("failed to create folder", dir.sent, EEXIST));
    }
    if (ec) throw std::runtime_error(failure_text("failed to create folder", dir.sent, ec));
}

void remove_path(const Checked& target, bool recursive) {
    std::error_code ec;
    const auto status = fs::symlink_status(target.path, ec);
    if (ec) throw std::runtime_error(failure_text("failed to remove", target.sent, ec));
    if (fs::is_directory(status)) {
        // remove_all deletes links themselves and never descends through them.
        if (recursive) fs::remove_all(target.path, ec);
        else if (g_rmdir(target.path.c_str()) != 0) throw std::runtime_error(failure_text("failed to remove", target.sent, errno));
    } else if (g_unlink(target.path.c_str()) != 0) {
        throw std::runtime_error(failure_text("failed to remove", target.sent, errno));
    }
    if (ec) throw std::runtime_error(failure_text("failed to remove", target.sent, ec));
}

}  // namespace

void register_fs_service(CommandRouter& router, HostServices& s) {
    auto async = [&router](const char* command, std::function<CommandResult(CommandRequest&)> work) {
        router.add("fs", command, [work = std::move(work)](CommandRequest&& request, Reply reply) {
            auto shared = std::make_shared<CommandRequest>(std::move(request));
            run_in_worker([work, shared] { return work(*shared); }, std::move(reply));
        });
    };
    async("exists", [&s](CommandRequest& r) {
        const Checked target = checked_arg(s, r.args, "path", Access::Read);
        std::error_code ec;
        return CommandResult::json(fs::exists(fs::symlink_status(target.path, ec)));
    });
    async("mkdir", [&s](CommandRequest& r) {
        make_dir(checked_arg(s, r.args, "path", Access::Write), option(r.args, "recursive"));
        return CommandResult::json(nullptr);
    });
    async("read_dir", [&s](CommandRequest& r) {
        return CommandResult::json(read_dir(checked_arg(s, r.args, "path", Access::Read)));
    });
    async("read_file", [&s](CommandRequest& r) {
        return CommandResult::data(read_all(checked_arg(s, r.args, "path", Access::Read)));
    });
    async("read_text_file", [&s](CommandRequest& r) {
        return CommandResult::data(read_all(checked_arg(s, r.args, "path", Access::Read)));
    });
    async("write_file", [&s](CommandRequest& r) { return write_file(s, r); });
    async("write_text_file", [&s](CommandRequest& r) { return write_file(s, r); });
    async("remove", [&s](CommandRequest& r) {
        remove_path(checked_arg(s, r.args, "path", Access::Write, false), option(r.args, "recursive"));
        return CommandResult::json(nullptr);
    });
    async("rename", [&s](CommandRequest& r) {
        const Checked from = checked_arg(s, r.args, "oldPath", Access::Write, false);
        const Checked to = checked_arg(s, r.args, "newPath", Access::Write, false);
        if (g_rename(from.path.c_str(), to.path.c_str()) != 0)
            throw std::runtime_error(failure_text("failed to rename", from.sent, errno));
        return CommandResult::json(nullptr);
    });
}

}  // namespace qm
