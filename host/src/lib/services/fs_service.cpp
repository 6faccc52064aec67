// The page's file access, limited to the granted folders and the files granted at run time.
#include "atomic_write.hpp"
#include "host_services.hpp"
#include "piece_transfers.hpp"
#include "story_summary.hpp"
#include "url_path.hpp"

#include <glib.h>
#include <glib/gstdio.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <memory>

namespace qm {
namespace {
namespace fs = std::filesystem;

// Carries out the page's file commands. Those that name a file first turn the argument into a
// checked path, work only through that, and report failure by throwing, with the path's `shown`
// form in the message. Files can also travel in pieces: a begin command checks the path and hands
// out an id, which the later commands use in its place. The piece writes, piece reads and story
// summaries each live in one object shared by their handlers, which keep it alive after
// registration returns.
std::string failure_text(const char* what, const CheckedPath& target, const std::error_code& ec) {
    return std::string(what) + " " + target.shown + ": " + ec.message();
}

// Takes a plain errno value. On POSIX these are the generic category's numbers, so failures from C
// calls and from std::filesystem read alike.
std::string failure_text(const char* what, const CheckedPath& target, int err) {
    return failure_text(what, target, std::error_code(err, std::generic_category()));
}

// Reads keep the default `Resolve::Target`; commands that create, replace, rename or remove a
// directory entry pass `Resolve::Entry`. A new command has to choose accordingly.
CheckedPath checked_arg(HostServices& s, const CommandArgs& args, const char* key, Access access,
                    Resolve resolve = Resolve::Target) {
    return checked_path(s, args.text(key), access, resolve);
}

// Without an "options" object every option is off, so "mkdir" and "remove" are not recursive
// unless asked.
bool option(const CommandArgs& args, const char* name) {
    const auto options = args.object("options");
    return options && options->flag(name);
}

// The file's bytes as they are now; a file that shrank since it was opened gives what it still has.
std::vector<uint8_t> read_opened(const OpenedFile& opened, const CheckedPath& file) {
    // The size at opening is also the upper limit: bytes added to the file later are not read. If
    // 10 bytes were expected and only 6 remain, the loop ends at 6 and the buffer is cut to match.
    std::vector<uint8_t> out(static_cast<size_t>(opened.size));
    size_t at = 0;
    while (at < out.size()) {
        const ssize_t got = read(opened.fd.get(), out.data() + at, out.size() - at);
        // A signal arrived before any byte was read; `at` has not moved, so the same read is
        // simply repeated.
        if (got < 0 && errno == EINTR) continue;
        if (got < 0) throw std::runtime_error(failure_text("failed to read", file, errno));
        // End of file before the buffer is full. Without this exit a shrunken file would keep the
        // loop running forever.
        if (got == 0) break;
        at += static_cast<size_t>(got);
    }
    out.resize(at);
    return out;
}

// The temporary `OpenedFile` lives until the whole expression ends, so its descriptor stays open
// throughout the read.
std::vector<uint8_t> read_all(const CheckedPath& file) { return read_opened(open_regular_file(file), file); }

// The file's bytes come as the request body, its percent-encoded path and its options (JSON
// text) as headers.
CommandResult write_file(HostServices& s, CommandRequest& request) {
    // Always throws, which is why the header iterators below are dereferenced without a further
    // check.
    auto refuse = [&](const std::string& problem) { throw ArgumentError(request.name + ": " + problem); };
    if (!request.raw) refuse("the file's bytes must be the request body");
    const auto header = request.headers.find("path");
    if (header == request.headers.end()) refuse("header \"path\" is missing");
    std::string sent;
    if (!percent_decode_strict(header->second, sent)) refuse("header \"path\" must be a percent-encoded UTF-8 path");
    if (const auto options = request.headers.find("options"); options != request.headers.end()) {
        // With exceptions turned off, malformed text parses to a discarded value, which is not an
        // object either, so broken JSON and a valid `[1]` are refused alike. The options are only
        // checked for shape; no field of them is used.
        if (!nlohmann::json::parse(options->second, nullptr, false).is_object())
            refuse("header \"options\" must be a JSON object");
    }
    const CheckedPath file = checked_path(s, sent, Access::Write, Resolve::Entry);
    if (const std::error_code ec = write_file_atomically(file.path, request.body))
        throw std::runtime_error(failure_text("failed to write", file, ec));
    return CommandResult::json(nullptr);
}

// The piece's bytes come as the request body, its write and number as headers.
CommandResult append_write(PieceWrites& writes, CommandRequest& request) {
    auto refuse = [&](const std::string& problem) { throw ArgumentError(request.name + ": " + problem); };
    if (!request.raw) refuse("the bytes must be the request body");
    const auto header = request.headers.find("write");
    if (header == request.headers.end()) refuse("header \"write\" is missing");
    const auto piece = request.headers.find("piece");
    if (piece == request.headers.end()) refuse("header \"piece\" is missing");
    const std::string& number = piece->second;
    // Nine digits at most: 999999999 fits even a 32-bit unsigned long, so `std::stoul` below
    // cannot go out of range. Signs and spaces, which it would accept, are refused here; leading
    // zeros pass, "007" being piece 7.
    if (number.empty() || number.size() > 9 || number.find_first_not_of("0123456789") != std::string::npos)
        refuse("header \"piece\" must be a piece number");
    writes.append(header->second, std::stoul(number), std::move(request.body));
    return CommandResult::json(nullptr);
}

// Lists one level in whatever order the file system yields. An error partway through throws, so
// the page never takes a partial list for a complete one.
nlohmann::json read_dir(const CheckedPath& dir) {
    std::error_code ec;
    nlohmann::json entries = nlohmann::json::array();
    size_t skipped = 0;
    // A failed increment ends the loop just as the last entry does; only `ec`, tested after the
    // loop, tells the two apart.
    for (fs::directory_iterator it(dir.path, ec), end; !ec && it != end; it.increment(ec)) {
        const std::string name = it->path().filename().string();
        // The page knows names only as text; a name it cannot hold is left out, not mangled.
        if (!g_utf8_validate(name.data(), static_cast<gssize>(name.size()), nullptr)) {
            ++skipped;
            continue;
        }
        // An entry whose type cannot be found out, perhaps because it was just deleted, reports
        // false instead of failing the list. The first two tests follow links, so a link to a
        // folder has both "isDirectory" and "isSymlink" true.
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

// An existing folder is success when recursive and an error otherwise. `create_directory` returns
// false without setting `ec` in that case, so the EEXIST failure has to be raised by hand.
void make_dir(const CheckedPath& dir, bool recursive) {
    std::error_code ec;
    if (recursive) {
        fs::create_directories(dir.path, ec);
    } else if (!fs::create_directory(dir.path, ec) && !ec) {
        throw std::runtime_error(failure_text("failed to create folder", dir, EEXIST));
    }
    if (ec) throw std::runtime_error(failure_text("failed to create folder", dir, ec));
}

// Looks at the entry itself, not through a link: a link to a folder is unlinked and the folder
// stays. Without `recursive` a folder must be empty, and a missing target is an error in either
// mode.
void remove_path(const CheckedPath& target, bool recursive) {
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
    // Catches what `remove_all` reported; the other two branches have already thrown on failure.
    if (ec) throw std::runtime_error(failure_text("failed to remove", target, ec));
}

// Where the summary of a "story.json" is kept: in the host's cache folder, named by the story's
// path, so that project folders hold only what the user put there.
std::string summary_file_of(HostServices& s, const CheckedPath& story) {
    // Any other file name gives an empty string, which the summary commands pass on in place of a
    // path.
    if (fs::path(story.path).filename() != "story.json") return {};
    // The hash is 64 hex digits without a slash, so a story path of any length gives a usable file
    // name. A story that moves gets a different one.
    g_autofree gchar* name = g_compute_checksum_for_string(G_CHECKSUM_SHA256, story.path.c_str(), -1);
    return std::string(g_get_user_cache_dir()) + "/" + s.ctx.config.identifier + "/story-summaries/" + name + ".json";
}

}  // namespace

// The handlers keep a reference to `s`, so the services must outlive them.
void register_fs_service(CommandRouter& router, HostServices& s) {
    router.add("fs", "exists", on_worker([&s](CommandRequest& r) {
        const CheckedPath target = checked_arg(s, r.arguments(), "path", Access::Read);
        std::error_code ec;
        // The error code is dropped on purpose of the reply: a missing path answers false instead
        // of failing.
        return CommandResult::json(fs::exists(fs::symlink_status(target.path, ec)));
    }));
    router.add("fs", "stat", on_worker([&s](CommandRequest& r) {
        const CheckedPath target = checked_arg(s, r.arguments(), "path", Access::Read);
        std::error_code ec;
        const auto status = fs::status(target.path, ec);
        if (ec) throw std::runtime_error(failure_text("failed to read", target, ec));
        const bool is_file = fs::is_regular_file(status);
        // Asking for the size of a folder would be an error, so anything but a regular file
        // reports 0.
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
    // Both names share one handler: text goes back as raw bytes, neither decoded nor validated
    // here.
    for (const char* command : {"read_file", "read_text_file"}) {
        router.add("fs", command, on_worker([&s](CommandRequest& r) {
            return CommandResult::data(read_all(checked_arg(s, r.arguments(), "path", Access::Read)));
        }));
    }
    for (const char* command : {"write_file", "write_text_file"})
        router.add("fs", command, on_worker([&s](CommandRequest& r) { return write_file(s, r); }));
    auto writes = std::make_shared<PieceWrites>();
    router.add("fs", "begin_write", on_worker([&s, writes](CommandRequest& r) {
        const CheckedPath file = checked_arg(s, r.arguments(), "path", Access::Write, Resolve::Entry);
        return CommandResult::json(writes->begin(file.path, file.shown));
    }));
    router.add("fs", "append_write", on_worker([writes](CommandRequest& r) { return append_write(*writes, r); }));
    router.add("fs", "finish_write", on_worker([writes](CommandRequest& r) {
        const CommandArgs args = r.arguments();
        // Ends a write opened by "begin_write", passing on how many pieces the page says it sent.
        writes->finish(args.text("write"), args.id("pieces"));
        return CommandResult::json(nullptr);
    }));
    router.add("fs", "abort_write", on_worker([writes](CommandRequest& r) {
        writes->abort(r.arguments().text("write"));
        return CommandResult::json(nullptr);
    }));
    auto reads = std::make_shared<PieceReads>();
    router.add("fs", "begin_read", on_worker([&s, reads](CommandRequest& r) {
        const CommandArgs args = r.arguments();
        const CheckedPath file = checked_arg(s, args, "path", Access::Read);
        const OpenedFile opened = open_regular_file(file);
        // The lambda borrows `opened` and `file` from this frame, so it may only be called while
        // `begin` runs.
        const PieceReads::Begun begun = reads->begin(opened.size, [&] { return read_opened(opened, file); }, args.flag("text"));
        // "read" is null when `begin` hands out no id; otherwise it is what "read_piece" expects
        // along with an index.
        return CommandResult::json({{"read", begun.id ? nlohmann::json(*begun.id) : nlohmann::json()},
                                    {"pieces", begun.pieces},
                                    {"size", begun.size},
                                    {"pieceSize", begun.piece_size}});
    }));
    router.add("fs", "read_piece", on_worker([reads](CommandRequest& r) {
        const CommandArgs args = r.arguments();
        return CommandResult::data(reads->take(args.text("read"), args.id("index")));
    }));
    // The project list's fields of a story, without the whole document crossing to the page.
    auto summaries = std::make_shared<StorySummaryCache>();
    router.add("fs", "story_summary", on_worker([&s, summaries](CommandRequest& r) {
        const CheckedPath file = checked_arg(s, r.arguments(), "path", Access::Read);
        std::optional<nlohmann::json> summary = summaries->summary_of(file.path, file.shown, summary_file_of(s, file));
        return CommandResult::json(summary ? std::move(*summary) : nlohmann::json());
    }));
    // After the page wrote a story, what it wrote is its summary: listing it reads nothing more.
    router.add("fs", "note_story_summary", on_worker([&s, summaries](CommandRequest& r) {
        const CommandArgs args = r.arguments();
        // Asks for write access although the story itself is not touched here, so a page that may
        // only read a story cannot replace its summary.
        const CheckedPath file = checked_arg(s, args, "path", Access::Write);
        const nlohmann::json& summary = args.any("summary");
        if (!summary.is_object()) args.fail("summary", "must be an object");
        summaries->note(file.path, file.shown, summary, summary_file_of(s, file));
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
        const CheckedPath from = checked_arg(s, args, "fromPath", Access::Read);
        const CheckedPath to = checked_arg(s, args, "toPath", Access::Write, Resolve::Entry);
        // The source is opened before the writer exists, so an unreadable source fails before the
        // target is involved. Each later step runs only if the one before succeeded, and the
        // target changes only at the commit.
        const OpenedFile source = open_regular_file(from);
        AtomicFileWriter writer(to.path);
        std::error_code ec = writer.error();
        if (!ec) ec = writer.append_file(source.fd.get());
        if (!ec) ec = writer.commit();
        if (ec) throw std::runtime_error(failure_text("failed to write", to, ec));
        return CommandResult::json(nullptr);
    }));
    router.add("fs", "rename", on_worker([&s](CommandRequest& r) {
        const CommandArgs args = r.arguments();
        // The old path needs write access too, since its entry disappears. An existing file at the
        // new path is replaced without asking, and a move to another file system fails, as there
        // is no fallback to copying.
        const CheckedPath from = checked_arg(s, args, "oldPath", Access::Write, Resolve::Entry);
        const CheckedPath to = checked_arg(s, args, "newPath", Access::Write, Resolve::Entry);
        if (g_rename(from.path.c_str(), to.path.c_str()) != 0)
            throw std::runtime_error(failure_text("failed to rename", from, errno));
        return CommandResult::json(nullptr);
    }));
}

}  // namespace qm
