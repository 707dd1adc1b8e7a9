// The basic controls that dialog templates and message boxes are made of.
#pragma once

#include "win32.h"

namespace vyx::user32::controls {

LRESULT CALLBACK ButtonProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam);
LRESULT CALLBACK StaticProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam);
LRESULT CALLBACK EditProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam);
LRESULT CALLBACK ListBoxProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam);
LRESULT CALLBACK ComboBoxProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam);

// Tells the control's parent of an event, as WM_COMMAND.
inline void Notify(HWND control, WORD code) {
    SendMessageA(GetParent(control), WM_COMMAND, MAKEWPARAM(GetDlgCtrlID(control), code),
                 reinterpret_cast<LPARAM>(control));
}

// WM_SETFONT and WM_GETFONT: a control keeps the font it draws with in the
// window slot `slot` (null: the system font).
inline LRESULT FontMessage(HWND control, UINT message, WPARAM wParam, int slot) {
    if (message == WM_GETFONT) return GetWindowLongA(control, slot);
    SetWindowLongA(control, slot, static_cast<LONG_PTR>(wParam));
    return 0;
}

}  // namespace vyx::user32::controls
