// Shared by the file, folder and search functions: path arguments resolved on
// the machine with the platform's last errors, and host files seen as
// Windows attributes.
#pragma once

#include <filesystem>

#include "machine/paths.h"
#include "win32.h"

namespace vyx::kernel32 {

// The last error the platform gives for a path that did not resolve.
DWORD PathStatusError(machine::PathStatus status);

// Resolves a path argument; on failure sets the last error and returns false.
// A path that resolves but does not exist is not a failure here.
bool ResolveArgument(LPCSTR path, machine::ResolvedPath& out, bool wildcardsInLast = false);

// Attributes of a host file or folder, or INVALID_FILE_ATTRIBUTES when it is gone.
// Linux has no archive bit: the owner's execute bit stands for it, as DOS file
// servers on Unix map it, so a file without it reports FILE_ATTRIBUTE_NORMAL.
DWORD HostAttributes(const std::filesystem::path& host);

}  // namespace vyx::kernel32
