#pragma once
// Small helpers shared by the host's unit tests.
#include <glib.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <string_view>

namespace qm::test {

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

}  // namespace qm::test
