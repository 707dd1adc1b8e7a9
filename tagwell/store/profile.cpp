/*
 * Wraps the platform's profile-file calls so that every failed read or write raises the
 * damaged-files warning, and keeps process-wide records of those warnings and of store notices.
 * The warning count is atomic, while file names and notices share one mutex-guarded record. A
 * per-thread depth lets DeferDamagedFilesWarning hold boxes back; when the outermost deferral
 * ends, one box is shown. Notices pile up until TakeStoreNotices empties them.
 */
#include "profile.h"

#include <algorithm>
#include <atomic>
#include <cstdio>
#include <cstring>
#include <mutex>
#include <utility>

namespace {

// Resource id of the warning text in g_stringModule's string table.
constexpr UINT kDamagedFilesText = 302;
constexpr const char* kWarningCaption = "Vyx Information";

HINSTANCE g_stringModule = nullptr;
std::atomic<int> g_warningsShown{0};
// Per thread: a list lock is held by one thread, and so is its deferral.
thread_local int t_deferDepth = 0;
// Set by a warning raised while t_deferDepth is above zero; the outermost deferral clears it when
// it shows the box.
thread_local bool t_deferredWarning = false;

struct Notices {
    std::mutex mutex;
    std::vector<std::string> items;
    std::vector<std::string> damagedFiles;
};

// Destroyed with the module: a process that unloads the store frees them.
Notices& TheNotices() {
    // A function-local static is built on first use, and its initialization is thread-safe.
    static Notices notices;
    return notices;
}

// Shared failure path of the profile functions: it warns naming the file and returns their 0
// result.
int Failed(const char* file) {
    ShowDamagedFilesWarning(file);
    return 0;
}

}  // namespace

void SetStoreStringModule(HINSTANCE module) { g_stringModule = module; }

std::string DamagedFilesText() {
    // Starts empty, so a failed LoadStringA yields empty text; longer text is cut to 511
    // characters.
    char text[512] = "";
    LoadStringA(g_stringModule, kDamagedFilesText, text, sizeof text);
    return text;
}

void ShowDamagedFilesWarning(const char* file) {
    ++g_warningsShown;
    if (file && *file) {
        Notices& n = TheNotices();
        std::lock_guard<std::mutex> guard(n.mutex);
        // The linear search keeps each name once, in first-seen order.
        if (std::find(n.damagedFiles.begin(), n.damagedFiles.end(), file) == n.damagedFiles.end())
            n.damagedFiles.emplace_back(file);
    }
    // The count and the name are recorded before this check, so deferred warnings are counted and
    // named too.
    if (t_deferDepth > 0) {
        t_deferredWarning = true;
        return;
    }
    MessageBoxA(nullptr, DamagedFilesText().c_str(), kWarningCaption,
                MB_SYSTEMMODAL | MB_ICONWARNING | MB_OK);
}

void AddStoreNotice(const std::string& notice) {
    Notices& n = TheNotices();
    std::lock_guard<std::mutex> guard(n.mutex);
    n.items.push_back(notice);
}

std::vector<std::string> TakeStoreNotices() {
    Notices& n = TheNotices();
    std::lock_guard<std::mutex> guard(n.mutex);
    // Hands the list to the caller and leaves an empty one, so each notice is taken once.
    return std::exchange(n.items, {});
}

int DamagedFilesWarningsShown() { return g_warningsShown; }

std::vector<std::string> DamagedFilesNamed() {
    Notices& n = TheNotices();
    std::lock_guard<std::mutex> guard(n.mutex);
    return n.damagedFiles;
}

DeferDamagedFilesWarning::DeferDamagedFilesWarning() { ++t_deferDepth; }

DeferDamagedFilesWarning::~DeferDamagedFilesWarning() {
    // Only the outermost deferral with something held goes on; a depth of 2 drops to 1 and
    // returns.
    if (--t_deferDepth > 0 || !t_deferredWarning) return;
    t_deferredWarning = false;
    --g_warningsShown;  // counted when deferred; counted again when shown
    // The message box can change the last error, so the caller's code is saved and restored.
    DWORD error = GetLastError();  // the failure that the warning is about
    ShowDamagedFilesWarning();
    SetLastError(error);
}

int ProfileWriteInt(const char* section, const char* key, int value, const char* file) {
    char text[16];
    // Sixteen characters hold any 32-bit int: "-2147483648" is eleven plus the NUL.
    std::snprintf(text, sizeof text, "%d", value);
    return ProfileWriteString(section, key, text, file);
}

int ProfileWriteString(const char* section, const char* key, const char* text, const char* file) {
    if (!WritePrivateProfileStringA(section, key, text, file)) return Failed(file);
    return 1;
}

int ProfileReadInt(const char* section, const char* key, int defaultValue, const char* file,
                   int* out) {
    *out = int(GetPrivateProfileIntA(section, key, defaultValue, file));
    // The default doubles as the missing marker, so a stored -1 read with default -1 also counts
    // as failure.
    if (*out == defaultValue) return Failed(file);
    return 1;
}

int ProfileReadString(const char* section, const char* key, const char* defaultText, char* buffer,
                      DWORD size, const char* file) {
    GetPrivateProfileStringA(section, key, defaultText, buffer, size, file);
    if (size == 0 || lstrcmpiA(buffer, defaultText) == 0) return Failed(file);
    return 1;
}

bool IsPlainFileName(const char* name) {
    if (!*name || std::strcmp(name, ".") == 0 || std::strcmp(name, "..") == 0) return false;
    for (const char* p = name; *p; ++p)
        if (static_cast<unsigned char>(*p) < ' ' || std::strchr("\\/:*?\"<>|", *p)) return false;
    return true;
}
