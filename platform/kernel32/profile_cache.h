// The per-process cache of parsed profile files. A file that has not changed
// since it was last parsed is not read again; any change, by this process or
// another, is seen at the next access because the file's identity differs.
#pragma once

#include <filesystem>
#include <functional>
#include <optional>
#include <string>
#include <string_view>

#include "win32/types.h"

namespace vyx::kernel32::profile {

class ProfileText;

// Calls `read` with the file's parsed text, current with the file on disk.
// Returns 0 or the last-error code; ERROR_FILE_NOT_FOUND for a missing file.
DWORD ReadProfileText(const std::filesystem::path& host,
                      const std::function<void(const ProfileText&)>& read);

// Changes the text with `edit` (an empty text when the file is missing) and
// replaces the file atomically. The caller holds the file's WriterLock.
DWORD EditProfileText(const std::filesystem::path& host,
                      const std::function<void(ProfileText&)>& edit);

// Reads one key into `value` (left empty when the key or section is missing).
// Returns 0 or the last-error code; ERROR_FILE_NOT_FOUND for a missing file.
DWORD ReadProfileKey(const std::filesystem::path& host, std::string_view section,
                     std::string_view key, std::optional<std::string>& value);

// Sets one key, creating the file and the section when missing, and replaces
// the file atomically. The caller holds the file's WriterLock.
DWORD WriteProfileKey(const std::filesystem::path& host, std::string_view section,
                      std::string_view key, std::string_view value);

}  // namespace vyx::kernel32::profile
