// Shortcut files on the machine's drives, for the shell-link object: paths
// between the caller's UTF-16 and the machine's ANSI code page, and whole
// files read and replaced.
#pragma once

#include <string>

#include "win32.h"

namespace vyx::shell32 {

// A UTF-16 path in the ANSI code page; false when it is empty or too long.
bool AnsiPath(LPCOLESTR wide, std::string& out);
// A copy of `path` in task memory, as UTF-16 (the caller frees it).
HRESULT WidePath(const std::string& path, LPOLESTR& out);

struct TargetFacts {
    std::string fullPath;  // empty when the path is not valid on the machine
    bool exists = false;
    DWORD attributes = 0;
    DWORD size = 0;
};
TargetFacts FactsOf(LPCSTR path);

// STG_E_FILENOTFOUND, STG_E_PATHNOTFOUND or E_FAIL when the file cannot be read.
HRESULT ReadLinkFile(const std::string& path, std::string& bytes);
// Replaces the file whole: a reader sees the old file or the new one.
HRESULT WriteLinkFile(const std::string& path, const std::string& bytes);

}  // namespace vyx::shell32
