/*
 * Builds a ZIP archive whose entries are stored without compression. The add methods only queue
 * sources with libzip; the contents are read when write() closes the archive, so byte spans given
 * to add_bytes and add_entries_of must stay alive until then, and files are opened a second time.
 * Files that cannot be read are collected in unreadable_ instead of failing one by one, and
 * write() reports them together. An archive that is never written is discarded by the destructor.
 * write() can be called once, since it gives up the archive handle.
 */
#include "stored_zip.hpp"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <stdexcept>
#include <string_view>
#include <system_error>
#include <utility>

namespace qm {
namespace {

std::string errno_text(int err) { return std::error_code(err, std::generic_category()).message(); }

// Pairs init with fini, so the error's memory is released when an exception leaves the scope.
struct ZipError {
    zip_error_t error;
    ZipError() { zip_error_init(&error); }
    ~ZipError() { zip_error_fini(&error); }
    std::string text() { return zip_error_strerror(&error); }
};

// Opens a regular file for reading without blocking on a pipe; -1 with errno set otherwise.
int open_regular(const std::string& path, struct stat& info) {
    const int fd = open(path.c_str(), O_RDONLY | O_CLOEXEC | O_NONBLOCK);
    if (fd < 0) return -1;
    // Checks the opened descriptor rather than the path, so the file examined is the one that will
    // be read.
    const bool known = fstat(fd, &info) == 0;
    if (!known || !S_ISREG(info.st_mode)) {
        // The code is saved first because close() may overwrite errno, which callers turn into
        // text.
        const int err = !known ? errno : S_ISDIR(info.st_mode) ? EISDIR : EINVAL;
        close(fd);
        errno = err;
        return -1;
    }
    return fd;
}

// Joins at most `most` items and counts the rest: five items with a limit of three give "a, b, c
// and 2 more".
std::string listed(const std::vector<std::string>& items, size_t most) {
    std::string out;
    for (size_t i = 0; i < items.size() && i < most; ++i) out += (i ? ", " : "") + items[i];
    if (items.size() > most) out += " and " + std::to_string(items.size() - most) + " more";
    return out;
}

}  // namespace

bool is_safe_entry_name(const std::string& name) {
    if (name.empty() || name.size() > 1024 || name.front() == '/') return false;
    // The cast matters where char is signed: UTF-8 bytes from 0x80 up would be negative there and
    // be refused as control characters.
    for (const char c : name)
        if (static_cast<unsigned char>(c) < 0x20 || c == '\\' || c == 0x7f) return false;
    std::string_view rest = name;
    // Tests one part per turn. "a/../b" fails at its second part; "a//b" and "a/" fail because
    // they yield an empty part, so folder entries are refused too.
    while (true) {
        const size_t slash = rest.find('/');
        const std::string_view part = rest.substr(0, slash);
        if (part.empty() || part == "." || part == "..") return false;
        if (slash == std::string_view::npos) return true;
        rest.remove_prefix(slash + 1);
    }
}

// A file on disk read as libzip writes its entry: the size it had when added must hold to the end,
// so a file that changes while the archive is written fails the archive instead of tearing it.
struct StoredZip::Source {
    StoredZip* owner = nullptr;
    std::string path;
    // Stands for the file in failure messages, in place of its path.
    std::string shown;
    uint64_t size = 0;
    time_t mtime = 0;
    int fd = -1;
    uint64_t done = 0;
    zip_error_t error{};

    // Keeps the error in the source and returns -1; libzip then fetches the details with
    // ZIP_SOURCE_ERROR.
    zip_int64_t fail(int code, int system = 0) {
        zip_error_set(&error, code, system);
        return -1;
    }
    // The note in unreadable_ lets write() name the file, which libzip's own error would not.
    zip_int64_t changed() {
        owner->unreadable_.push_back(shown + ": it changed while the archive was written");
        return fail(ZIP_ER_CHANGED);
    }

