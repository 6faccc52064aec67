#pragma once
// Decides which local paths the page may touch. Paths are normalised and their links resolved
// before matching, so ".." or a link cannot lead out of a granted folder.
#include "glob_scope.hpp"

#include <map>
#include <mutex>
#include <optional>
#include <set>
#include <string>
#include <string_view>
#include <vector>

namespace qm {

// Longer paths are refused before any look-up.
inline constexpr size_t kMaxPathBytes = 4096;

struct ScopeVariables {
    std::string app_local_data;
    std::string home;
};

enum class Resolve {
    // What the path leads to, through every link. An entry that exists but cannot be followed
    // (a dangling link, a link to a pipe) is refused; a missing tail is kept as written.
    Target,
    // The entry itself, for operations that create, replace or remove the final name: its folder
    // is resolved, its own name kept.
    Entry,
};

// Absolute, lexically normal, links resolved as `resolve` says; nullopt for a path that is
// relative, empty, holds NUL, is longer than kMaxPathBytes or cannot be resolved.
std::optional<std::string> canonical_path(std::string_view path, Resolve resolve = Resolve::Target);

// Replaces "$APPLOCALDATA" and "$HOME" with their canonical folders, taken literally.
std::vector<std::string> expand_scope(const std::vector<std::string>& patterns, const ScopeVariables& vars);

// A path as refusal texts show it: whole, with NUL bytes written "\0".
std::string path_for_message(std::string_view path);

enum class Access { Read, Write };

class PathGuard {
public:
    explicit PathGuard(PathScope scope) : scope_(std::move(scope)) {}

    // The canonical path to operate on, or nullopt when the path is outside every grant.
    std::optional<std::string> check(std::string_view path, Access access, Resolve resolve = Resolve::Target) const;
    // Grants at run time: a file the user chose to save to, a pack handed to the program.
    void grant(std::string_view path, Access access);
    // A relative pack path handed over on a command line stands for its absolute form.
    void grant_relative(std::string_view relative, std::string_view absolute);

private:
    PathScope scope_;
    mutable std::mutex mutex_;
    std::set<std::string> readable_;
    std::set<std::string> writable_;
    std::map<std::string, std::string, std::less<>> relative_;
};

}  // namespace qm
