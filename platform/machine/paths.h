// Windows paths on the emulated machine. Drive C: is <root>/drive_c and Z: is
// the host's "/". Every component is looked up without regard to case: an
// existing file is found whatever the case, a new one keeps the case given.
// "\" and "/" both separate; ".." at a drive's root stays at the root, so no
// path leaves its drive. In double-byte code pages a trail byte is never a
// separator and never case-folded.
#pragma once

#include <filesystem>
#include <string>
#include <string_view>

#include "win32/types.h"

namespace vyx::machine {

namespace fs = std::filesystem;

enum class PathStatus {
    Ok,             // the parent folder exists; `exists` tells about the last component
    BadName,        // a character the platform does not allow, or an empty path
    TooLong,        // the full path does not fit in MAX_PATH
    NoDrive,        // a drive the machine does not have, or a network path
    ParentMissing,  // a folder on the way does not exist
};

struct ResolvedPath {
    std::string windows;  // full path in Windows form, "C:\WINDOWS\win.ini"
    fs::path host;        // where it lives on the host, in the case found on disk
    bool exists = false;
};

// Resolves a Windows path against the process's current directory. With
// `wildcardsInLast`, "*" and "?" are allowed in the last component (search
// patterns); the last component is then not looked up.
PathStatus ResolvePath(std::string_view path, ResolvedPath& out, bool wildcardsInLast = false);

// Full Windows form of a path without touching the disk; empty when it is bad.
std::string FullWindowsPath(std::string_view path);

// The Windows form of a host path: below the machine's drive C: as C:, else Z:.
std::string WindowsPathForHost(const fs::path& host);

// The process-wide current directory, in Windows form ("C:\WINDOWS").
std::string CurrentDirectory();
void SetCurrentDirectoryPath(const std::string& windowsPath);

// Splitting and comparing names in the machine's ANSI code page.
bool IsLeadByte(UINT codePage, unsigned char byte);
bool EqualNamesNoCase(std::string_view a, std::string_view b, UINT codePage);
// Matches a file name against a pattern with "*" and "?", ignoring case as
// FindFirstFileA does ("*.*" matches every name, "*" too).
bool MatchesPattern(std::string_view name, std::string_view pattern, UINT codePage);

}  // namespace vyx::machine
