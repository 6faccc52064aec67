#pragma once
#include <string_view>

namespace qm {
// Opens "_blank" links to web, mail and phone addresses through the shell service.
std::string_view shell_link_script();
// Sends control/shift-clicks and "_blank" links to the opener service.
std::string_view opener_link_script();
}
