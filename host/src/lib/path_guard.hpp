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

struct ScopeVariables {
    std::string app_local_data;
    std::string home;
};

// Absolute, lexically normal, links resolved (the final component only when `follow_final`;
// for a path that does not exist yet, its deepest existing ancestor). nullopt for a relative or
// empty path.
std::optional<std::string> canonical_path(std::string_view path, bool follow_final = true);

// Replaces "$APPLOCALDATA" and "$HOME" with their canonical folders.
std::vector<std::string> expand_scope(const std::vector<std::string>& patterns, const ScopeVariables& vars);

enum class Access { Read, Write };

class PathGuard {
public:
    explicit PathGuard(PathScope scope) : scope_(std::move(scope)) {}

    // The canonical path to operate on, or nullopt when the path is outside every grant.
    std::optional<std::string> check(std::string_view path, Access access, bool follow_final = true) const;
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
