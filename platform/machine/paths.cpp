/*
 * Maps Windows paths of the emulated machine to host paths and back, and keeps the current
 * directory of the process. ResolvePath sends a path through Canonicalize, which makes it absolute
 * against CurrentDirectory and folds "." and "..". It then checks each component's characters and
 * the MAX_PATH limit, and walks the host folders with FindEntry so that existing names match
 * whatever their case. Splitting and comparing go through Characters, which keeps a lead byte with
 * its trail byte. The current directory is a string under g_cwdMutex, filled on demand and cleared
 * when the machine changes.
 */
#include "paths.h"

#include <unistd.h>

#include <algorithm>
#include <cctype>
#include <mutex>
#include <vector>

#include "machine.h"

namespace vyx::machine {
namespace {

// CurrentDirectory, SetCurrentDirectoryPath and the machine-change callback all use g_cwd under
// this mutex.
std::mutex g_cwdMutex;
std::string g_cwd;  // empty until first asked

// Read from the current machine at each use, so it follows Attach.
UINT CodePage() { return Current().Desc().codePage; }

bool IsSeparator(char c) { return c == '\\' || c == '/'; }

// Splits into characters of one or two bytes.
std::vector<std::string_view> Characters(std::string_view s, UINT codePage) {
    std::vector<std::string_view> out;
    for (size_t i = 0; i < s.size();) {
        // A lead byte takes the byte after it unless it is the string's last byte, which then
        // stands alone. In code page 932, 0x83 0x5C is one character, so its 0x5C trail byte is
        // never taken for a backslash.
        size_t n = IsLeadByte(codePage, static_cast<unsigned char>(s[i])) && i + 1 < s.size() ? 2 : 1;
        out.push_back(s.substr(i, n));
        i += n;
    }
    return out;
}

// Single bytes compare after std::tolower, and two-byte characters compare exactly. A one-byte
// character never matches a two-byte one.
bool SameCharacter(std::string_view a, std::string_view b) {
    if (a.size() != b.size()) return false;
    if (a.size() == 2) return a == b;  // double-byte characters compare exactly
    return std::tolower(static_cast<unsigned char>(a[0])) ==
           std::tolower(static_cast<unsigned char>(b[0]));
}

// Splits a path into components, honouring double-byte characters.
std::vector<std::string> SplitComponents(std::string_view path, UINT codePage) {
    std::vector<std::string> parts;
    std::string current;
    for (std::string_view ch : Characters(path, codePage)) {
        if (ch.size() == 1 && IsSeparator(ch[0])) {
            if (!current.empty()) parts.push_back(std::move(current));
            current.clear();
        } else {
            current += ch;
        }
    }
    if (!current.empty()) parts.push_back(std::move(current));
    return parts;
}

// Only single-byte characters are checked. Bytes below 32 and < > : " | are always refused, and *
// and ? are refused unless allowWildcards is set. Slashes never get here, because SplitComponents
// removed them.
bool HasBadCharacter(std::string_view name, bool allowWildcards, UINT codePage) {
    for (std::string_view ch : Characters(name, codePage)) {
        if (ch.size() == 2) continue;
        unsigned char c = static_cast<unsigned char>(ch[0]);
        if (c < 32 || c == '<' || c == '>' || c == ':' || c == '"' || c == '|') return true;
        if (!allowWildcards && (c == '*' || c == '?')) return true;
    }
    return false;
}

// A non-empty VYX_CURRENT_DIRECTORY is taken as given. Otherwise the host working directory is
// converted by WindowsPathForHost, which gives a Z: path outside drive C:. If getcwd fails,
// C:\WINDOWS is used.
std::string InitialDirectory() {
    if (const char* inherited = std::getenv("VYX_CURRENT_DIRECTORY"); inherited && *inherited)
        return inherited;
    char buffer[4096];
    if (getcwd(buffer, sizeof buffer)) return WindowsPathForHost(buffer);
    return Machine::kWindowsDirectory;
}

// An absolute path held as a drive letter and components, with no "." or ".." left.
struct Canonical {
    char drive = 'C';
    std::vector<std::string> parts;
};

// Starts from the current directory's drive. A prefix naming another drive starts the rest at that
// drive's root, since only one current directory is kept; "C:x" on the current drive stays
// relative. A leading separator also roots the path, and ".." at the root is dropped. With current
// directory C:\WINDOWS, "..\TEMP\.\a" gives C:\TEMP\a and "D:x" gives NoDrive.
PathStatus Canonicalize(std::string_view path, Canonical& out, UINT codePage) {
    if (path.empty()) return PathStatus::BadName;
    std::string_view rest = path;
    // Two leading separators mean a network path, and the machine has no drive for those.
    if (path.size() >= 2 && IsSeparator(path[0]) && IsSeparator(path[1])) return PathStatus::NoDrive;
    bool rooted = false;
    Canonical base;
    std::string cwd = CurrentDirectory();
    // Relies on the current directory starting with a drive letter and a colon; substr(2) below
    // skips those two characters.
    base.drive = static_cast<char>(std::toupper(static_cast<unsigned char>(cwd[0])));
    if (path.size() >= 2 && path[1] == ':' && std::isalpha(static_cast<unsigned char>(path[0]))) {
        char drive = static_cast<char>(std::toupper(static_cast<unsigned char>(path[0])));
        rest = path.substr(2);
        rooted = drive != base.drive;  // another drive's relative path starts at its root
        base.drive = drive;
    }
    if (!rest.empty() && IsSeparator(rest[0])) rooted = true;
    if (!rooted) base.parts = SplitComponents(std::string_view(cwd).substr(2), codePage);
    for (std::string& part : SplitComponents(rest, codePage)) {
        if (part == ".") continue;
        if (part == "..") {
            if (!base.parts.empty()) base.parts.pop_back();
            continue;
        }
        base.parts.push_back(std::move(part));
    }
    // Checked after folding, so only C: and Z: paths come out.
    if (base.drive != 'C' && base.drive != 'Z') return PathStatus::NoDrive;
    out = std::move(base);
    return PathStatus::Ok;
}

std::string JoinWindows(const Canonical& c) {
    std::string out{c.drive, ':'};
    for (const std::string& part : c.parts) out += "\\" + part;
    if (c.parts.empty()) out += "\\";
    return out;
}

// Finds `name` in `folder` whatever its case; empty when there is none.
std::string FindEntry(const fs::path& folder, const std::string& name, UINT codePage) {
    // Tries the exact name first, which avoids listing the folder. Otherwise the first listed
    // entry that matches without regard to case wins. A folder that cannot be listed gives empty.
    std::error_code ec;
    if (fs::exists(folder / name, ec)) return name;
    for (fs::directory_iterator it(folder, ec), end; !ec && it != end; it.increment(ec)) {
        std::string entry = it->path().filename().string();
        if (EqualNamesNoCase(entry, name, codePage)) return entry;
    }
    return {};
}

}  // namespace

// Lead-byte ranges for code pages 932, 936, 949 and 950; every other code page counts as
// single-byte.
bool IsLeadByte(UINT codePage, unsigned char byte) {
    switch (codePage) {
        case 932: return (byte >= 0x81 && byte <= 0x9F) || (byte >= 0xE0 && byte <= 0xFC);
        case 936:
        case 949:
        case 950: return byte >= 0x81 && byte <= 0xFE;
        default: return false;
    }
}

// Equal when both names split into the same number of characters and each pair matches under
// SameCharacter.
bool EqualNamesNoCase(std::string_view a, std::string_view b, UINT codePage) {
    auto ca = Characters(a, codePage), cb = Characters(b, codePage);
    return ca.size() == cb.size() && std::equal(ca.begin(), ca.end(), cb.begin(), SameCharacter);
}

bool MatchesPattern(std::string_view name, std::string_view pattern, UINT codePage) {
    // "X.*" also matches "X" without an extension, as on the platform; "*.*" matches all.
    if (pattern.size() >= 2 && pattern.substr(pattern.size() - 2) == ".*" &&
        name.find('.') == std::string_view::npos &&
        MatchesPattern(name, pattern.substr(0, pattern.size() - 2), codePage))
        return true;
    auto n = Characters(name, codePage), p = Characters(pattern, codePage);
    // A * first matches nothing. On a later mismatch, the last * takes one more name character and
    // matching resumes just after that *. Example: "readme.txt" against "*.t?t" grows the star
    // until the name reaches ".", and then ".", "t", "?" and "t" match in turn.
    size_t ni = 0, pi = 0, starP = std::string_view::npos, starN = 0;
    while (ni < n.size()) {
        if (pi < p.size() && p[pi] == "*") {
            starP = pi++, starN = ni;
        } else if (pi < p.size() && (p[pi] == "?" || SameCharacter(p[pi], n[ni]))) {
            ++pi, ++ni;
        } else if (starP != std::string_view::npos) {
            pi = starP + 1, ni = ++starN;
        } else {
            return false;
        }
    }
    while (pi < p.size() && p[pi] == "*") ++pi;
    // Once the name is used up, the pattern matches only if nothing but stars was left, and the
    // loop above skipped those.
    return pi == p.size();
}

// Checks names and length before touching the disk, then walks down from the drive's host folder.
// A missing middle folder, or a middle component that is a file, gives ParentMissing with host set
// where the walk stopped. A missing last component keeps the case given and gives Ok with exists
// false when its parent is a folder.
PathStatus ResolvePath(std::string_view path, ResolvedPath& out, bool wildcardsInLast) {
    UINT codePage = CodePage();
    Canonical c;
    if (PathStatus status = Canonicalize(path, c, codePage); status != PathStatus::Ok) return status;
    for (size_t i = 0; i < c.parts.size(); ++i) {
        bool last = i + 1 == c.parts.size();
        // Wildcards pass only in the last component, and only when asked for.
        if (HasBadCharacter(c.parts[i], wildcardsInLast && last, codePage)) return PathStatus::BadName;
    }
    out.windows = JoinWindows(c);
    // Measured on the Windows form, so the drive, the colon and every backslash count toward
    // MAX_PATH.
    if (out.windows.size() >= MAX_PATH) return PathStatus::TooLong;
    // Z: maps to the host's root, so Z:\etc is /etc.
    fs::path host = c.drive == 'C' ? Current().DriveC() : fs::path("/");
    for (size_t i = 0; i < c.parts.size(); ++i) {
        bool last = i + 1 == c.parts.size();
        // A wildcard last component is not looked up: it is appended as written and reported as
        // missing, even when a file of that name exists.
        std::string found = last && wildcardsInLast ? std::string() : FindEntry(host, c.parts[i], codePage);
        if (found.empty()) {
            host /= c.parts[i];
            if (!last) {
                out.host = host;
                out.exists = false;
                return PathStatus::ParentMissing;
            }
            out.host = host;
            std::error_code ec;
            out.exists = false;
            if (!fs::is_directory(host.parent_path(), ec)) return PathStatus::ParentMissing;
            return PathStatus::Ok;
        }
        host /= found;
        if (!last) {
            std::error_code ec;
            if (!fs::is_directory(host, ec)) {
                out.host = host;
                return PathStatus::ParentMissing;
            }
        }
    }
    out.host = host;
    out.exists = true;
    return PathStatus::Ok;
}

// Folds the same way as ResolvePath but skips the character, length and disk checks. The result is
// empty only for an empty path, a network path, or a drive other than C: and Z:.
std::string FullWindowsPath(std::string_view path) {
    Canonical c;
    if (Canonicalize(path, c, CodePage()) != PathStatus::Ok) return {};
    return JoinWindows(c);
}

// Both paths pass through weakly_canonical, so links and ".." in their existing parts are resolved
// before the comparison. With root /m, /m/drive_c/WINDOWS gives C:\WINDOWS, /m/drive_c gives C:\,
// and /tmp gives Z:\tmp.
std::string WindowsPathForHost(const fs::path& hostIn) {
    std::error_code ec;
    fs::path host = fs::weakly_canonical(fs::absolute(hostIn, ec), ec);
    fs::path driveC = fs::weakly_canonical(Current().DriveC(), ec);
    auto rel = host.lexically_relative(driveC);
    std::string out;
    if (!rel.empty() && *rel.begin() != "..") {
        out = "C:";
        if (rel == ".") rel.clear();
    } else {
        out = "Z:";
        rel = host.relative_path();
    }
    for (const auto& part : rel) out += "\\" + part.string();
    if (out.size() == 2) out += "\\";
    return out;
}

std::string CurrentDirectory() {
    // The first call registers a callback that clears the cache on Attach, so the next call
    // computes the directory again for the new machine. A static initialiser runs the registration
    // exactly once, even when first calls race.
    static const bool registered = [] {
        OnMachineChange([] {
            std::lock_guard<std::mutex> guard(g_cwdMutex);
            g_cwd.clear();
        });
        return true;
    }();
    (void)registered;
    std::lock_guard<std::mutex> guard(g_cwdMutex);
    if (g_cwd.empty()) g_cwd = InitialDirectory();
    return g_cwd;
}

// Stores the string unchecked; Canonicalize later relies on its first two characters being a drive
// and a colon. An empty string makes the next CurrentDirectory compute the initial directory
// again.
void SetCurrentDirectoryPath(const std::string& windowsPath) {
    std::lock_guard<std::mutex> guard(g_cwdMutex);
    g_cwd = windowsPath;
}

}  // namespace vyx::machine
