// Window texts. A process's own windows answer WM_SETTEXT and WM_GETTEXT;
// another process's window is read from the machine's table without a
// message, as the platform does, so a busy or hung owner never blocks it.
#include <algorithm>
#include <cstring>

#include "kernel32/entry_guard.h"
#include "window_internal.h"
#include "window_store.h"

namespace vyx::user32 {

void StoreSharedText(HWND window, const std::string& text) {
    StoreLock s;
    WindowRecord* r = s.Find(window);
    if (!r) return;
    size_t n = std::min(text.size(), kSharedTextMax - 1);
    std::memcpy(r->text, text.data(), n);
    r->text[n] = '\0';
}

}  // namespace vyx::user32

using namespace vyx::user32;

BOOL WINAPI SetWindowTextA(HWND window, LPCSTR text) try {
    if (!IsWindow(window)) {
        SetLastError(ERROR_INVALID_WINDOW_HANDLE);
        return FALSE;
    }
    return SendMessageA(window, WM_SETTEXT, 0, reinterpret_cast<LPARAM>(text)) ? TRUE : FALSE;
} catch (...) {
    return vyx::kernel32::Failed(FALSE);
}

int WINAPI GetWindowTextA(HWND window, LPSTR buffer, int bufferMax) try {
    auto info = GetInfo(window);
    if (!info || !buffer || bufferMax <= 0) return 0;
    if (info->OfThisProcess())
        return static_cast<int>(SendMessageA(window, WM_GETTEXT, static_cast<WPARAM>(bufferMax),
                                             reinterpret_cast<LPARAM>(buffer)));
    size_t n = std::min(info->text.size(), static_cast<size_t>(bufferMax - 1));
    std::memcpy(buffer, info->text.data(), n);
    buffer[n] = '\0';
    return static_cast<int>(n);
} catch (...) {
    return vyx::kernel32::Failed(0);
}

int WINAPI GetWindowTextLengthA(HWND window) try {
    auto info = GetInfo(window);
    if (!info) return 0;
    if (info->OfThisProcess()) return static_cast<int>(SendMessageA(window, WM_GETTEXTLENGTH, 0, 0));
    return static_cast<int>(info->text.size());
} catch (...) {
    return vyx::kernel32::Failed(0);
}
