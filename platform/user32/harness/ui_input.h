// The UI driver's mouse and keyboard: steps that act as a person's hands do,
// through the machine's input queue (SendInput), so the window under the
// cursor and the one with the focus take them as they would a person's.
#pragma once

#include <vector>

#include "ui_script.h"
#include "win32.h"

namespace vyx::user32::ui {

// `at` and `to` are window coordinates of `window` (from its top-left corner).
void ClickAt(HWND window, POINT at);
void DragAcross(HWND window, POINT at, POINT to);
// The keys go to the foreground window's focus: `window` is brought forward first.
void PressKeys(HWND window, const std::vector<Step::Stroke>& strokes);

}  // namespace vyx::user32::ui
