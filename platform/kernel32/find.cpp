/*
 * Emulates the Windows file search over host folders. FindFirstFileA splits the resolved path into
 * a host folder and a name pattern. It then has List build one platform find record per matching
 * entry, using Describe, and keeps them all in a heap Search whose address becomes the handle.
 * FindNextFileA hands the records out in order through the `next` cursor, and FindClose deletes
 * the Search. The set g_searches, guarded by g_searchMutex, holds every open Search, so a handle
 * missing from it is refused rather than dereferenced.
 */
#include <sys/stat.h>

#include <algorithm>
#include <cstring>
#include <memory>
#include <mutex>
#include <set>
#include <string>
#include <system_error>
#include <vector>

#include "file_paths.h"
#include "kernel32/entry_guard.h"
#include "machine/machine.h"

namespace fs = std::filesystem;

namespace {

using vyx::kernel32::HostAttributes;
using vyx::kernel32::ResolveArgument;

// Records are copied whole into the caller's buffer, so this layout has to match the platform's
// byte for byte.
static_assert(sizeof(WIN32_FIND_DATAA) == 320, "the platform's find record is 320 bytes");

// A search: the matches, listed when it starts, handed out one by one.
struct Search {
    std::vector<WIN32_FIND_DATAA> matches;
    // Index of the record the next FindNextFileA returns; FindFirstFileA hands out record 0 itself
    // and sets this to 1.
    size_t next = 0;
};

std::mutex g_searchMutex;
std::set<Search*> g_searches;  // open search handles

FILETIME ToFileTime(const struct timespec& t) {
    // 100-nanosecond intervals since 1601-01-01.
    constexpr ULONGLONG kEpochDifference = 11644473600ull;
    // Example: the host epoch (tv_sec 0, tv_nsec 0) gives 11644473600 * 10000000 =
    // 116444736000000000 ticks; a tv_nsec of 250 adds 2, and anything below 100 ns is dropped.
    ULONGLONG ticks = (static_cast<ULONGLONG>(t.tv_sec) + kEpochDifference) * 10000000ull +
                      static_cast<ULONGLONG>(t.tv_nsec) / 100;
    // The low 32 bits come first and the high 32 bits second, matching FILETIME's member order.
    return {static_cast<DWORD>(ticks), static_cast<DWORD>(ticks >> 32)};
}

// A host entry as the platform describes it; false when it has no Windows form.
bool Describe(const fs::path& host, const std::string& name, WIN32_FIND_DATAA& data) {
    struct stat st {};
    // A name of MAX_PATH bytes or more would not fit cFileName with its terminator, and a name
    // holding a character Windows forbids could not be named again; an entry whose stat fails,
    // such as a dangling link, is dropped as well.
    if (name.size() >= MAX_PATH || name.find_first_of("\\:*?\"<>|") != std::string::npos ||
        stat(host.c_str(), &st) != 0)
        return false;
    data = WIN32_FIND_DATAA{};
    data.dwFileAttributes = HostAttributes(host);
    // Linux keeps no creation time; the last change of the contents stands in.
    data.ftCreationTime = ToFileTime(st.st_mtim);
    data.ftLastAccessTime = ToFileTime(st.st_atim);
    data.ftLastWriteTime = ToFileTime(st.st_mtim);
    // Folders report size 0 whatever the host says; a file's 64-bit size is split into the two
    // DWORD halves.
    ULONGLONG size = S_ISDIR(st.st_mode) ? 0 : static_cast<ULONGLONG>(st.st_size);
    data.nFileSizeHigh = static_cast<DWORD>(size >> 32);
    data.nFileSizeLow = static_cast<DWORD>(size);
    // Copies the terminator too; the length check above keeps the copy inside cFileName.
    std::memcpy(data.cFileName, name.c_str(), name.size() + 1);
    return true;
}

std::string Lower(std::string s) {
    for (char& c : s)
        if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
    return s;
}

// Every entry of `folder` whose name matches; "." and ".." first outside a
// drive's root, as the platform lists them, the rest by name.
std::vector<WIN32_FIND_DATAA> List(const fs::path& folder, bool driveRoot,
                                   const std::string& pattern) {
    UINT codePage = vyx::machine::Current().Desc().codePage;
    // Pairs sort by the lowercase key first and then by the name itself, so "A.TXT" comes before
    // "b.txt", and "A.TXT" and "a.txt" keep a fixed order.
    std::vector<std::pair<std::string, std::string>> names;  // sort key, name
    std::error_code ec;
    // directory_iterator never yields "." or "..", which is why they are added by hand below; an
    // error while opening or stepping ends the listing with what was gathered, without reporting
    // it.
    for (fs::directory_iterator it(folder, ec), end; !ec && it != end; it.increment(ec)) {
        std::string name = it->path().filename().string();
        if (vyx::machine::MatchesPattern(name, pattern, codePage))
            names.emplace_back(Lower(name), name);
    }
    std::sort(names.begin(), names.end());
    std::vector<WIN32_FIND_DATAA> out;
    // One record is reused for every entry and pushed only when Describe returns true.
    WIN32_FIND_DATAA data;
    // The root of a drive has no "." or ".." entries on the platform, so they are offered only for
    // other folders, and only when the pattern matches them.
    if (!driveRoot) {
        for (const char* dots : {".", ".."})
            if (vyx::machine::MatchesPattern(dots, pattern, codePage) &&
                Describe(folder / dots, dots, data))
                out.push_back(data);
    }
    for (const auto& entry : names)
        if (Describe(folder / entry.second, entry.second, data)) out.push_back(data);
    return out;
}

bool EndsWithSeparator(const char* path) {
    size_t n = std::strlen(path);
    if (n == 0) return false;
    UINT codePage = vyx::machine::Current().Desc().codePage;
    bool trail = false;  // a separator byte may be the trail byte of a double-byte character
    // `trail` tells whether byte i+1 is the second half of a double-byte character: it becomes
    // true only after a lead byte that was not itself a trail. So when path[n-2] is such a lead
    // byte, a final '\' belongs to that character and does not count as a separator.
    for (size_t i = 0; i + 1 < n; ++i)
        trail = !trail && vyx::machine::IsLeadByte(codePage, static_cast<unsigned char>(path[i]));
    return !trail && (path[n - 1] == '\\' || path[n - 1] == '/');
}

Search* Find(HANDLE handle) {
    // The handle is only cast, never read, until the set confirms it is an open search; callers
    // hold g_searchMutex.
    auto* search = static_cast<Search*>(handle);
    return g_searches.count(search) ? search : nullptr;
}

}  // namespace

