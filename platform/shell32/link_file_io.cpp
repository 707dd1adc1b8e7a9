/*
 * Connects the shell-link object to the machine's filesystem. Paths come in as UTF-16 and are
 * converted to the ANSI code page, or go back out in task memory. machine::ResolvePath maps each
 * Windows path to a host path before a file is read, written or measured. Writes go to a temporary
 * file that is then renamed over the target.
 */
#include "link_file_io.h"

#include <fstream>

#include "kernel32/file_paths.h"
#include "machine/machine.h"
#include "machine/paths.h"
#include "win32.h"

namespace vyx::shell32 {
namespace {

// Written beside the file and renamed over it, so that a reader sees the old
// shortcut or the whole new one.
bool ReplaceWhole(const std::filesystem::path& host, const std::string& bytes) {
    std::filesystem::path temp = host;
    // The process id in the temporary name keeps two processes saving the same shortcut from
    // writing into one temporary file.
    temp += ".new" + std::to_string(GetCurrentProcessId());
    {
        std::ofstream out(temp, std::ios::binary | std::ios::trunc);
        out.write(bytes.data(), std::streamsize(bytes.size()));
        // The rename happens only after every byte reached the stream. On any failure the
        // temporary file is removed and the original stays untouched.
        if (out.flush()) {
            out.close();
            std::error_code ec;
            std::filesystem::rename(temp, host, ec);
            if (!ec) return true;
        }
    }
    std::error_code ignored;
    std::filesystem::remove(temp, ignored);
    return false;
}

// A missing parent directory maps to STG_E_PATHNOTFOUND; every other resolve failure counts as a
// bad name.
HRESULT PathError(machine::PathStatus status) {
    return status == machine::PathStatus::ParentMissing ? STG_E_PATHNOTFOUND : STG_E_INVALIDNAME;
}

}  // namespace

bool AnsiPath(LPCOLESTR wide, std::string& out) {
    if (!wide || !wide[0]) return false;
    char path[MAX_PATH];
    // A result longer than the MAX_PATH buffer makes the conversion return 0, which the check
    // below turns into false.
    int n = WideCharToMultiByte(CP_ACP, 0, wide, -1, path, sizeof path, nullptr, nullptr);
    if (n <= 1) return false;
    out = path;
    return true;
}

HRESULT WidePath(const std::string& path, LPOLESTR& out) {
    // The measured length includes the terminator, so the copy below is zero-terminated.
    int n = MultiByteToWideChar(CP_ACP, 0, path.c_str(), -1, nullptr, 0);
    if (n <= 0) return E_FAIL;
    auto* text = static_cast<LPOLESTR>(CoTaskMemAlloc(SIZE_T(n) * sizeof(OLECHAR)));
    if (!text) return E_OUTOFMEMORY;
    MultiByteToWideChar(CP_ACP, 0, path.c_str(), -1, text, n);
    out = text;
    return S_OK;
}

TargetFacts FactsOf(LPCSTR path) {
    TargetFacts facts;
    machine::ResolvedPath resolved;
    // A path the machine cannot resolve still gets a full Windows form when one can be made;
    // exists, attributes and size stay zero.
    if (machine::ResolvePath(path, resolved) != machine::PathStatus::Ok) {
        facts.fullPath = machine::FullWindowsPath(path);
        return facts;
    }
    facts.fullPath = resolved.windows;
    facts.exists = resolved.exists;
    if (facts.exists) {
        facts.attributes = kernel32::HostAttributes(resolved.host);
        std::error_code ec;
        auto size = std::filesystem::file_size(resolved.host, ec);
        // Sizes are cut to 32 bits for the header field, and an unreadable size counts as 0.
        facts.size = ec ? 0 : DWORD(size);
    }
    return facts;
}

HRESULT ReadLinkFile(const std::string& path, std::string& bytes) {
    machine::ResolvedPath resolved;
    machine::PathStatus status = machine::ResolvePath(path, resolved);
    if (status != machine::PathStatus::Ok) return PathError(status);
    if (!resolved.exists) return STG_E_FILENOTFOUND;
    return machine::ReadWholeFile(resolved.host, bytes) ? S_OK : E_FAIL;
}

HRESULT WriteLinkFile(const std::string& path, const std::string& bytes) {
    machine::ResolvedPath resolved;
    machine::PathStatus status = machine::ResolvePath(path, resolved);
    if (status != machine::PathStatus::Ok) return PathError(status);
    std::error_code ec;
    // A directory cannot be replaced by a file, so it is refused before anything is written.
    if (resolved.exists && std::filesystem::is_directory(resolved.host, ec)) return STG_E_ACCESSDENIED;
    return ReplaceWhole(resolved.host, bytes) ? S_OK : STG_E_WRITEFAULT;
}

}  // namespace vyx::shell32
