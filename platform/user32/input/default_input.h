// DefWindowProcA's handling of the mouse and keyboard (defined here, called
// from windows/defwindowproc.cpp): a child passes WM_MOUSEACTIVATE,
// WM_SETCURSOR and WM_HELP up to its parent; a press on the caption moves the
// window and one on the close box closes it (through WM_SYSCOMMAND, so a
// window may refuse); a press on the menu bar or Alt with one of its letters
// opens its menu; F1 asks for help; Alt+F4 closes.
#pragma once

#include "win32.h"

namespace vyx::user32 {

// False when the message is none of these.
bool DefaultInput(HWND window, UINT message, WPARAM wParam, LPARAM lParam, LRESULT& result);

}  // namespace vyx::user32
