#pragma once
#include <string_view>

namespace qm {
// A failure before the event loop: one line on standard error, exit status 101.
[[noreturn]] void fatal(std::string_view message);
}
