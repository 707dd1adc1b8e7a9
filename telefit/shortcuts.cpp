/*
 * Makes and removes the desktop shortcut files of TV projects. CreateDesktopShortcuts holds the
 * COM library through ComScope and one shell-link object. SaveShortcut points that link at each
 * target and saves it to the path that ShortcutFilePath builds from the name.
 * RemoveDesktopShortcuts deletes those paths unless ShortcutUsedByOtherProject finds the name in
 * the list of a project other than the one ActiveProject names. Every name passes
 * IsSafeShortcutName before a path is built from it.
 */
#include "shortcuts.h"

#include <cstdio>
#include <cstring>

#include "handles.h"
#include "regvalues.h"
#include "win32.h"
#include "win32/shlobj.h"

namespace {

// Owns one interface pointer through UniqueHandle, with ReleaseInterface as its deleter.
template <typename I>
using UniqueInterface = UniqueHandle<I*, ReleaseInterface<I>>;

// The component object library for the scope of one operation.
class ComScope {
public:
    // CoUninitialize is paired only with a successful CoInitialize, which includes S_FALSE when
    // COM was already set up on this thread.
    ComScope() : ok_(SUCCEEDED(CoInitialize(nullptr))) {}
    ~ComScope() {
        if (ok_) CoUninitialize();
    }
    ComScope(const ComScope&) = delete;
    ComScope& operator=(const ComScope&) = delete;
    explicit operator bool() const { return ok_; }

private:
    bool ok_;
};

void SaveShortcut(IShellLinkA* link, LPCSTR target, LPCSTR name) {
    char path[MAX_PATH];
    // An unsafe name or a path that does not fit skips this entry before the link is touched.
    if (!ShortcutFilePath(name, path, sizeof path)) return;
    IPersistFile* raw = nullptr;
    if (FAILED(link->QueryInterface(IID_IPersistFile, reinterpret_cast<void**>(&raw)))) return;
    UniqueInterface<IPersistFile> file(raw);
    link->SetPath(target);
    WCHAR wide[MAX_PATH];
    if (!MultiByteToWideChar(CP_ACP, 0, path, -1, wide, MAX_PATH)) return;
    file.get()->Save(wide, TRUE);
}

// "Shortcut<i>Name" of the project below the projects' key.
bool ProjectListsName(LPCSTR project, LPCSTR name) {
    char key[MAX_PATH];
    std::snprintf(key, sizeof key, "%s\\%s", kOrvaneKey, project);
    DWORD count = 0;
    if (!RegReadNumber("ShortcutNum", &count, key)) return false;
    // Capped at ten, the most slots a record holds, whatever ShortcutNum says; numbering starts at
    // 1 as in ReadProjectRecord.
    for (DWORD j = 1; j <= count && j <= DWORD(kMaxShortcuts); ++j) {
        char valueName[32];
        ShortcutName listed;
        std::snprintf(valueName, sizeof valueName, "Shortcut%luName", static_cast<unsigned long>(j));
        // The comparison ignores case, so "tv guide" matches "TV Guide"; a value that cannot be
        // read is passed over.
        if (RegReadText(valueName, listed, sizeof listed, key) && !lstrcmpiA(listed, name))
            return true;
    }
    return false;
}

}  // namespace

bool IsSafeShortcutName(LPCSTR name) {
    if (!name || !name[0]) return false;
    bool onlyDots = true;
    for (const char* c = name; *c; ++c) {
        // Rejects separators, a drive colon, wildcards, quotes, angle brackets, the pipe and
        // control characters; "C:evil", for example, fails on the colon.
        if (std::strchr("\\/:*?\"<>|", *c) || static_cast<unsigned char>(*c) < 0x20) return false;
        if (*c != '.') onlyDots = false;
    }
    // Names made only of dots, such as "..", are refused.
    return !onlyDots;
}

int ShortcutFilePath(LPCSTR name, LPSTR path, DWORD size) {
    if (!IsSafeShortcutName(name)) return 0;
    char windows[MAX_PATH];
    UINT length = GetWindowsDirectoryA(windows, sizeof windows);
    // A result of zero means the call failed, and a length of MAX_PATH or more means the directory
    // did not fit in the buffer.
    if (length == 0 || length >= sizeof windows) return 0;
    // Drops a trailing backslash, as in a root such as C:\, so that the path gets exactly one
    // separator there.
    if (windows[length - 1] == '\\') windows[length - 1] = '\0';
    int written = std::snprintf(path, size, "%s\\desktop\\%s.lnk", windows, name);
    // snprintf reports the full length it needed, so a result of size or more means the path was
    // cut short and is refused.
    return written > 0 && DWORD(written) < size;
}

void CreateDesktopShortcuts(int count, const ShortcutTarget* targets, const ShortcutName* names) {
    ComScope com;
    if (!com) return;
    IShellLinkA* raw = nullptr;
    if (FAILED(CoCreateInstance(CLSID_ShellLink, nullptr, CLSCTX_INPROC_SERVER, IID_IShellLinkA,
                                reinterpret_cast<void**>(&raw))))
        return;
    // One link serves every entry: only the target differs between the files.
    UniqueInterface<IShellLinkA> link(raw);
    for (int i = 0; i < count; ++i) SaveShortcut(link.get(), targets[i], names[i]);
}

void RemoveDesktopShortcuts(int count, const ShortcutName* names) {
    for (int i = 0; i < count; ++i) {
        char path[MAX_PATH];
        // Both an entry that another project lists and an unsafe name leave the file in place.
        if (ShortcutUsedByOtherProject(names[i]) || !ShortcutFilePath(names[i], path, sizeof path))
            continue;
        DeleteFileA(path);  // a missing file is no error
    }
}

// A key without a shortcut count (the saved desktop values among them) is
// no project and is passed over.
int ShortcutUsedByOtherProject(LPCSTR name) {
    char active[kProjectRoom];
    // Without an active project no project can be told apart as "other", and returning 0 lets the
    // caller delete the file.
    if (!RegReadText("ActiveProject", active, sizeof active, kOrvaneKey)) return 0;
    HKEY raw = nullptr;
    if (RegOpenKeyExA(HKEY_LOCAL_MACHINE, kOrvaneKey, 0, KEY_READ, &raw) != ERROR_SUCCESS) return 0;
    UniqueKey projects(raw);
    char project[kProjectRoom];
    for (DWORD index = 0;; ++index) {
        // After the last sub-key the call returns ERROR_NO_MORE_ITEMS, which the next check turns
        // into 0.
        LONG status = RegEnumKeyA(projects.get(), index, project, sizeof project);
        if (status == ERROR_MORE_DATA) continue;  // a name longer than any project's
        if (status != ERROR_SUCCESS) return 0;
        // The active project is skipped, so its own list never keeps its own shortcuts.
        if (!lstrcmpiA(project, active)) continue;
        if (ProjectListsName(project, name)) return 1;
    }
}
