/*
 * Keeps one process-wide map from window handles to their framework objects, behind a mutex so any
 * thread may add, remove or look objects up. It also keeps two per-thread slots for the object
 * whose window or dialog the thread is creating: SetPendingObject fills a slot before creation,
 * and TakePendingObject returns and clears it, so each pending object is handed out at most once.
 */
#include "handle_map.h"

#include <mutex>
#include <unordered_map>

namespace vyx::framework {
namespace {

struct HandleTable {
    std::mutex lock;
    std::unordered_map<HWND, CWindowBase*> objects;
};

HandleTable& Table() {
    static HandleTable* table = new HandleTable;  // outlives every window object
    return *table;
}

thread_local CWindowBase* t_pendingWindow = nullptr;
thread_local CWindowBase* t_pendingDialog = nullptr;

}  // namespace

bool AddObject(HWND window, CWindowBase* object) {
    HandleTable& t = Table();
    std::lock_guard guard(t.lock);
    // emplace leaves an existing entry in place and reports false, so a second object for the same
    // handle is refused rather than replacing the first.
    return t.objects.emplace(window, object).second;
}

void RemoveObject(HWND window) {
    HandleTable& t = Table();
    std::lock_guard guard(t.lock);
    t.objects.erase(window);
}

CWindowBase* FindObject(HWND window) {
    HandleTable& t = Table();
    std::lock_guard guard(t.lock);
    auto found = t.objects.find(window);
    return found == t.objects.end() ? nullptr : found->second;
}

void SetPendingObject(Pending kind, CWindowBase* object) {
    (kind == Pending::Window ? t_pendingWindow : t_pendingDialog) = object;
}

CWindowBase* TakePendingObject(Pending kind) {
    CWindowBase*& slot = kind == Pending::Window ? t_pendingWindow : t_pendingDialog;
    CWindowBase* object = slot;
    slot = nullptr;
    return object;
}

}  // namespace vyx::framework
