#include "handles.h"

#include <mutex>
#include <unordered_map>

namespace vyx::advapi32 {
namespace {

// Opened handles count up from here in steps of 4, as the platform's do, and
// stay far below the predefined roots (0x80000000 and up).
constexpr uintptr_t kFirstHandle = 0x100;

struct HandleTable {
    std::mutex mutex;
    std::unordered_map<uintptr_t, OpenKey> keys;
    uintptr_t next = kFirstHandle;
};

HandleTable& Table() {
    static HandleTable* table = [] {
        auto* t = new HandleTable;
        // Handles name keys of one machine's registry; they die with it.
        machine::OnMachineChange([t] {
            std::lock_guard<std::mutex> guard(t->mutex);
            t->keys.clear();
        });
        return t;
    }();
    return *table;
}

bool IsPredefined(HKEY handle) {
    return handle == HKEY_LOCAL_MACHINE || handle == HKEY_CURRENT_USER ||
           handle == HKEY_CLASSES_ROOT;
}

}  // namespace

HKEY AddHandle(KeyRef key, REGSAM access) {
    HandleTable& t = Table();
    std::lock_guard<std::mutex> guard(t.mutex);
    uintptr_t value = t.next;
    t.next += 4;
    t.keys.emplace(value, OpenKey{std::move(key), access});
    return reinterpret_cast<HKEY>(value);
}

bool ReleaseHandle(HKEY handle) {
    HandleTable& t = Table();
    std::lock_guard<std::mutex> guard(t.mutex);
    return t.keys.erase(reinterpret_cast<uintptr_t>(handle)) > 0;
}

bool IsValidHandle(HKEY handle) {
    if (IsPredefined(handle)) return true;
    HandleTable& t = Table();
    std::lock_guard<std::mutex> guard(t.mutex);
    return t.keys.count(reinterpret_cast<uintptr_t>(handle)) > 0;
}

LONG ResolveHandle(Store& store, HKEY handle, OpenKey& out) {
    out.access = KEY_ALL_ACCESS;
    if (handle == HKEY_LOCAL_MACHINE) {
        out.key = store.Root(kLocalMachineId);
        return ERROR_SUCCESS;
    }
    if (handle == HKEY_CURRENT_USER) {
        out.key = store.Root(kCurrentUserId);
        return ERROR_SUCCESS;
    }
    // On 9x the classes root is HKEY_LOCAL_MACHINE\SOFTWARE\Classes itself;
    // NT's per-user overlay is not built, so NT machines see the same key.
    if (handle == HKEY_CLASSES_ROOT)
        return store.OpenKey(store.Root(kLocalMachineId), {"SOFTWARE", "Classes"}, out.key);
    HandleTable& t = Table();
    std::lock_guard<std::mutex> guard(t.mutex);
    auto it = t.keys.find(reinterpret_cast<uintptr_t>(handle));
    if (it == t.keys.end()) return ERROR_INVALID_HANDLE;
    out = it->second;
    return ERROR_SUCCESS;
}

}  // namespace vyx::advapi32
