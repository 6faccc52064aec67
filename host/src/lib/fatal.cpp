/*
 * Prints the message on one line, with newlines turned into spaces, then ends the process without
 * running destructors or exit handlers.
 */
#include "fatal.hpp"

#include <cstdio>
#include <cstdlib>
#include <string>

namespace qm {
void fatal(std::string_view message) {
    std::string line = "quillmere: " + std::string(message);
    for (char& c : line)
        if (c == '\n') c = ' ';
    std::fprintf(stderr, "%s\n", line.c_str());
    std::fflush(stderr);
    std::_Exit(101);
}
}  // namespace qm
