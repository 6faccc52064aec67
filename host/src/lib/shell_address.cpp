/*
 * Matches an address against fixed scheme prefixes; two characters must follow, so "tel:5" fails
 * and "tel:55" passes.
 */
#include "shell_address.hpp"

#include <regex>

namespace qm {

bool is_shell_openable(const std::string& address) {
    static const std::regex pattern(R"(^((mailto:\w+)|(tel:\w+)|(https?://\w+)).+)");
    return std::regex_search(address, pattern);
}

}  // namespace qm
