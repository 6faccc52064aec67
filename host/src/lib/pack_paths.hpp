#pragma once
// Asset-pack paths on the command line and the queue that holds them until the page asks.
#include <mutex>
#include <string>
#include <string_view>
#include <vector>

namespace qm {

// True when the text, ASCII letters lower-cased, ends with ".qmpack".
bool is_qmpack_path(std::string_view text);

// Every argument after the program path that, trimmed of Unicode white space, is a pack path.
std::vector<std::string> pack_paths_from_args(const std::vector<std::string>& args);

// Argument texts as the host reads them: invalid UTF-8 keeps its lossy form.
std::vector<std::string> args_as_text(int argc, char** argv);

class PendingQmpackPaths {
public:
    void append(const std::vector<std::string>& paths);
    // Takes the whole queue, leaving it empty.
    std::vector<std::string> take();

private:
    std::mutex mutex_;
    std::vector<std::string> paths_;
};

}  // namespace qm
