/*
 * Turns a request for a local file into an HTTP response. The path is decoded, normalised and
 * checked against the scope before the file is opened, and everything after that works on the one
 * descriptor. The Range header then decides between the whole file, a 416, a single part or a
 * multipart body, and a failure at any stage becomes a refusal with the same asset headers.
 */
#include "asset_request.hpp"

#include "glib_ptr.hpp"
#include "path_guard.hpp"
#include "unique_fd.hpp"
#include "url_path.hpp"

#include <gio/gio.h>
#include <libsoup/soup.h>

#include <algorithm>
#include <cerrno>
#include <fcntl.h>
#include <filesystem>
#include <sys/stat.h>

namespace qm {
namespace {

int status_for_errno(int err) {
    if (err == ENOENT || err == ENOTDIR) return 404;
    if (err == EACCES || err == EPERM) return 403;
    return 500;
}

std::string mime_for(const std::string& path, const std::vector<uint8_t>& head) {
    gboolean uncertain = FALSE;
    g_autofree gchar* type = g_content_type_guess(path.c_str(), head.data(), head.size(), &uncertain);
    g_autofree gchar* mime = g_content_type_get_mime_type(type);
    return mime ? mime : "application/octet-stream";
}

// Appends exactly `length` bytes to `out`, looping because pread may return fewer. Reaching the
// end of the file early counts as failure, as when the file shrank after its size was taken; `out`
// then keeps its enlarged size, so callers drop it.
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

void add_asset_headers(HttpResponse& r, std::string_view page_origin) {
    r.headers.emplace_back("Access-Control-Allow-Origin", std::string(page_origin));
    // Without this a page script on another origin could not read Content-Range from the response.
    r.headers.emplace_back("Access-Control-Expose-Headers", "Content-Range");
    // A file opened as a document runs nothing and is never sniffed into one.
    r.headers.emplace_back("Content-Security-Policy", "sandbox; default-src 'none'");
    r.headers.emplace_back("X-Content-Type-Options", "nosniff");
}

HttpResponse refusal(int status, std::string_view text, std::string_view page_origin) {
    HttpResponse r = plain_text_response(status, text);
    add_asset_headers(r, page_origin);
    return r;
}

}  // namespace

// The header is put into a libsoup header set so that libsoup does the parsing; clipping and
// merging happen here.
std::optional<std::vector<ByteRange>> parse_byte_ranges(std::string_view header, uint64_t size) {
    g_autoptr(SoupMessageHeaders) headers = soup_message_headers_new(SOUP_MESSAGE_HEADERS_REQUEST);
    soup_message_headers_append(headers, "Range", std::string(header).c_str());
    SoupRange* parsed = nullptr;
    int count = 0;
    if (!soup_message_headers_get_ranges(headers, static_cast<goffset>(size), &parsed, &count)) return std::nullopt;
    std::vector<ByteRange> ranges;
    for (int i = 0; i < count; ++i) {
        // libsoup leaves the ends unclipped: a suffix longer than the file starts below 0, "N-" on an
        // empty file ends at -1.
        const goffset first = std::max<goffset>(parsed[i].start, 0);
        // For 200 bytes, "bytes=-500" starts at -300 and becomes 0-199. With an empty file the
        // last position is -1, so no range passes the test below.
        const goffset last = std::min<goffset>(parsed[i].end, static_cast<goffset>(size) - 1);
        if (first <= last) ranges.push_back({static_cast<uint64_t>(first), static_cast<uint64_t>(last)});
    }
    soup_message_headers_free_ranges(headers, parsed);
    std::sort(ranges.begin(), ranges.end(), [](const ByteRange& a, const ByteRange& b) { return a.first < b.first; });
    std::vector<ByteRange> merged;
    for (const ByteRange& r : ranges) {
        // Sorting lets one pass compare each range with the last merged one. The +1 joins touching
        // ranges: 0-99 and 100-149 become 0-149. The max keeps the longer end when a range lies
        // inside the previous one.
        if (!merged.empty() && r.first <= merged.back().last + 1) merged.back().last = std::max(merged.back().last, r.last);
        else merged.push_back(r);
    }
    // The limit counts ranges after merging, so many overlapping ones may still pass.
    if (merged.size() > kMaxByteRanges) return std::nullopt;
    return merged;
}

HttpResponse serve_asset(std::string_view url_path, std::optional<std::string_view> range_header,
                         const PathScope& scope, std::string_view page_origin) {
    // Only the URL's own slash goes; the file path's leading slash is encoded. "/%2Fhome%2Fa.png"
    // becomes "%2Fhome%2Fa.png", which decodes to "/home/a.png".
    if (url_path.starts_with("/")) url_path.remove_prefix(1);
    std::string path;
    if (!percent_decode_strict(url_path, path) || path.empty() || path.front() != '/' || path.size() > kMaxPathBytes)
        return refusal(403, "Forbidden", page_origin);
    // Dot segments are resolved in the text before the scope check, so "/a/../b" is matched as
    // "/b", the same string that is opened.
    path = std::filesystem::path(path).lexically_normal().string();
    if (!scope.allows(path)) return refusal(403, "Forbidden", page_origin);

    const UniqueFd fd(open(path.c_str(), O_RDONLY | O_CLOEXEC));
    if (!fd) return refusal(status_for_errno(errno), "Cannot read the file", page_origin);
    struct stat st {};
    // A directory can be opened for reading, so the file type is checked on the descriptor itself.
    if (fstat(fd.get(), &st) != 0 || !S_ISREG(st.st_mode)) return refusal(500, "Cannot read the file", page_origin);
    const uint64_t size = static_cast<uint64_t>(st.st_size);

    std::vector<uint8_t> head;
    // Up to 512 leading bytes help guess the type; a shorter file gives all it has.
    if (!read_at(fd.get(), 0, std::min<uint64_t>(size, 512), head)) return refusal(500, "Cannot read the file", page_origin);

    HttpResponse r;
    r.content_type = mime_for(path, head);
    add_asset_headers(r, page_origin);
    r.headers.emplace_back("Accept-Ranges", "bytes");
    // Moves the prepared response out, so it may be called only as the final step of a request.
    auto whole = [&]() -> HttpResponse {
        if (!read_at(fd.get(), 0, size, r.body)) return refusal(500, "Cannot read the file", page_origin);
        return std::move(r);
    };

    const auto ranges = range_header ? parse_byte_ranges(*range_header, size) : std::nullopt;
    if (!ranges) return whole();
    // A usable header with no range inside the file gets a 416 that states the real size.
    if (ranges->empty()) {
        HttpResponse unsatisfiable = refusal(416, "Range Not Satisfiable", page_origin);
        unsatisfiable.headers.emplace_back("Content-Range", "bytes */" + std::to_string(size));
        return unsatisfiable;
    }
    if (ranges->size() == 1) {
        const ByteRange& range = ranges->front();
        r.status = 206;
        r.headers.emplace_back("Content-Range", range_text(range, size));
        // Both ends are inclusive, hence the +1: 0-499 is 500 bytes.
        if (!read_at(fd.get(), range.first, range.last - range.first + 1, r.body))
            return refusal(500, "Cannot read the file", page_origin);
        return r;
    }
    g_autofree gchar* uuid = g_uuid_string_random();
    const std::string boundary = std::string("qm-") + uuid;
    std::vector<std::string> part_heads;
    // The closing line is "--", the boundary, "--" and a line break, which is six bytes more than
    // the boundary.
    uint64_t total = boundary.size() + 6;  // closing delimiter
    for (const ByteRange& range : *ranges) {
        part_heads.push_back("--" + boundary + "\r\nContent-Type: " + r.content_type + "\r\nContent-Range: " +
                             range_text(range, size) + "\r\n\r\n");
        // The final 2 is the line break after each part's bytes. This sum must match what is
        // appended below, since it also sizes the body.
        total += part_heads.back().size() + (range.last - range.first + 1) + 2;
    }
    // Ranges that add up to more than the file cost more than the file itself.
    if (total > size) return whole();
    // Set only after the choice above, because the whole-file answer returns this same response
    // with its status untouched.
    r.status = 206;
    r.body.reserve(total);
    auto append = [&](std::string_view text) { r.body.insert(r.body.end(), text.begin(), text.end()); };
    for (size_t i = 0; i < ranges->size(); ++i) {
        const ByteRange& range = (*ranges)[i];
        append(part_heads[i]);
        if (!read_at(fd.get(), range.first, range.last - range.first + 1, r.body))
            return refusal(500, "Cannot read the file", page_origin);
        append("\r\n");
    }
    append("--" + boundary + "--\r\n");
    // Replaced last, since the part headers above need the file's own type.
    r.content_type = "multipart/byteranges; boundary=" + boundary;
    return r;
}

}  // namespace qm
