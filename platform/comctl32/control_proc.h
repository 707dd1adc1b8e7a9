// The window procedure shared by the common controls that keep their state
// in the window's first slot: the state is made at WM_NCCREATE and released
// and deleted at WM_NCDESTROY; every other message goes to the control's
// handler, and the control asks to be painted again after the messages that
// change its picture.
#pragma once

#include "win32.h"

namespace vyx::comctl32 {

template <typename State>
void NothingToRelease(HWND, State&) {}

template <typename State, typename Handler, typename ChangesPicture,
          typename Release = decltype(&NothingToRelease<State>)>
LRESULT RunControl(HWND window, UINT message, WPARAM wParam, LPARAM lParam, Handler handle,
                   ChangesPicture changesPicture, Release release = &NothingToRelease<State>) {
    if (message == WM_NCCREATE) SetWindowLongA(window, 0, reinterpret_cast<LONG_PTR>(new State));
    auto* state = reinterpret_cast<State*>(GetWindowLongA(window, 0));
    if (message == WM_NCDESTROY && state) {
        release(window, *state);
        SetWindowLongA(window, 0, 0);
        delete state;
        state = nullptr;
    }
    if (!state || message == WM_NCCREATE) return DefWindowProcA(window, message, wParam, lParam);
    LRESULT result = handle(window, *state, message, wParam, lParam);
    if (changesPicture(message)) InvalidateRect(window, nullptr, TRUE);
    return result;
}

}  // namespace vyx::comctl32
