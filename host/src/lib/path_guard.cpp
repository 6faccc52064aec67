/*
 * Brings a path to one canonical spelling, then matches it against the fixed scope and the grants
 * made at run time. Checks, grants and scope folders all go through canonical_path, so like is
 * compared with like. The mutex covers the grant sets and the relative-path map, while file-system
 * look-ups run without it.
 */
#include "path_guard.hpp"

#include "unique_fd.hpp"

#include <fcntl.h>
#include <sys/stat.h>

#include <cerrno>
#include <cstdlib>
#include <filesystem>
#include <memory>

namespace qm {
namespace fs = std::filesystem;

namespace {

std::string strip_trailing_slash(std::string s) {
    while (s.size() > 1 && s.back() == '/') s.pop_back();
    return s;
}

std::optional<std::string> real(const std::string& p) {
    // Given a null buffer, realpath allocates the result with malloc, hence free as the deleter.
    std::unique_ptr<char, decltype(&std::free)> resolved(::realpath(p.c_str(), nullptr), &std::free);
    if (!resolved) return std::nullopt;
    return std::string(resolved.get());
}

// `normal` (absolute, lexically normal) with its deepest existing entry resolved and the missing
// tail appended. Walks down one name at a time from an open folder, so the cost is linear in the
// path's length however deep it is.
std::optional<std::string> resolve_existing(const std::string& normal) {
    UniqueFd dir(::open("/", O_PATH | O_DIRECTORY | O_CLOEXEC));
    if (!dir) return std::nullopt;
    size_t existing_end = 0;  // `normal` up to here exists
    for (size_t start = 1; start < normal.size();) {
        size_t end = normal.find('/', start);
        if (end == std::string::npos) end = normal.size();
        const std::string name = normal.substr(start, end - start);
        UniqueFd next(::openat(dir.get(), name.c_str(), O_PATH | O_CLOEXEC));
        if (!next) {
            const int err = errno;
            struct stat entry {};
            // A dangling link also fails with ENOENT, but the entry itself is there. Taking it for
            // a missing name would keep the link unresolved in the result.
            const bool present = ::fstatat(dir.get(), name.c_str(), &entry, AT_SYMLINK_NOFOLLOW) == 0;
            // ENOTDIR, a file used as a folder, counts as a missing tail; other errors, such as a
            // denied search, refuse the path.
            if (present || (err != ENOENT && err != ENOTDIR)) return std::nullopt;
            break;
        }
        dir = std::move(next);
        existing_end = end;
        start = end + 1;
    }
    // With "/home/a/new/x" where only "/home/a" exists, existing_end is 7: "/home/a" is resolved
    // and "/new/x" appended.
    const auto resolved = real(existing_end == 0 ? std::string("/") : normal.substr(0, existing_end));
    if (!resolved) return std::nullopt;
    return strip_trailing_slash(*resolved + normal.substr(existing_end));
}

}  // namespace

std::optional<std::string> canonical_path(std::string_view path, Resolve resolve) {
    if (path.empty() || path.front() != '/' || path.size() > kMaxPathBytes || path.find('\0') != std::string_view::npos)
        return std::nullopt;
    const std::string normal = strip_trailing_slash(fs::path(path).lexically_normal().string());
    if (normal == "/" || resolve == Resolve::Target) return resolve_existing(normal);
    // For "/a/b" only "/a" is resolved and "/b" put back, so removing a link names the link and
    // not its target. No ".." is left in `normal`, so the kept name cannot climb.
    const size_t cut = normal.rfind('/');
    const auto folder = resolve_existing(cut == 0 ? std::string("/") : normal.substr(0, cut));
    if (!folder) return std::nullopt;
    return (*folder == "/" ? "" : *folder) + normal.substr(cut);
}

std::vector<std::string> expand_scope(const std::vector<std::string>& patterns, const ScopeVariables& vars) {
    std::vector<std::string> out;
    for (std::string pattern : patterns) {
        for (const auto& [name, value] : {std::pair<std::string_view, const std::string&>{"$APPLOCALDATA", vars.app_local_data},
                                          {"$HOME", vars.home}}) {
            // Only a variable at the very start counts, and wildcards after it keep their meaning.
            // A folder that cannot be resolved goes in as given.
            if (!pattern.starts_with(name)) continue;
            // A folder named "h*me" must not stand for every "h...me".
            pattern = glob_literal(canonical_path(value).value_or(value)) + pattern.substr(name.size());
        }
        out.push_back(std::move(pattern));
    }
    return out;
}

std::string path_for_message(std::string_view path) {
    std::string out;
    out.reserve(path.size());
    for (const char c : path) {
        if (c == '\0') out += "\\0";
        else out.push_back(c);
    }
    return out;
}

std::optional<std::string> PathGuard::check(std::string_view path, Access access, Resolve resolve) const {
    std::string absolute(path);
    if (!path.empty() && path.front() != '/') {
        // Held for this block alone, so the file-system look-up below does not block other
        // threads.
        std::lock_guard lock(mutex_);
        const auto it = relative_.find(path);
        if (it == relative_.end()) return std::nullopt;
        absolute = it->second;
    }
    auto canonical = canonical_path(absolute, resolve);
    if (!canonical) return std::nullopt;
    // The scope covers reading and writing alike; only the run-time grants tell them apart.
    if (scope_.allows(*canonical)) return canonical;
    std::lock_guard lock(mutex_);
    const auto& grants = access == Access::Read ? readable_ : writable_;
    if (grants.contains(*canonical)) return canonical;
    return std::nullopt;
}

void PathGuard::grant(std::string_view path, Access access) {
    // Keyed the way the matching operations resolve: writes name the entry, reads its target.
    const auto canonical = canonical_path(path, access == Access::Write ? Resolve::Entry : Resolve::Target);
    if (!canonical) return;
    std::lock_guard lock(mutex_);
    (access == Access::Read ? readable_ : writable_).insert(*canonical);
    // A write grant includes reading, but a read grant does not include writing.
    if (access == Access::Write) readable_.insert(*canonical);
}

void PathGuard::grant_relative(std::string_view relative, std::string_view absolute) {
    grant(absolute, Access::Read);
    // Locked only after grant returns, because grant takes this same non-recursive mutex.
    std::lock_guard lock(mutex_);
    relative_.insert_or_assign(std::string(relative), std::string(absolute));
}

}  // namespace qm