HANDLE WINAPI FindFirstFileA(LPCSTR fileName, LPWIN32_FIND_DATAA findData) try {
    vyx::machine::ResolvedPath path;
    if (!ResolveArgument(fileName, path, true)) return INVALID_HANDLE_VALUE;
    // A folder's own name with a separator, or a drive, names no entry to find.
    if (EndsWithSeparator(fileName) || path.windows.size() == 3) {
        SetLastError(ERROR_FILE_NOT_FOUND);
        return INVALID_HANDLE_VALUE;
    }
    std::string pattern = path.host.filename().string();
    fs::path folder = path.host.parent_path();
    // With no backslash after the drive's own, the folder is the drive root: "C:\*.TXT" is,
    // "C:\GAMES\*.TXT" is not.
    bool driveRoot = path.windows.find('\\', 3) == std::string::npos;
    auto search = std::make_unique<Search>();
    search->matches = List(folder, driveRoot, pattern);
    // An empty listing returns no handle, so every open search holds at least one record.
    if (search->matches.empty()) {
        SetLastError(ERROR_FILE_NOT_FOUND);
        return INVALID_HANDLE_VALUE;
    }
    *findData = search->matches[0];
    search->next = 1;
    // Only the registration needs the lock, since the Search stays private until its address is in
    // the set; the unique_ptr frees it if listing or inserting throws.
    std::lock_guard<std::mutex> guard(g_searchMutex);
    return *g_searches.insert(search.release()).first;
} catch (...) {
    return vyx::kernel32::Failed(INVALID_HANDLE_VALUE);
}

BOOL WINAPI FindNextFileA(HANDLE findFile, LPWIN32_FIND_DATAA findData) try {
    std::lock_guard<std::mutex> guard(g_searchMutex);
    Search* search = Find(findFile);
    if (!search) {
        SetLastError(ERROR_INVALID_HANDLE);
        return FALSE;
    }
    if (search->next >= search->matches.size()) {
        SetLastError(ERROR_NO_MORE_FILES);
        return FALSE;
    }
    *findData = search->matches[search->next++];
    return TRUE;
} catch (...) {
    return vyx::kernel32::Failed(FALSE);
}

BOOL WINAPI FindClose(HANDLE findFile) try {
    std::lock_guard<std::mutex> guard(g_searchMutex);
    Search* search = Find(findFile);
    if (!search) {
        SetLastError(ERROR_INVALID_HANDLE);
        return FALSE;
    }
    // Taken out of the set under the lock before deletion, so a concurrent FindNextFileA either
    // finishes first or finds the handle unknown.
    g_searches.erase(search);
    delete search;
    return TRUE;
} catch (...) {
    return vyx::kernel32::Failed(FALSE);
}
