/*
 * Answers a request for one plugin file of a project with its bytes as JavaScript. The checks run
 * from cheap to costly: first the raw path and query, then the decoded names, then the resolved
 * paths on disk, and last the hash of the bytes read. The first check that fails ends the request
 * with its own status. The buffer that is hashed is also the one sent, so a file changing on disk
 * in between cannot make the two differ.
 */
#include "plugin_request.hpp"

#include "path_guard.hpp"
#include "unique_fd.hpp"
#include "url_path.hpp"

#include <sodium.h>

#include <cerrno>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace qm {
namespace {

constexpr std::string_view kSuffix = ".qm-maker.js";
constexpr size_t kMaxPluginBytes = 16u * 1024 * 1024;

// Meant for decoded names: an escaped slash such as %2F passes the split on '/' in serve_plugin
// and shows up only after decoding. A NUL would cut the path short at c_str().
bool plain_name(std::string_view name) {
    return !name.empty() && name != "." && name != ".." && name.find('/') == std::string_view::npos &&
           name.find('\\') == std::string_view::npos && name.find('\0') == std::string_view::npos;
}

// Upper-case digits are refused because the digest is later compared as text with hex(), which
// writes lower case.
bool lower_hex_sha256(std::string_view text) {
    if (text.size() != crypto_hash_sha256_BYTES * 2) return false;
    for (char c : text)
        if (!((c >= '0' && c <= '9') || (c >= 'a' && c <= 'f'))) return false;
    return true;
}

std::string hex(const unsigned char* bytes, size_t size) {
    static constexpr char digits[] = "0123456789abcdef";
    std::string out;
    for (size_t i = 0; i < size; ++i) {
        // High half first: 0xa7 gives 'a', then '7'.
        out += digits[bytes[i] >> 4];
        out += digits[bytes[i] & 0xf];
    }
    return out;
}

// The whole file, or the errno that stopped the read; larger files count as unsafe.
int read_all(const std::string& path, std::vector<uint8_t>& out) {
    // The path was resolved before, so a symbolic link as its last part appeared since then;
    // O_NOFOLLOW makes the open fail on it.
    UniqueFd fd(::open(path.c_str(), O_RDONLY | O_CLOEXEC | O_NOFOLLOW));
    if (!fd) return errno;
    struct stat st{};
    if (::fstat(fd.get(), &st) != 0) return errno;
    // Type and size are taken from the open descriptor, so they describe the very file that is
    // read even if the path is replaced.
    if (!S_ISREG(st.st_mode) || static_cast<uint64_t>(st.st_size) > kMaxPluginBytes) return EACCES;
    out.resize(static_cast<size_t>(st.st_size));
    size_t done = 0;
    while (done < out.size()) {
        const ssize_t n = ::read(fd.get(), out.data() + done, out.size() - done);
        if (n < 0 && errno == EINTR) continue;
        if (n < 0) return errno;
        // The file shrank after fstat; the resize below drops the unread tail. Bytes added after
        // fstat are not read.
        if (n == 0) break;
        done += static_cast<size_t>(n);
    }
    out.resize(done);
    return 0;
}

}  // namespace

HttpResponse serve_plugin(std::string_view url_path, std::string_view query, std::string_view projects_root) {
    if (!url_path.starts_with(kPluginPath)) return plain_text_response(400, "not a plugin path");
    const std::string_view rest = url_path.substr(kPluginPath.size());
    const size_t slash = rest.find('/');
    // Exactly one slash may follow the prefix: "demo/a.qm-maker.js" passes, "demo" and
    // "demo/x/a.qm-maker.js" do not.
    if (slash == std::string_view::npos || rest.find('/', slash + 1) != std::string_view::npos)
        return plain_text_response(400, "expected /__qm_plugin__/<folder>/<file>");
    if (!query.starts_with("sha256=") || !lower_hex_sha256(query.substr(7)))
        return plain_text_response(400, "expected ?sha256=<64 lower-case hex digits>");
    std::string folder, file;
    if (!percent_decode_strict(rest.substr(0, slash), folder) || !percent_decode_strict(rest.substr(slash + 1), file))
        return plain_text_response(400, "malformed escape");
    if (!plain_name(folder) || !plain_name(file) || file.size() <= kSuffix.size() || !file.ends_with(kSuffix))
        return plain_text_response(403, "not a plugin file of a project");

    const auto root = canonical_path(projects_root);
    const auto plugins = canonical_path(std::string(projects_root) + "/" + folder + "/plugins");
    if (!root || !plugins) return plain_text_response(404, "no such project");
    // The added slash keeps a sibling from matching: with root "/p", the path "/p2/plugins" starts
    // with "/p" but not with "/p/".
    if (!plugins->starts_with(*root + "/")) return plain_text_response(403, "the plugins folder lies outside the projects folder");
    const auto target = canonical_path(*plugins + "/" + file);
    if (!target) return plain_text_response(403, "the plugin path cannot be resolved");
    // Checked again after links are resolved, as a link may lead elsewhere or to another kind of
    // file. With plugins at "/p/a/plugins" (12 characters) the search starts at 13, past the
    // joining slash, so "/p/a/plugins/sub/x.qm-maker.js" is refused for the slash at 16.
    if (!target->starts_with(*plugins + "/") || target->find('/', plugins->size() + 1) != std::string::npos ||
        !target->ends_with(kSuffix))
        return plain_text_response(403, "the plugin file lies outside the project's plugins folder");

    std::vector<uint8_t> bytes;
    if (const int err = read_all(*target, bytes); err != 0)
        return plain_text_response(err == ENOENT || err == ENOTDIR ? 404 : 403, "the plugin file cannot be read");

    // Returns 1 when the library is already initialised, so only a negative value is a failure.
    if (sodium_init() < 0) return plain_text_response(500, "libsodium could not be initialised");
    unsigned char digest[crypto_hash_sha256_BYTES];
    crypto_hash_sha256(digest, bytes.data(), bytes.size());
    if (hex(digest, sizeof digest) != query.substr(7)) return plain_text_response(409, "the plugin file holds other bytes");

    HttpResponse r;
    r.content_type = "text/javascript";
    r.headers.emplace_back("Cache-Control", "no-store");
    r.headers.emplace_back("X-Content-Type-Options", "nosniff");
    r.body = std::move(bytes);
    return r;
}

}  // namespace qm
