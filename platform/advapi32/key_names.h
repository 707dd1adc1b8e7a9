// Names of keys and values: the registry compares them without regard to case
// but keeps the case a name was created with, so every name is stored twice,
// as given and folded.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "win32.h"

namespace vyx::advapi32 {

using KeyId = int64_t;

// A key as an open handle holds it: its row and its full folded path
// ("HKEY_LOCAL_MACHINE\SOFTWARE\VYX"), so that opening a sub-key is one lookup.
struct KeyRef {
    KeyId id = 0;
    std::string path;
};

// The roots that have rows of their own; HKEY_CLASSES_ROOT is a path below
// HKEY_LOCAL_MACHINE.
inline constexpr KeyId kLocalMachineId = 1;
inline constexpr KeyId kCurrentUserId = 2;
inline constexpr const char* kLocalMachineName = "HKEY_LOCAL_MACHINE";
inline constexpr const char* kCurrentUserName = "HKEY_CURRENT_USER";
inline constexpr const char* kClassesRootName = "HKEY_CLASSES_ROOT";
inline constexpr const char* kClassesPath = "SOFTWARE\\Classes";

// ASCII letters fold to upper case; in double-byte code pages a trail byte is
// left alone.
std::string FoldName(std::string_view name, UINT codePage);

// Splits a sub-key into its names, ignoring one trailing backslash; an empty
// or null sub-key names the key itself (no names). False when a name is empty
// ("A\\B", "\A"). A double-byte trail byte is never a separator.
bool SplitSubKey(const char* subKey, UINT codePage, std::vector<std::string_view>& names);

// The platform's limits: a key name up to 255 characters, keys nested up to
// 512 deep below their root.
inline constexpr size_t kMaxKeyNameLength = 255;
inline constexpr size_t kMaxKeyDepth = 512;

// How many names a full path ("HKEY_LOCAL_MACHINE\SOFTWARE\VYX") has below its root.
size_t KeyDepth(std::string_view path, UINT codePage);

// What keeps keys `names` from being made below a key `baseDepth` deep, or
// null when nothing does.
const char* KeyNamesProblem(size_t baseDepth, const std::vector<std::string_view>& names);

// True when `text` ends in a lead byte without its trail byte.
bool EndsInLeadByte(std::string_view text, UINT codePage);

// Full folded path of `names` below `base`.
std::string ChildPath(const std::string& base, const std::vector<std::string_view>& names,
                      UINT codePage);

}  // namespace vyx::advapi32
