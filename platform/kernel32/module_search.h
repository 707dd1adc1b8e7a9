// Finding a program or module file by name, as the loader does.
#pragma once

#include <filesystem>
#include <string>
#include <string_view>

namespace vyx::kernel32 {

struct FoundFile {
    std::string windows;          // full Windows path, as it was asked for
    std::filesystem::path host;   // the host file, symbolic links not followed
};

enum class SearchResult { Found, FileNotFound, PathNotFound, BadName };

// A name with a drive or folder is that file (relative names against the
// current directory). A bare name is looked for, in order, in the folder of
// this process's executable, the current directory, the system directory, the
// Windows directory and the folders of PATH (Windows paths separated by ";").
// This is the 9x order; later Windows put the current directory after the
// system folders. `defaultExtension` (".dll", ".exe") is appended when the
// file name has none; a name ending in "." asks for no extension.
SearchResult SearchFile(std::string_view name, std::string_view defaultExtension, FoundFile& out);

// Whether a name holds a drive or a folder.
bool HasPath(std::string_view name);

}  // namespace vyx::kernel32
