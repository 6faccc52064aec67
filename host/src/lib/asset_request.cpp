#include "asset_request.hpp"

#include "url_path.hpp"

#include <gio/gio.h>
#include <glib.h>

#include <cerrno>
#include <charconv>
#include <filesystem>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace qm {
namespace {

std::string_view trim(std::string_view s) {
    while (!s.empty() && (s.front() == ' ' || s.front() == '\t')) s.remove_prefix(1);
    while (!s.empty() && (s.back() == ' ' || s.back() == '\t')) s.remove_suffix(1);
    return s;
}

bool parse_number(std::string_view s, uint64_t& out) {
    if (s.empty()) return false;
    auto [end, ec] = std::from_chars(s.data(), s.data() + s.size(), out);
    return ec == std::errc() && end == s.data() + s.size();
}

int status_for_errno(int err) {
    if (err == ENOENT || err == ENOTDIR) return 404;
    if (err == EACCES || err == EPERM) return 403;
    return 500;
}

std::string mime_for(const std::string& path, const std::vector<uint8_t>& head) {
    gboolean uncertain = FALSE;
    gchar* type = g_content_type_guess(path.c_str(), head.data(), head.size(), &uncertain);
    gchar* mime = g_content_type_get_mime_type(type);
    std::string out = mime ? mime : "application/octet-stream";
    g_free(mime);
    g_free(type);
    return out;
}

bool read_at(int fd, uint64_t offset, uint64_t length, std::vector<uint8_t>& out) {
    const size_t start = out.size();
    out.resize(start + length);
    uint64_t done = 0;
    while (done < length) {
        const ssize_t n = pread(fd, out.data() + start + done, length - done, static_cast<off_t>(offset + done));
        if (n < 0 && errno == EINTR) continue;
        if (n <= 0) return false;
        done += static_cast<uint64_t>(n);
    }
    return true;
}

std::string range_text(const ByteRange& r, uint64_t size) {
    return "bytes " + std::to_string(r.first) + "-" + std::to_string(r.last) + "/" + std::to_string(size);
}

}  // namespace

std::optional<std::vector<ByteRange>> parse_byte_ranges(std::string_view header, uint64_t size) {
    header = trim(header);
    if (!header.starts_with("bytes=")) return std::nullopt;
    std::vector<ByteRange> out;
    std::string_view rest = header.substr(6);
    while (true) {
        const size_t comma = rest.find(',');
        const std::string_view spec = trim(rest.substr(0, comma));
        const size_t dash = spec.find('-');
        if (dash == std::string_view::npos) return std::nullopt;
        const std::string_view a = trim(spec.substr(0, dash)), b = trim(spec.substr(dash + 1));
        uint64_t first = 0, last = 0;
        if (a.empty()) {  // suffix range: the last N bytes
            if (!parse_number(b, last)) return std::nullopt;
            if (last > 0 && size > 0) out.push_back({size - std::min(last, size), size - 1});
        } else {
            if (!parse_number(a, first)) return std::nullopt;
            if (b.empty()) last = size ? size - 1 : 0;
            else if (!parse_number(b, last) || last < first) return std::nullopt;
            if (first < size) out.push_back({first, std::min(last, size - 1)});
        }
        if (comma == std::string_view::npos) break;
        rest = rest.substr(comma + 1);
    }
    return out;
}

HttpResponse serve_asset(std::string_view url_path, std::optional<std::string_view> range_header,
                         const PathScope& scope, std::string_view page_origin) {
    if (url_path.starts_with("/")) url_path.remove_prefix(1);
    std::string path;
    if (!percent_decode_strict(url_path, path) || path.empty() || path.front() != '/')
        return plain_text_response(403, "Forbidden");
    path = std::filesystem::path(path).lexically_normal().string();
    if (!scope.allows(path)) return plain_text_response(403, "Forbidden");

    const int fd = open(path.c_str(), O_RDONLY | O_CLOEXEC);
    if (fd < 0) return plain_text_response(status_for_errno(errno), "Cannot read the file");
    struct FdCloser {
        int fd;
        ~FdCloser() { close(fd); }
    } closer{fd};
    struct stat st {};
    if (fstat(fd, &st) != 0 || !S_ISREG(st.st_mode)) return plain_text_response(500, "Cannot read the file");
    const uint64_t size = static_cast<uint64_t>(st.st_size);

    std::vector<uint8_t> head;
    if (!read_at(fd, 0, std::min<uint64_t>(size, 512), head)) return plain_text_response(500, "Cannot read the file");

    HttpResponse r;
    r.content_type = mime_for(path, head);
    r.headers.emplace_back("Access-Control-Allow-Origin", std::string(page_origin));
    r.headers.emplace_back("Accept-Ranges", "bytes");

    const auto ranges = range_header ? parse_byte_ranges(*range_header, size) : std::nullopt;
    if (!ranges) {
        if (!read_at(fd, 0, size, r.body)) return plain_text_response(500, "Cannot read the file");
        return r;
    }
    if (ranges->empty()) {
        HttpResponse unsatisfiable = plain_text_response(416, "Range Not Satisfiable");
        unsatisfiable.headers.emplace_back("Content-Range", "bytes */" + std::to_string(size));
        return unsatisfiable;
    }
    r.status = 206;
    if (ranges->size() == 1) {
        const ByteRange& range = ranges->front();
        r.headers.emplace_back("Content-Range", range_text(range, size));
        if (!read_at(fd, range.first, range.last - range.first + 1, r.body))
            return plain_text_response(500, "Cannot read the file");
        return r;
    }
    gchar* uuid = g_uuid_string_random();
    const std::string boundary = std::string("qm-") + uuid;
    g_free(uuid);
    auto append = [&](std::string_view text) { r.body.insert(r.body.end(), text.begin(), text.end()); };
    for (const ByteRange& range : *ranges) {
        append("--" + boundary + "\r\nContent-Type: " + r.content_type + "\r\nContent-Range: " +
               range_text(range, size) + "\r\n\r\n");
        if (!read_at(fd, range.first, range.last - range.first + 1, r.body))
            return plain_text_response(500, "Cannot read the file");
        append("\r\n");
    }
    append("--" + boundary + "--\r\n");
    r.content_type = "multipart/byteranges; boundary=" + boundary;
    return r;
}

}  // namespace qm
