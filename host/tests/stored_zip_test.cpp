/*
 * Checks StoredZip, which gathers entries from an existing archive, files on disk and bytes in
 * memory, and writes them uncompressed. The add calls refuse bad names at once, while files are
 * first judged in write, which reports the ones it has copied through a callback. A failed write
 * throws, leaving an older target as it was and no temporary beside it. Results are read back
 * through libzip and compared entry by entry.
 */
#include "stored_zip.hpp"

#include "test_text.hpp"

#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>

namespace qm {
namespace {
namespace fs = std::filesystem;

std::vector<uint8_t> bytes_of(std::string_view text) { return {text.begin(), text.end()}; }

// The defaulted comparison covers all fields, so comparing two vectors checks names, contents,
// storage method and order together.
struct Entry {
    std::string name;
    std::string bytes;
    bool stored;
    bool operator==(const Entry&) const = default;
};

// The entries of the archive at `path`, in their order, as a reader unpacks them.
std::vector<Entry> entries_of(const fs::path& path) {
    int code = 0;
    // ZIP_CHECKCONS asks libzip for stricter consistency checks, so an archive whose headers
    // disagree fails to open.
    zip_t* zip = zip_open(path.c_str(), ZIP_RDONLY | ZIP_CHECKCONS, &code);
    EXPECT_NE(zip, nullptr) << "error " << code;
    std::vector<Entry> out;
    // EXPECT_NE lets the code go on after a failure, and ASSERT_NE can't be used in a function
    // that returns a value.
    if (!zip) return out;
    for (zip_int64_t i = 0; i < zip_get_num_entries(zip, 0); ++i) {
        zip_stat_t st;
        zip_stat_index(zip, static_cast<zip_uint64_t>(i), 0, &st);
        std::string bytes(st.size, '\0');
        zip_file_t* file = zip_fopen_index(zip, static_cast<zip_uint64_t>(i), 0);
        EXPECT_EQ(zip_fread(file, bytes.data(), st.size), static_cast<zip_int64_t>(st.size));
        zip_fclose(file);
        out.push_back({st.name, bytes, st.comp_method == ZIP_CM_STORE});
    }
    zip_discard(zip);
    return out;
}

// A small archive with a folder entry, a deflated file and a stored one, as the player build is.
std::vector<uint8_t> container() {
    zip_source_t* source = zip_source_buffer_create(nullptr, 0, 0, nullptr);
    // zip_close lets go of the archive's reference to the source. The extra one taken here keeps
    // the bytes readable afterwards and is given back by zip_source_free at the end.
    zip_source_keep(source);
    zip_t* zip = zip_open_from_source(source, ZIP_TRUNCATE, nullptr);
    // zip_source_buffer doesn't copy, and the data is read only in zip_close, so both strings have
    // to live until then.
    static const std::string page = "<!doctype html><title>Quillmere</title>" + std::string(500, 'x');
    static const std::string env = "export const env = {};";
    zip_dir_add(zip, "_app", 0);
    zip_file_add(zip, "index.html", zip_source_buffer(zip, page.data(), page.size(), 0), 0);
    const zip_int64_t stored = zip_file_add(zip, "_app/env.js", zip_source_buffer(zip, env.data(), env.size(), 0), 0);
    // The page keeps the default compression, so the archive mixes both methods and whoever stores
    // its entries anew has to unpack one of them.
    zip_set_file_compression(zip, static_cast<zip_uint64_t>(stored), ZIP_CM_STORE, 0);
    zip_close(zip);
    zip_source_open(source);
    zip_source_seek(source, 0, SEEK_END);
    std::vector<uint8_t> out(static_cast<size_t>(zip_source_tell(source)));
    zip_source_seek(source, 0, SEEK_SET);
    zip_source_read(source, out.data(), out.size());
    zip_source_close(source);
    zip_source_free(source);
    return out;
}

class StoredZipTest : public ::testing::Test {
protected:
    void SetUp() override {
        dir = fs::temp_directory_path() / ("qm-stored-zip-" + std::to_string(::getpid()));
        fs::create_directories(dir);
    }
    void TearDown() override { fs::remove_all(dir); }
    // Rewrites a file of the same name from scratch. The stream closes at the end of the
    // statement, so the bytes are in the file before the path is returned.
    fs::path file(const std::string& name, std::string_view text) {
        std::ofstream(dir / name, std::ios::binary) << text;
        return dir / name;
    }
    std::vector<std::string> names() const {
        std::vector<std::string> out;
        for (const auto& e : fs::directory_iterator(dir)) out.push_back(e.path().filename().string());
        std::sort(out.begin(), out.end());
        return out;
    }
    fs::path dir;
};

TEST_F(StoredZipTest, EntriesComeInTheirOrderAllStoredWithTheFilesCopiedAndEachFileReported) {
    const auto page = container();
    const auto data = bytes_of("game data");
    const fs::path spaced = file("a b é#?.png", std::string(100000, 'p'));
    const fs::path empty = file("empty.wav", "");
    // An older file at the target, which isn't an archive, has to be replaced and not opened as
    // one.
    file("game.zip", "an older export");
    std::vector<size_t> reported;
    {
        StoredZip zip((dir / "game.zip").string());
        zip.add_entries_of(page, "the container");
        zip.add_file("game-assets/a b é#?.png", spaced.string(), "a b é#?.png");
        zip.add_file("game-assets/empty.wav", empty.string(), "empty.wav");
        zip.add_bytes("game.dat", data);
        zip.write([&](size_t done) { reported.push_back(done); });
    }
    // The container's folder entry for _app is absent from the list: only files are taken over,
    // and the page that was deflated now counts as stored.
    const std::vector<Entry> expected = {{"index.html", "<!doctype html><title>Quillmere</title>" + std::string(500, 'x'), true},
                                         {"_app/env.js", "export const env = {};", true},
                                         {"game-assets/a b é#?.png", std::string(100000, 'p'), true},
                                         {"game-assets/empty.wav", "", true},
                                         {"game.dat", "game data", true}};
    EXPECT_EQ(entries_of(dir / "game.zip"), expected);
    // The callback gets the running number of files added with add_file: two files, so 1 and 2.
    // Entries from the container or from memory don't count.
    EXPECT_EQ(reported, (std::vector<size_t>{1, 2}));
    EXPECT_EQ(names(), (std::vector<std::string>{"a b é#?.png", "empty.wav", "game.zip"})) << "no temporary is left";
}

TEST_F(StoredZipTest, FilesThatCannotBeReadAreAllNamedAndNothingIsWritten) {
    fs::create_directories(dir / "folder.wav");
    // Opening a pipe that has no writer would normally block, so this also shows that write
    // doesn't hang on one.
    ASSERT_EQ(mkfifo((dir / "pipe.ogg").c_str(), 0600), 0);
    file("game.zip", "an older export");
    StoredZip zip((dir / "game.zip").string());
    zip.add_file("game-assets/gone.png", (dir / "gone.png").string(), "gone.png");
    zip.add_file("game-assets/folder.wav", (dir / "folder.wav").string(), "folder.wav");
    zip.add_file("game-assets/pipe.ogg", (dir / "pipe.ogg").string(), "pipe.ogg");
    try {
        zip.write({});
        FAIL() << "the archive was written";
    } catch (const std::runtime_error& e) {
        EXPECT_STREQ(e.what(), "3 files could not be read: gone.png: No such file or directory, folder.wav: Is a directory, "
                               "pipe.ogg: Invalid argument");
    }
    EXPECT_EQ(test::read_text(dir / "game.zip"), "an older export");
}

TEST_F(StoredZipTest, AFileThatVanishesOrChangesWhileTheArchiveIsWrittenFailsItLeavingNoArchive) {
    for (const bool vanish : {true, false}) {
        SCOPED_TRACE(vanish ? "vanished" : "changed");
        const fs::path first = file("first.png", "first");
        const fs::path second = file("second.png", "second");
        StoredZip zip((dir / "game.zip").string());
        zip.add_file("game-assets/first.png", first.string(), "first.png");
        zip.add_file("game-assets/second.png", second.string(), "second.png");
        try {
            // Called after first.png is copied and before second.png is, so the second file
            // changes once writing has begun. The new text is longer than the 6 bytes it had.
            zip.write([&](size_t) {
                if (vanish) fs::remove(second);
                else file("second.png", "second, longer now");
            });
            FAIL() << "the archive was written";
        } catch (const std::runtime_error& e) {
            EXPECT_EQ(std::string(e.what()), vanish ? "1 file could not be read: second.png: No such file or directory"
                                                    : "1 file could not be read: second.png: it changed while the archive was written");
        }
        EXPECT_FALSE(fs::exists(dir / "game.zip"));
        EXPECT_EQ(names().size(), vanish ? 1u : 2u) << "no temporary is left";
        fs::remove(first);
        fs::remove(second);
    }
}

TEST_F(StoredZipTest, UnsafeOrRepeatedNamesAndATargetThatCannotBeWrittenAreRefused) {
    // Refused are empty names, absolute paths, segments that are empty, . or .., backslashes,
    // trailing slashes and line breaks. The name ..a passes, because only a whole segment of two
    // dots leads upwards.
    for (const std::string name : {"", "/etc/passwd", "a/../b", "./a", "a//b", "a\\b", "a/", "new\nline"})
        EXPECT_FALSE(is_safe_entry_name(name)) << name;
    for (const std::string name : {"game.dat", "game-assets/a b é#?.png", "_app/immutable/x.js", "..a"})
        EXPECT_TRUE(is_safe_entry_name(name)) << name;
    const auto data = bytes_of("x");
    StoredZip zip((dir / "game.zip").string());
    EXPECT_THROW(zip.add_bytes("../escape", data), std::runtime_error);
    zip.add_bytes("game.dat", data);
    EXPECT_THROW(zip.add_bytes("game.dat", data), std::runtime_error);
    EXPECT_THROW(zip.add_entries_of(data, "the container"), std::runtime_error);
    EXPECT_THROW(StoredZip((dir / "game.zip").string()).write({}), std::runtime_error) << "an empty archive would remove the target";
    EXPECT_THROW(
        {
            StoredZip elsewhere((dir / "missing" / "game.zip").string());
            elsewhere.add_bytes("game.dat", data);
            elsewhere.write({});
        },
        std::runtime_error);
    // A missing parent directory is an error; it must not be created on the way.
    EXPECT_FALSE(fs::exists(dir / "missing"));
}

}  // namespace
}  // namespace qm
