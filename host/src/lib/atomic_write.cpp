/*
 * Replaces files by writing a temporary sibling, flushing it and renaming it over the target. A
 * writer creates and registers its temporary on construction, takes bytes through appends, and
 * ends in either a commit or a discard. The first error is kept and returned by later calls. A
 * process-wide set of temporaries in use, guarded by a mutex, lets a new writer sweep away
 * leftovers without touching those of running writers.
 */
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
#include <utility>
#include <vector>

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

// Matches only the exact prefix plus six ASCII letters or digits, so other files in the folder are
// not removed.
bool is_stale_sibling(std::string_view entry, std::string_view prefix) {
    if (entry.size() != prefix.size() + kRandomChars || !entry.starts_with(prefix)) return false;
    for (const char c : entry.substr(prefix.size()))
        if (!g_ascii_isalnum(c)) return false;
    return true;
}

// The caller must hold in_flight_mutex, since the set is read here. A folder that cannot be opened
// is skipped; creating the temporary will then report any real problem.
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
            // A write that returns 0 sets no errno, so one is supplied for last_error.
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
    // "a.txt" gives ".a.txt.qm-write-". With a NAME_MAX of 255, up to 238 bytes of the name are
    // kept: 255 less the dot, the 10-byte marker and 6 random characters.
    return "." + name.substr(0, keep) + std::string(kMarker);
}

AtomicFileWriter::AtomicFileWriter(std::string path) : path_(std::move(path)) {
    const size_t slash = path_.rfind('/');
    if (slash == std::string::npos || slash + 1 == path_.size()) {
        error_ = std::make_error_code(std::errc::invalid_argument);
        return;
    }
    folder_ = slash == 0 ? "/" : path_.substr(0, slash);
    const std::string prefix = temporary_prefix(path_.substr(slash + 1));
    // Held from the sweep until the new name is registered; otherwise another writer for the same
    // file could delete this temporary in between.
    std::lock_guard lock(in_flight_mutex);
    remove_stale_siblings(folder_, prefix);
    for (int attempt = 0; attempt < 16 && fd_ < 0; ++attempt) {
        temp_ = child(folder_, prefix + random_suffix());
        // O_EXCL makes an existing name fail instead of being reused. Only that failure earns
        // another random name, up to 16 tries.
        fd_ = open(temp_.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0666);
        if (fd_ < 0 && errno != EEXIST) break;
    }
    if (fd_ < 0) {
        error_ = last_error();
        // An empty name tells discard that there is nothing to unlink.
        temp_.clear();
        return;
    }
    in_flight.insert(temp_);
}

AtomicFileWriter::~AtomicFileWriter() {
    if (!done_) discard();
}

// Takes in_flight_mutex itself, so it must not be called with that lock held: the mutex is not
// recursive.
void AtomicFileWriter::discard() {
    done_ = true;
    if (fd_ >= 0) close(fd_);
    fd_ = -1;
    if (temp_.empty()) return;
    unlink(temp_.c_str());
    std::lock_guard lock(in_flight_mutex);
    in_flight.erase(temp_);
}

std::error_code AtomicFileWriter::append(std::span<const uint8_t> bytes) {
    if (!error_ && done_) error_ = std::make_error_code(std::errc::bad_file_descriptor);
    if (error_) return error_;
    if (!write_all(fd_, bytes)) {
        // The error is saved before discard, whose close and unlink may change errno.
        error_ = last_error();
        discard();
    }
    return error_;
}

std::error_code AtomicFileWriter::append_file(int fd) {
    if (!error_ && done_) error_ = std::make_error_code(std::errc::bad_file_descriptor);
    if (error_) return error_;
    for (;;) {
        // Null offsets make the kernel use and advance both files' own positions, so the read loop
        // below can take over midway without losing or repeating bytes.
        const ssize_t n = copy_file_range(fd, nullptr, fd_, nullptr, 1 << 30, 0);
        if (n > 0) continue;
        if (n == 0) return {};
        if (errno == EINTR) continue;
        // Across file systems on older kernels, or where the file system has no such copy.
        if (errno == EXDEV || errno == ENOSYS || errno == EOPNOTSUPP || errno == EINVAL) break;
        error_ = last_error();
        discard();
        return error_;
    }
    std::vector<uint8_t> buffer(1 << 20);
    for (;;) {
        const ssize_t n = read(fd, buffer.data(), buffer.size());
        if (n < 0 && errno == EINTR) continue;
        if (n < 0) {
            error_ = last_error();
            discard();
            return error_;
        }
        if (n == 0) return {};
        // append has already discarded the temporary when it fails.
        if (const std::error_code ec = append({buffer.data(), static_cast<size_t>(n)})) return ec;
    }
}

std::error_code AtomicFileWriter::commit() {
    if (!error_ && done_) error_ = std::make_error_code(std::errc::bad_file_descriptor);
    if (error_) return error_;
    // Ownership of the descriptor leaves the member first, so a later discard cannot close it
    // twice.
    const int fd = std::exchange(fd_, -1);
    // The data must reach the disk before the rename, or a crash could leave the new name on
    // incomplete contents.
    if (fsync(fd) != 0) {
        error_ = last_error();
        close(fd);
    } else if (close(fd) != 0 || rename(temp_.c_str(), path_.c_str()) != 0) {
        error_ = last_error();
    }
    if (error_) {
        discard();
        return error_;
    }
    // From here the temporary's name is gone, and this keeps the destructor from trying to remove
    // it.
    done_ = true;
    {
        std::lock_guard lock(in_flight_mutex);
        in_flight.erase(temp_);
    }
    // The rename itself reaches the disk only with its folder.
    if (const UniqueFd dir(open(folder_.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC)); dir) fsync(dir.get());
    return {};
}

std::error_code write_file_atomically(const std::string& path, std::span<const uint8_t> bytes) {
    AtomicFileWriter writer(path);
    if (writer.error()) return writer.error();
    if (const std::error_code ec = writer.append(bytes)) return ec;
    return writer.commit();
}

}  // namespace qm
