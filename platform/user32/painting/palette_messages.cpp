// WM_PALETTECHANGED: after a realization changed the system palette, every
// top-level window hears of it, with the window that realized in wParam (so
// that one can tell it caused the change). Sent to this thread's windows,
// posted to the others: a process that does not serve its messages must not
// hold up the one that realized.
#include "gdi32/palette_listener.h"
#include "user32/windows/window_internal.h"
#include "user32/windows/window_store.h"

namespace vyx::user32 {
namespace {

std::vector<HWND> TopLevelWindows() {
    StoreLock s;
    std::vector<HWND> windows;
    for (WindowRecord* r : s.Children(nullptr)) windows.push_back(ToHwnd(r->handle));
    return windows;
}

void TellPaletteChanged(HWND realizer) {
    for (HWND window : TopLevelWindows()) {
        auto info = GetInfo(window);
        if (!info) continue;
        WPARAM by = reinterpret_cast<WPARAM>(realizer);
        if (info->OfThisThread()) SendMessageA(window, WM_PALETTECHANGED, by, 0);
        else PostMessageA(window, WM_PALETTECHANGED, by, 0);
    }
}

const bool g_listening = (gdi32::SetSystemPaletteListener(TellPaletteChanged), true);

}  // namespace
}  // namespace vyx::user32
