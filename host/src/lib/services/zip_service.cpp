// "fs|write_zip": a ZIP archive of stored entries written at a path the page may write. Entries
// whose bytes the page holds come in the request body; files on disk are copied here, each path
// checked like any file command, and the entries of an archive the host serves are copied from it,
// so neither crosses the bridge.
#include "event_hub.hpp"
#include "host_services.hpp"
#include "main_context.hpp"
#include "stored_zip.hpp"
#include "url_path.hpp"

#include <memory>
#include <span>
#include <stdexcept>

namespace qm {
namespace {

// The start of the failure when an archive to unpack is no file the host serves.
const std::string kNotServed = "the host serves no file ";

// The most entries one archive may name.
constexpr size_t kMostEntries = 65536;

uint64_t size_field(const CommandArgs& entry, const char* field) {
    const nlohmann::json& value = entry.any(field);
    if (!value.is_number_unsigned()) entry.fail(field, "must be a whole number of bytes");
    return value.get<uint64_t>();
}

std::string file_name_of(const std::string& entry) { return entry.substr(entry.rfind('/') + 1); }

// Reports each file copied in to the page callback `onProgress`, when one was given.
std::function<void(size_t)> progress_reporter(const CommandRequest& request, const CommandArgs& args, size_t total) {
    if (!request.view || !args.has("onProgress")) return {};
    WebKitWebView* view = request.view;
    const uint32_t id = args.id("onProgress");
    return [view, id, total](size_t done) {
        run_on_main([view, id, message = nlohmann::json{{"done", done}, {"total", total}}] { EventHub::call_page(view, id, message); });
    };
}

CommandResult write_zip(HostServices& s, CommandRequest& request) {
    auto refuse = [&](const std::string& problem) { throw ArgumentError(request.name + ": " + problem); };
    if (!request.raw) refuse("the entries' bytes must be the request body");
    const auto header = request.headers.find("archive");
    if (header == request.headers.end()) refuse("header \"archive\" is missing");
    std::string decoded;
    if (!percent_decode_strict(header->second, decoded)) refuse("header \"archive\" must be percent-encoded UTF-8");
    const nlohmann::json json = nlohmann::json::parse(decoded, nullptr, false);
    if (!json.is_object()) refuse("header \"archive\" must be a JSON object");
    const CommandArgs args(request.name, json);
    const std::vector<CommandArgs> entries = args.objects("entries");
    if (entries.size() > kMostEntries) refuse("an archive may hold at most " + std::to_string(kMostEntries) + " entries");

    // Every argument and path is checked before the archive is begun.
    const CheckedPath target = checked_path(s, args.text("path"), Access::Write, Resolve::Entry);
    struct Part {
        std::string name;  // none for an archive whose entries are copied
        std::optional<CheckedPath> file;
        std::span<const uint8_t> bytes;
        std::shared_ptr<const std::vector<uint8_t>> served;  // what `bytes` views, for a served archive
    };
    std::vector<Part> parts;
    const std::span<const uint8_t> body(request.body);
    uint64_t at = 0;
    size_t files = 0;
    for (const CommandArgs& entry : entries) {
        Part part;
        if (entry.has("served")) {
            // One of the host's own served files, such as the player build, never round-trips the page.
            const std::string served = entry.text("served");
            auto bytes = s.ctx.files ? s.ctx.files->lookup(served) : std::nullopt;
            if (!bytes) throw std::runtime_error(kNotServed + served);
            part.served = std::make_shared<const std::vector<uint8_t>>(std::move(*bytes));
            part.bytes = *part.served;
        } else if (entry.has("unpack")) {
            const uint64_t size = size_field(entry, "unpack");
            if (size > body.size() - at) entry.fail("unpack", "runs past the end of the body");
            part.bytes = body.subspan(at, size);
            at += size;
        } else if (entry.has("path")) {
            part.name = entry.text("name");
            part.file = checked_path(s, entry.text("path"), Access::Read);
            ++files;
        } else {
            part.name = entry.text("name");
            const uint64_t size = size_field(entry, "size");
            if (size > body.size() - at) entry.fail("size", "runs past the end of the body");
            part.bytes = body.subspan(at, size);
            at += size;
        }
        if (!part.name.empty() && !is_safe_entry_name(part.name)) entry.fail("name", "must be a relative path without \".\" or \"..\" parts");
        parts.push_back(std::move(part));
    }
    if (at != body.size()) refuse("the entries' sizes add up to less than the body");

    StoredZip zip(target.path);
    for (const Part& part : parts) {
        if (part.file) zip.add_file(part.name, part.file->path, file_name_of(part.name));
        else if (part.name.empty()) zip.add_entries_of(part.bytes, part.served ? "the served archive" : "the archive to unpack");
        else zip.add_bytes(part.name, part.bytes);
    }
    zip.write(progress_reporter(request, args, files));
    return CommandResult::json(nullptr);
}

}  // namespace

void register_zip_service(CommandRouter& router, HostServices& s) {
    router.add("fs", "write_zip", on_worker([&s](CommandRequest& r) { return write_zip(s, r); }));
}

}  // namespace qm
