// The per-process cache of parsed profile files. A file that has not changed
// since it was last parsed is not read again; any change, by this process or
// another, is seen at the next access because the file's identity differs.
#pragma once

#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

#include "win32/types.h"

namespace vyx::kernel32::profile {

// Reads one key into `value` (left empty when the key or section is missing).
// Returns 0 or the last-error code; ERROR_FILE_NOT_FOUND for a missing file.
DWORD ReadProfileKey(const std::filesystem::path& host, std::string_view section,
                     std::string_view key, std::optional<std::string>& value);

// Sets one key, creating the file and the section when missing, and replaces
// the file atomically. The caller holds the file's WriterLock.
DWORD WriteProfileKey(const std::filesystem::path& host, std::string_view section,
                      std::string_view key, std::string_view value);

}  // namespace vyx::kernel32::profile
