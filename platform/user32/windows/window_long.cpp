// Window values: styles and identifier (in the machine's table, readable by
// every process), and procedure, instance, user value and extra bytes (known
// to the owning process only).
#include <cstring>

#include "kernel32/entry_guard.h"
#include "layout_count.h"
#include "local_windows.h"
#include "window_internal.h"
#include "window_store.h"

namespace vyx::user32 {
namespace {

// The fields of the table that a window value may name; null for the others.
uint32_t* SharedField(WindowRecord& r, int index) {
    switch (index) {
    case GWL_STYLE: return &r.style;
    case GWL_EXSTYLE: return &r.exStyle;
    case GWL_ID: return reinterpret_cast<uint32_t*>(&r.id);
    default: return nullptr;
    }
}

bool SharedValue(HWND window, int index, const LONG_PTR* newValue, LONG_PTR& old) {
    StoreLock s;
    WindowRecord* r = s.Find(window);
    if (!r) {
        SetLastError(ERROR_INVALID_WINDOW_HANDLE);
        return true;
    }
    if (index == GWL_HWNDPARENT) {
        old = (r->style & WS_CHILD) ? r->parent : r->owner;
        if (newValue && !(r->style & WS_CHILD)) r->owner = static_cast<uint32_t>(*newValue);
        return true;
    }
    uint32_t* field = SharedField(*r, index);
    if (!field) return false;
    old = index == GWL_ID ? static_cast<LONG_PTR>(r->id) : static_cast<LONG_PTR>(*field);
    if (newValue) *field = static_cast<uint32_t>(*newValue);
    if (newValue && index != GWL_ID) NoteLayoutChange();
    return true;
}

// Extra-byte slots are pointer-wide (see windows.h); the platform's bound
// check (offset + 4 within cbWndExtra) decides what is valid.
bool LocalValue(LocalWindow& w, int index, const LONG_PTR* newValue, LONG_PTR& old) {
    if (index >= 0) {
        size_t declared = w.extra.size() - sizeof(LONG_PTR);
        if (static_cast<size_t>(index) + sizeof(LONG) > declared) return false;
        std::memcpy(&old, &w.extra[index], sizeof old);
        if (newValue) std::memcpy(&w.extra[index], newValue, sizeof *newValue);
        return true;
    }
    LONG_PTR* field = nullptr;
    LONG_PTR proc = reinterpret_cast<LONG_PTR>(w.proc);
    LONG_PTR instance = reinterpret_cast<LONG_PTR>(w.instance);
    switch (index) {
    case GWL_WNDPROC: field = &proc; break;
    case GWL_HINSTANCE: field = &instance; break;
    case GWL_USERDATA: field = &w.userData; break;
    default: return false;
    }
    old = *field;
    if (!newValue) return true;
    *field = *newValue;
    w.proc = reinterpret_cast<WNDPROC>(proc);
    w.instance = reinterpret_cast<HINSTANCE>(instance);
    return true;
}

LONG_PTR Access(HWND window, int index, const LONG_PTR* newValue) {
    LONG_PTR old = 0;
    if (SharedValue(window, index, newValue, old)) return old;
    bool valid = false;
    bool local = WithLocalWindow(window, [&](LocalWindow& w) {
        valid = LocalValue(w, index, newValue, old);
    });
    if (!local) {
        SetLastError(ERROR_ACCESS_DENIED);  // another process's private values
        return 0;
    }
    if (!valid) SetLastError(kErrorInvalidIndex);
    return valid ? old : 0;
}

}  // namespace
}  // namespace vyx::user32

using namespace vyx::user32;

LONG_PTR WINAPI GetWindowLongA(HWND window, int index) try {
    return Access(window, index, nullptr);
} catch (...) {
    return vyx::kernel32::Failed(LONG_PTR(0));
}

LONG_PTR WINAPI SetWindowLongA(HWND window, int index, LONG_PTR value) try {
    SetLastError(0);  // a previous value of 0 is told from failure by the last error
    return Access(window, index, &value);
} catch (...) {
    return vyx::kernel32::Failed(LONG_PTR(0));
}

LRESULT WINAPI CallWindowProcA(WNDPROC proc, HWND window, UINT message, WPARAM wParam,
                               LPARAM lParam) try {
    return proc ? proc(window, message, wParam, lParam) : 0;
} catch (...) {
    return vyx::kernel32::Failed(LRESULT(0));
}
