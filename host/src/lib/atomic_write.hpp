#pragma once
// Whole-file writes that a crash or a full disk never leave half done.
#include <cstdint>
#include <span>
#include <string>
#include <system_error>

namespace qm {

// Writes `bytes` to a temporary sibling of `path`, flushes it and renames it over `path`, so the
// file holds either its old or its new bytes. Temporaries that earlier writes to the same file
// left behind (a killed process leaves one) are removed first; those of writes still running are
// kept. A link at `path` is replaced, never followed.
std::error_code write_file_atomically(const std::string& path, std::span<const uint8_t> bytes);

// The name every temporary sibling of a file called `name` starts with; six random characters follow.
std::string temporary_prefix(const std::string& name);

}  // namespace qm
