// The basic controls that dialog templates and message boxes are made of.
#pragma once

#include "win32.h"

namespace vyx::user32::controls {

LRESULT CALLBACK ButtonProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam);
LRESULT CALLBACK StaticProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam);
LRESULT CALLBACK EditProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam);
LRESULT CALLBACK ListBoxProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam);
LRESULT CALLBACK ComboBoxProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam);

// Painting (WM_PAINT) of each kind, with the state the control keeps.
void PaintButton(HWND button, LONG_PTR state);
void PaintStatic(HWND window, HANDLE image);
void PaintEdit(HWND edit);

// Redraws a control after a change of what it shows.
inline void Changed(HWND control) { InvalidateRect(control, nullptr, TRUE); }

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
