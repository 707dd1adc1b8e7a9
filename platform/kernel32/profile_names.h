// What the profile functions share about names: where a file name leads, which
// section and key names a file can hold, and writing under the file's lock.
#pragma once

#include <filesystem>
#include <functional>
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

// Runs `write` on the file's host path while holding the file's writer lock;
// 0 or the last-error code.
DWORD WriteUnderLock(LPCSTR fileName, const std::function<DWORD(const std::filesystem::path&)>& write);

}  // namespace vyx::kernel32::profile
