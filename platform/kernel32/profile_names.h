// What the profile functions share about names: where a file name leads, which
// section and key names a file can hold, and the key of its control block.
#pragma once

#include <filesystem>
#include <string>
#include <string_view>

#include "machine/paths.h"
#include "win32/types.h"

namespace vyx::kernel32::profile {

// A name without a folder lives in the Windows directory, as on the platform.
std::string FullProfileName(std::string_view file);
// 0 or the last-error code of a name that leads nowhere.
DWORD ResolveProfile(LPCSTR file, machine::ResolvedPath& out);

bool HasLineBreak(std::string_view s);
// Names the file cannot hold would read back as something else, or, with a
// line break, add lines and sections of their own: the platform would write
// them and damage the file; here they are refused.
bool IsWritableSection(std::string_view s);
bool IsWritableKey(std::string_view k);

// What names one file for its control block in every process: its full
// Windows path, whose case does not matter.
std::string FileKey(std::string_view windowsPath);

}  // namespace vyx::kernel32::profile
