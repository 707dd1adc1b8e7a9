#include <cstring>
#include <string>
#include <system_error>

#include "file_paths.h"
#include "kernel32/entry_guard.h"
#include "machine/machine.h"

namespace fs = std::filesystem;

namespace {

using vyx::kernel32::HostAttributes;
using vyx::kernel32::ResolveArgument;
using vyx::machine::ResolvedPath;

// The platform's rule for returned paths: the length without the terminator
// when it fits, else the size needed with it and nothing written.
DWORD CopyOut(const std::string& text, LPSTR buffer, DWORD size) {
    if (!buffer || size <= text.size()) return static_cast<DWORD>(text.size() + 1);
    std::memcpy(buffer, text.c_str(), text.size() + 1);
    return static_cast<DWORD>(text.size());
}

// The Windows form of a resolved, existing path with every name spelled as it
// is on disk ("c:\windows" -> "C:\WINDOWS" when the folder is so named).
std::string OnDiskSpelling(const ResolvedPath& path) {
    char drive = path.windows[0];
    fs::path root = drive == 'C' ? vyx::machine::Current().DriveC() : fs::path("/");
    std::string out{drive, ':'};
    for (const fs::path& part : path.host.lexically_relative(root))
        if (part != ".") out += "\\" + part.string();
    return out.size() == 2 ? out + "\\" : out;
}

}  // namespace

UINT WINAPI GetWindowsDirectoryA(LPSTR buffer, UINT size) try {
    return CopyOut(vyx::machine::Machine::kWindowsDirectory, buffer, size);
} catch (...) {
    return vyx::kernel32::Failed(0u);
}

UINT WINAPI GetSystemDirectoryA(LPSTR buffer, UINT size) try {
    return CopyOut(vyx::machine::Machine::kSystemDirectory, buffer, size);
} catch (...) {
    return vyx::kernel32::Failed(0u);
}

DWORD WINAPI GetCurrentDirectoryA(DWORD size, LPSTR buffer) try {
    return CopyOut(vyx::machine::CurrentDirectory(), buffer, size);
} catch (...) {
    return vyx::kernel32::Failed(DWORD(0));
}

// The folder must exist; it is kept as spelled on disk, so that a later
// GetCurrentDirectoryA gives the same text whatever case the caller used.
BOOL WINAPI SetCurrentDirectoryA(LPCSTR pathName) try {
    ResolvedPath path;
    if (!ResolveArgument(pathName, path)) return FALSE;
    DWORD attributes = path.exists ? HostAttributes(path.host) : INVALID_FILE_ATTRIBUTES;
    if (attributes == INVALID_FILE_ATTRIBUTES) {
        SetLastError(ERROR_FILE_NOT_FOUND);
        return FALSE;
    }
    if (!(attributes & FILE_ATTRIBUTE_DIRECTORY)) {
        SetLastError(ERROR_DIRECTORY);
        return FALSE;
    }
    vyx::machine::SetCurrentDirectoryPath(OnDiskSpelling(path));
    return TRUE;
} catch (...) {
    return vyx::kernel32::Failed(FALSE);
}

BOOL WINAPI CreateDirectoryA(LPCSTR pathName, LPSECURITY_ATTRIBUTES) try {
    ResolvedPath path;
    if (!ResolveArgument(pathName, path)) return FALSE;
    if (path.exists) {
        SetLastError(ERROR_ALREADY_EXISTS);
        return FALSE;
    }
    std::error_code ec;
    if (!fs::create_directory(path.host, ec)) {
        SetLastError(ec == std::errc::file_exists ? ERROR_ALREADY_EXISTS : ERROR_ACCESS_DENIED);
        return FALSE;
    }
    return TRUE;
} catch (...) {
    return vyx::kernel32::Failed(FALSE);
}
