/*
 * Reads files whole, encodes text as base64 and runs the minisign command, so that tests can work
 * with real keys and signatures; ask have_minisign first, since run_minisign counts a missing
 * program as a failure.
 */
#pragma once
// Small helpers shared by the host's unit tests.
#include <glib.h>
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <string_view>
#include <vector>

namespace qm::test {

// A file that can't be opened gives an empty string, not an error.
inline std::string read_text(const std::filesystem::path& p) {
    std::ifstream in(p, std::ios::binary);
    std::stringstream s;
    s << in.rdbuf();
    return s.str();
}

inline std::string base64(std::string_view text) {
    gchar* e = g_base64_encode(reinterpret_cast<const guchar*>(text.data()), text.size());
    std::string out(e);
    g_free(e);
    return out;
}

inline bool have_minisign() {
    gchar* found = g_find_program_in_path("minisign");
    const bool have = found != nullptr;
    g_free(found);
    return have;
}

// Runs Debian's `minisign` with `args`; a failure fails the calling test.
inline void run_minisign(std::vector<std::string> args) {
    // Inserted before the pointers below are taken, since growing the vector may move its strings.
    args.insert(args.begin(), "minisign");
    std::vector<char*> argv;
    for (auto& a : args) argv.push_back(a.data());
    argv.push_back(nullptr);
    gint status = 0;
    GError* error = nullptr;
    const auto flags = static_cast<GSpawnFlags>(G_SPAWN_SEARCH_PATH | G_SPAWN_STDIN_FROM_DEV_NULL |
                                                G_SPAWN_STDOUT_TO_DEV_NULL | G_SPAWN_STDERR_TO_DEV_NULL);
    ASSERT_TRUE(g_spawn_sync(nullptr, argv.data(), nullptr, flags, nullptr, nullptr, nullptr, nullptr, &status, &error))
        << error->message;
    // ASSERT_TRUE leaves just this function; the caller carries on after a failure.
    ASSERT_TRUE(g_spawn_check_wait_status(status, nullptr)) << "minisign " << args[1] << " failed";
}

}  // namespace qm::test
