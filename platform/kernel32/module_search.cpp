/*
 * Implements SearchFile. The name first gets its default extension; a name with a path is then
 * resolved directly. A bare name is instead tried in each folder from SearchFolders in turn, until
 * Resolve reports a regular file.
 */
#include "module_search.h"

#include <cstdlib>
#include <vector>

#include "machine/machine.h"
#include "machine/paths.h"
#include "process_table.h"

namespace vyx::kernel32 {
namespace {

namespace fs = std::filesystem;

std::string WithExtension(std::string_view name, std::string_view defaultExtension) {
    std::string out(name);
    auto separator = out.find_last_of("\\/:");
    // Only the part after the last separator decides, so "C:\V1.0\GAME" still becomes
    // "C:\V1.0\GAME.exe", while "NAME." just loses its dot.
    std::string_view file = std::string_view(out).substr(separator == std::string::npos ? 0 : separator + 1);
    if (!file.empty() && file.back() == '.') {
        out.pop_back();
    } else if (file.find('.') == std::string_view::npos) {
        out += defaultExtension;
    }
    return out;
}

std::string FolderOf(const std::string& windowsPath) {
    auto slash = windowsPath.rfind('\\');
    // "C:\APPS\GAME.EXE" gives "C:\APPS"; a path without a backslash gives "", which SearchFile
    // skips.
    return slash == std::string::npos ? std::string() : windowsPath.substr(0, slash);
}

std::vector<std::string> SearchFolders() {
    std::vector<std::string> folders{FolderOf(CurrentImagePath()), machine::CurrentDirectory(),
                                     machine::Machine::kSystemDirectory,
                                     machine::Machine::kWindowsDirectory};
    if (const char* path = std::getenv("PATH")) {
        std::string_view rest(path);
        while (!rest.empty()) {
            auto semi = rest.find(';');
            std::string_view folder = rest.substr(0, semi);
            // Host PATH lists ("/usr/bin:/bin") are no Windows folders.
            if (!folder.empty() && folder[0] != '/') folders.emplace_back(folder);
            // Splits on ";" only; the entry after the last ";" is kept, and empty entries such as
            // those between ";;" are skipped.
            rest = semi == std::string_view::npos ? std::string_view() : rest.substr(semi + 1);
        }
    }
    return folders;
}

SearchResult Resolve(const std::string& path, FoundFile& out) {
    machine::ResolvedPath resolved;
    switch (machine::ResolvePath(path, resolved)) {
        case machine::PathStatus::Ok: break;
        case machine::PathStatus::BadName:
        case machine::PathStatus::TooLong: return SearchResult::BadName;
        // Any other resolution failure counts as a missing folder.
        default: return SearchResult::PathNotFound;
    }
    std::error_code ec;
    // A folder or any other non-regular entry of that name is reported as not found.
    if (!resolved.exists || !fs::is_regular_file(resolved.host, ec)) return SearchResult::FileNotFound;
    out.windows = resolved.windows;
    out.host = resolved.host;
    return SearchResult::Found;
}

}  // namespace

bool HasPath(std::string_view name) { return name.find_first_of("\\/:") != std::string_view::npos; }

SearchResult SearchFile(std::string_view name, std::string_view defaultExtension, FoundFile& out) {
    if (name.empty()) return SearchResult::BadName;
    std::string file = WithExtension(name, defaultExtension);
    // A path is resolved once and its exact outcome returned; the folder search below reports only
    // FileNotFound, whatever failed in each folder.
    if (HasPath(name)) return Resolve(file, out);
    for (const std::string& folder : SearchFolders()) {
        if (folder.empty()) continue;
        // "C:\" with "A.DLL" gives "C:\A.DLL", and "C:\WIN" gives "C:\WIN\A.DLL".
        std::string candidate = folder.back() == '\\' ? folder + file : folder + "\\" + file;
        if (Resolve(candidate, out) == SearchResult::Found) return SearchResult::Found;
    }
    return SearchResult::FileNotFound;
}

}  // namespace vyx::kernel32
