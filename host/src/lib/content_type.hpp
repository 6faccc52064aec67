#pragma once
#include <string_view>

namespace qm {
// MIME type by file extension; module scripts need "text/javascript" to run.
std::string_view content_type_for(std::string_view path);
}
