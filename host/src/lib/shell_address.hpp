#pragma once
#include <string>

namespace qm {
// Addresses the shell service may hand to the desktop: web, mail and phone links only.
bool is_shell_openable(const std::string& address);
}
