#include "atomic_write.hpp"

#include "unique_fd.hpp"

#include <dirent.h>
#include <fcntl.h>
#include <glib.h>
#include <sys/stat.h>

#include <cerrno>
#include <climits>
#include <memory>
#include <mutex>
#include <set>

namespace qm {
namespace {

constexpr std::string_view kMarker = ".qm-write-";
constexpr size_t kRandomChars = 6;

// Temporaries of writes under way in this process; only one process runs per user.
std::mutex in_flight_mutex;
std::set<std::string> in_flight;

std::string child(const std::string& folder, const std::string& name) {
    return folder == "/" ? "/" + name : folder + "/" + name;
}

std::string random_suffix() {
    static constexpr std::string_view kChars = "abcdefghijklmnopqrstuvwxyzABCDEFGHIJKLMNOPQRSTUVWXYZ0123456789";
    std::string out;
    for (size_t i = 0; i < kRandomChars; ++i) out.push_back(kChars[g_random_int_range(0, kChars.size())]);
    return out;
}

bool is_stale_sibling(std::string_view entry, std::string_view prefix) {
    if (entry.size() != prefix.size() + kRandomChars || !entry.starts_with(prefix)) return false;
    for (const char c : entry.substr(prefix.size()))
        if (!g_ascii_isalnum(c)) return false;
    return true;
}

void remove_stale_siblings(const std::string& folder, const std::string& prefix) {
    const auto close_dir = [](DIR* d) { closedir(d); };
    std::unique_ptr<DIR, decltype(close_dir)> dir(opendir(folder.c_str()), close_dir);
    if (!dir) return;
    while (const dirent* entry = readdir(dir.get())) {
        const std::string name = entry->d_name;
        const std::string full = child(folder, name);
        if (is_stale_sibling(name, prefix) && !in_flight.contains(full)) unlink(full.c_str());
    }
}

std::error_code last_error() { return {errno, std::generic_category()}; }

bool write_all(int fd, std::span<const uint8_t> bytes) {
    while (!bytes.empty()) {
        const ssize_t n = write(fd, bytes.data(), bytes.size());
        if (n < 0 && errno == EINTR) continue;
        if (n <= 0) {
            if (n == 0) errno = EIO;
            return false;
        }
        bytes = bytes.subspan(static_cast<size_t>(n));
    }
    return true;
}

}  // namespace

std::string temporary_prefix(const std::string& name) {
    // The longest name a folder entry may have is NAME_MAX bytes; cut at a character boundary.
    size_t keep = std::min(name.size(), NAME_MAX - 1 - kMarker.size() - kRandomChars);
    while (keep > 0 && keep < name.size() && (static_cast<unsigned char>(name[keep]) & 0xC0) == 0x80) --keep;
    return "." + name.substr(0, keep) + std::string(kMarker);
}

std::error_code write_file_atomically(const std::string& path, std::span<const uint8_t> bytes) {
    const size_t slash = path.rfind('/');
    if (slash == std::string::npos || slash + 1 == path.size()) return std::make_error_code(std::errc::invalid_argument);
    const std::string folder = slash == 0 ? "/" : path.substr(0, slash);
    const std::string prefix = temporary_prefix(path.substr(slash + 1));

    std::string temp;
    UniqueFd fd;
    {
        std::lock_guard lock(in_flight_mutex);
        remove_stale_siblings(folder, prefix);
        for (int attempt = 0; attempt < 16 && !fd; ++attempt) {
            temp = child(folder, prefix + random_suffix());
            fd.reset(open(temp.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0666));
            if (!fd && errno != EEXIST) return last_error();
        }
        if (!fd) return last_error();
        in_flight.insert(temp);
    }
    auto fail = [&](std::error_code error) {
        unlink(temp.c_str());
        std::lock_guard lock(in_flight_mutex);
        in_flight.erase(temp);
        return error;
    };
    if (!write_all(fd.get(), bytes) || fsync(fd.get()) != 0) return fail(last_error());
    if (close(fd.release()) != 0) return fail(last_error());
    if (rename(temp.c_str(), path.c_str()) != 0) return fail(last_error());
    {
        std::lock_guard lock(in_flight_mutex);
        in_flight.erase(temp);
    }
    // The rename itself reaches the disk only with its folder.
    if (const UniqueFd dir(open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC)); dir) fsync(dir.get());
    return {};
}

}  // namespace qm
