// The binary shortcut file (.lnk) as the shell writes and reads it: a 76-byte
// header, the target as a local path in a link-information block, then the
// counted strings the link carries, then an empty list of extra blocks.
//
// Files are written as the 9x shell writes them: texts in the ANSI code page,
// no item-identifier list. Reading also takes UTF-16 texts and skips an
// item-identifier list and extra blocks, so shortcuts made elsewhere load.
#pragma once

#include <cstdint>
#include <string>

#include "win32/types.h"

namespace vyx::shell32 {

struct LinkData {
    std::string path;         // the target, a full Windows path
    std::string description;  // shown as the shortcut's comment
    std::string relativePath;
    std::string workingDirectory;
    std::string arguments;
    std::string iconLocation;
    int iconIndex = 0;
    int showCommand = 1;  // SW_SHOWNORMAL
    WORD hotkey = 0;
    // What the target was when the link was made, kept in the header.
    DWORD fileAttributes = 0;
    DWORD fileSize = 0;
};

// `codePage` decodes UTF-16 texts when a file carries them.
std::string EncodeLinkFile(const LinkData& link);
// False, leaving `out` unchanged, when the bytes are no shortcut or are cut short.
bool DecodeLinkFile(const std::string& bytes, UINT codePage, LinkData& out);

}  // namespace vyx::shell32
