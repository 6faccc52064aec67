/*
 * Finds asset-pack paths among the arguments and queues them for a later taker. args_as_text has
 * to run first, because the trimming decodes UTF-8 without checking it. One mutex covers both ends
 * of the queue.
 */
#include "pack_paths.hpp"

#include <glib.h>

#include <utility>

namespace qm {

bool is_qmpack_path(std::string_view text) {
    constexpr std::string_view kSuffix = ".qmpack";
    // Keeps the subtraction below from wrapping on text shorter than the suffix.
    if (text.size() < kSuffix.size()) return false;
    const std::string_view tail = text.substr(text.size() - kSuffix.size());
    for (size_t i = 0; i < kSuffix.size(); ++i)
        if (g_ascii_tolower(tail[i]) != kSuffix[i]) return false;
    return true;
}

namespace {

std::string trim_unicode_space(std::string_view text) {
    const char* begin = text.data();
    const char* end = text.data() + text.size();
    while (begin < end && g_unichar_isspace(g_utf8_get_char(begin))) begin = g_utf8_next_char(begin);
    while (end > begin) {
        // Steps back by whole characters, since a space such as U+3000 takes three bytes.
        const char* prev = g_utf8_find_prev_char(begin, end);
        if (!prev || !g_unichar_isspace(g_utf8_get_char(prev))) break;
        end = prev;
    }
    return std::string(begin, end);
}

}  // namespace

std::vector<std::string> pack_paths_from_args(const std::vector<std::string>& args) {
    std::vector<std::string> out;
    for (size_t i = 1; i < args.size(); ++i) {
        std::string trimmed = trim_unicode_space(args[i]);
        if (is_qmpack_path(trimmed)) out.push_back(std::move(trimmed));
    }
    return out;
}

std::vector<std::string> args_as_text(int argc, char** argv) {
    std::vector<std::string> out;
    for (int i = 0; i < argc; ++i) {
        g_autofree gchar* valid = g_utf8_make_valid(argv[i], -1);
        out.emplace_back(valid);
    }
    return out;
}

void PendingQmpackPaths::append(const std::vector<std::string>& paths) {
    std::lock_guard lock(mutex_);
    paths_.insert(paths_.end(), paths.begin(), paths.end());
}

std::vector<std::string> PendingQmpackPaths::take() {
    std::lock_guard lock(mutex_);
    // Emptied under the same lock, so a path appended meanwhile lands in this result or the next,
    // not in both.
    return std::exchange(paths_, {});
}

}  // namespace qm
