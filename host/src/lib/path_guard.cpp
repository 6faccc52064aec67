#include "path_guard.hpp"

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

std::optional<std::string> real(const fs::path& p) {
    std::unique_ptr<char, decltype(&std::free)> resolved(::realpath(p.c_str(), nullptr), &std::free);
    if (!resolved) return std::nullopt;
    return std::string(resolved.get());
}

}  // namespace

std::optional<std::string> canonical_path(std::string_view path, bool follow_final) {
    if (path.empty() || path.front() != '/' || path.find('\0') != std::string_view::npos) return std::nullopt;
    const fs::path normal = fs::path(strip_trailing_slash(fs::path(path).lexically_normal().string()));
    if (normal == "/") return "/";

    fs::path existing = follow_final ? normal : normal.parent_path();
    fs::path rest = follow_final ? fs::path() : normal.filename();
    std::optional<std::string> resolved;
    while (!(resolved = real(existing))) {
        if (existing == existing.root_path()) return std::nullopt;
        rest = existing.filename() / rest;
        existing = existing.parent_path();
    }
    fs::path out = *resolved;
    if (!rest.empty()) out /= rest;
    return strip_trailing_slash(out.lexically_normal().string());
}

std::vector<std::string> expand_scope(const std::vector<std::string>& patterns, const ScopeVariables& vars) {
    std::vector<std::string> out;
    for (std::string pattern : patterns) {
        for (const auto& [name, value] : {std::pair<std::string_view, const std::string&>{"$APPLOCALDATA", vars.app_local_data},
                                          {"$HOME", vars.home}}) {
            if (!pattern.starts_with(name)) continue;
            const std::string folder = canonical_path(value).value_or(value);
            pattern = folder + pattern.substr(name.size());
        }
        out.push_back(std::move(pattern));
    }
    return out;
}

std::optional<std::string> PathGuard::check(std::string_view path, Access access, bool follow_final) const {
    std::string absolute(path);
    if (!path.empty() && path.front() != '/') {
        std::lock_guard lock(mutex_);
        const auto it = relative_.find(path);
        if (it == relative_.end()) return std::nullopt;
        absolute = it->second;
    }
    auto canonical = canonical_path(absolute, follow_final);
    if (!canonical) return std::nullopt;
    if (scope_.allows(*canonical)) return canonical;
    std::lock_guard lock(mutex_);
    const auto& grants = access == Access::Read ? readable_ : writable_;
    if (grants.contains(*canonical)) return canonical;
    return std::nullopt;
}

void PathGuard::grant(std::string_view path, Access access) {
    const auto canonical = canonical_path(path);
    if (!canonical) return;
    std::lock_guard lock(mutex_);
    (access == Access::Read ? readable_ : writable_).insert(*canonical);
    if (access == Access::Write) readable_.insert(*canonical);
}

}  // namespace qm

namespace qm {

void PathGuard::grant_relative(std::string_view relative, std::string_view absolute) {
    grant(absolute, Access::Read);
    std::lock_guard lock(mutex_);
    relative_.insert_or_assign(std::string(relative), std::string(absolute));
}

}  // namespace qm