    zip_int64_t run(void* data, zip_uint64_t length, zip_source_cmd_t command) {
        switch (command) {
        case ZIP_SOURCE_OPEN: {
            struct stat info {};
            fd = open_regular(path, info);
            if (fd < 0) {
                owner->unreadable_.push_back(shown + ": " + errno_text(errno));
                return fail(ZIP_ER_OPEN, errno);
            }
            done = 0;
            // The size was recorded by add_file; a different one now means the file changed in
            // between.
            if (static_cast<uint64_t>(info.st_size) != size) return changed();
            return 0;
        }
        case ZIP_SOURCE_READ: {
            ssize_t got;
            // Asks for up to one byte more than is left, so growth shows. With size 10 and 10
            // bytes done, one more byte makes done 11 and fails; an end of file at 8 fails as
            // well, because the file shrank.
            do got = read(fd, data, static_cast<size_t>(std::min<zip_uint64_t>(length, size - done + 1)));
            while (got < 0 && errno == EINTR);
            if (got < 0) {
                owner->unreadable_.push_back(shown + ": " + errno_text(errno));
                return fail(ZIP_ER_READ, errno);
            }
            done += static_cast<uint64_t>(got);
            if (done > size || (got == 0 && done < size)) return changed();
            return got;
        }
        case ZIP_SOURCE_CLOSE:
            if (fd >= 0) close(fd);
            fd = -1;
            // Counts a file only when it was read to its full size, so one that stopped short is
            // not reported as done.
            if (done == size && owner->on_file_) owner->on_file_(++owner->files_in_);
            return 0;
        case ZIP_SOURCE_STAT: {
            auto* st = static_cast<zip_stat_t*>(data);
            zip_stat_init(st);
            st->size = size;
            st->mtime = mtime;
            // libzip uses only the fields whose bits are set in valid.
            st->valid |= ZIP_STAT_SIZE | ZIP_STAT_MTIME;
            return sizeof(zip_stat_t);
        }
        case ZIP_SOURCE_ERROR:
            return zip_error_to_data(&error, data, length);
        // Nothing to free: files_ owns the Source, and the destructor cleans it up.
        case ZIP_SOURCE_FREE:
            return 0;
        case ZIP_SOURCE_SUPPORTS:
            return ZIP_SOURCE_SUPPORTS_READABLE;
        default:
            return fail(ZIP_ER_OPNOTSUPP);
        }
    }

