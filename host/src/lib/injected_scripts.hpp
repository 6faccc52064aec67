#pragma once
#include <string_view>

namespace qm {
// Marks the page as running inside the host; the command bridge attaches itself to this object.
std::string_view host_presence_script();
// Opens "_blank" links to web, mail and phone addresses through the shell service.
std::string_view shell_link_script();
// Sends control/shift-clicks and "_blank" links to the opener service.
std::string_view opener_link_script();
}
