/*
 * Keeps this process's private window data in one mutex-guarded map from handle to LocalWindow,
 * which is emptied whenever the machine changes. Every access goes through WithLocalWindow, which
 * locks, looks up and runs its callback. Window procedures are copied out and called only after
 * the lock is released.
 */
#include "local_windows.h"

#include <mutex>
#include <unordered_map>

#include "machine/machine.h"

namespace vyx::user32 {
namespace {

struct LocalTable {
    std::mutex mutex;
    std::unordered_map<HWND, LocalWindow> windows;
};

LocalTable& Table() {
    static LocalTable* table = [] {
        auto* t = new LocalTable;
        // Windows of another machine's table mean nothing on the new one.
        machine::OnMachineChange([t] {
            std::lock_guard<std::mutex> guard(t->mutex);
            t->windows.clear();
        });
        return t;
    }();
    return *table;
}

}  // namespace

namespace detail {
// Callers must already hold the table's mutex, as WithLocalWindow does.
LocalWindow* FindLocal(HWND window) {
    auto it = Table().windows.find(window);
    return it == Table().windows.end() ? nullptr : &it->second;
}
void LockLocal() { Table().mutex.lock(); }
void UnlockLocal() { Table().mutex.unlock(); }
}  // namespace detail

void AddLocalWindow(HWND window, LocalWindow data) {
    std::lock_guard<std::mutex> guard(Table().mutex);
    Table().windows[window] = std::move(data);
}

void RemoveLocalWindow(HWND window) {
    std::lock_guard<std::mutex> guard(Table().mutex);
    Table().windows.erase(window);
}

bool IsLocalWindow(HWND window) {
    return WithLocalWindow(window, [](LocalWindow&) {});
}

WNDPROC LocalProc(HWND window) {
    WNDPROC proc = nullptr;
    WithLocalWindow(window, [&](LocalWindow& w) { proc = w.proc; });
    return proc;
}

LRESULT CallWindow(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
    WNDPROC proc = LocalProc(window);
    // The procedure runs outside the table lock, so it may itself create, query or remove windows;
    // with no procedure the result is 0.
    return proc ? CallWindowProcA(proc, window, message, wParam, lParam) : 0;
}

}  // namespace vyx::user32