    static zip_int64_t callback(void* self, void* data, zip_uint64_t length, zip_source_cmd_t command) {
        return static_cast<Source*>(self)->run(data, length, command);
    }
};

StoredZip::StoredZip(const std::string& target) : target_(target) {
    int code = 0;
    // ZIP_TRUNCATE ignores what an existing file holds; the new content is written by zip_close.
    archive_ = zip_open(target.c_str(), ZIP_CREATE | ZIP_TRUNCATE, &code);
    if (!archive_) {
        ZipError error;
        zip_error_init_with_code(&error.error, code);
        throw std::runtime_error("failed to write " + target + ": " + error.text());
    }
}

StoredZip::~StoredZip() {
    // The archive goes first because its sources still refer to the opened archives and the Source
    // objects released below.
    if (archive_) zip_discard(archive_);
    for (zip_t* opened : opened_) zip_discard(opened);
    for (const auto& file : files_) {
        // A descriptor is still open when no close command came, as after changed() refused an
        // open.
        if (file->fd >= 0) close(file->fd);
        zip_error_fini(&file->error);
    }
}

void StoredZip::add(const std::string& name, zip_source_t* source) {
    if (!source) throw std::runtime_error("failed to write " + target_ + ": " + zip_error_strerror(zip_get_error(archive_)));
    const zip_int64_t index = zip_file_add(archive_, name.c_str(), source, ZIP_FL_ENC_UTF_8);
    if (index < 0) {
        // libzip takes over the source only when the add succeeds, so a failed one is freed here.
        zip_source_free(source);
        if (zip_error_code_zip(zip_get_error(archive_)) == ZIP_ER_EXISTS) throw std::runtime_error("the archive names " + name + " twice");
        throw std::runtime_error("failed to write " + target_ + ": " + zip_error_strerror(zip_get_error(archive_)));
    }
    if (zip_set_file_compression(archive_, static_cast<zip_uint64_t>(index), ZIP_CM_STORE, 0) != 0)
        throw std::runtime_error("failed to write " + target_ + ": " + zip_error_strerror(zip_get_error(archive_)));
}

void StoredZip::add_bytes(const std::string& name, std::span<const uint8_t> bytes) {
    if (!is_safe_entry_name(name)) throw std::runtime_error("not a safe entry name: " + name);
    // The final 0 tells libzip not to free the buffer, which stays the caller's.
    add(name, zip_source_buffer(archive_, bytes.data(), bytes.size(), 0));
}

void StoredZip::add_entries_of(std::span<const uint8_t> zip, const std::string& shown) {
    ZipError error;
    zip_source_t* source = zip_source_buffer_create(zip.data(), zip.size(), 0, &error.error);
    zip_t* opened = source ? zip_open_from_source(source, ZIP_RDONLY | ZIP_CHECKCONS, &error.error) : nullptr;
    if (!opened) {
        // A successful open takes over the source; after a failed one it is still ours to free.
        if (source) zip_source_free(source);
        throw std::runtime_error(shown + " is not a ZIP archive: " + error.text());
    }
    // Kept open past this call because its entries are read during write(); storing it before the
    // loop also lets the destructor discard it if an entry is refused.
    opened_.push_back(opened);
    const zip_int64_t count = zip_get_num_entries(opened, 0);
    for (zip_int64_t i = 0; i < count; ++i) {
        const char* entry = zip_get_name(opened, static_cast<zip_uint64_t>(i), ZIP_FL_ENC_GUESS);
        if (!entry) throw std::runtime_error(shown + ": " + zip_error_strerror(zip_get_error(opened)));
        const std::string name = entry;
        // Folder entries are skipped before the name check, which would refuse their trailing
        // slash.
        if (name.ends_with('/')) continue;
        if (!is_safe_entry_name(name)) throw std::runtime_error(shown + " holds an entry with an unsafe name: " + name);
        // Start 0 and length -1 take the whole entry.
        add(name, zip_source_zip(archive_, opened, static_cast<zip_uint64_t>(i), 0, 0, -1));
    }
}

void StoredZip::add_file(const std::string& name, const std::string& path, const std::string& shown) {
    if (!is_safe_entry_name(name)) throw std::runtime_error("not a safe entry name: " + name);
    auto file = std::make_unique<Source>();
    file->owner = this;
    file->path = path;
    file->shown = shown;
    zip_error_init(&file->error);
    struct stat info {};
    const int fd = open_regular(path, info);
    if (fd < 0) {
        // Not thrown here, so the remaining files are still tried and write() can list every
        // failure found while adding.
        unreadable_.push_back(shown + ": " + errno_text(errno));
        files_.push_back(std::move(file));
        return;
    }
    // Opened only to learn size and time; closing it now keeps a large archive from holding a
    // descriptor per file.
    close(fd);
    file->size = static_cast<uint64_t>(info.st_size);
    file->mtime = info.st_mtime;
    add(name, zip_source_function(archive_, &Source::callback, file.get()));
    files_.push_back(std::move(file));
}

void StoredZip::write(const std::function<void(size_t)>& on_file) {
    auto could_not_read = [&] {
        return std::runtime_error(std::to_string(unreadable_.size()) + (unreadable_.size() == 1 ? " file" : " files") +
                                  " could not be read: " + listed(unreadable_, kMostNamed));
    };
    // Stops before libzip writes anything when a file already failed while being added.
    if (!unreadable_.empty()) throw could_not_read();
    // libzip removes the target when the archive holds nothing.
    if (zip_get_num_entries(archive_, 0) == 0) throw std::runtime_error("failed to write " + target_ + ": the archive holds no entries");
    on_file_ = on_file;
    // A successful zip_close frees the archive, so archive_ is cleared first to keep the
    // destructor from discarding it again.
    zip_t* archive = std::exchange(archive_, nullptr);
    if (zip_close(archive) == 0) return;
    // A failed zip_close leaves the archive open, and its error text has to be copied before
    // zip_discard frees it.
    const std::string problem = zip_error_strerror(zip_get_error(archive));
    zip_discard(archive);
    // Files that failed during the close are named in preference to libzip's general message.
    if (!unreadable_.empty()) throw could_not_read();
    throw std::runtime_error("failed to write " + target_ + ": " + problem);
}

}  // namespace qm
