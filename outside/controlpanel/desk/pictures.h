// The small window classes of the Display properties: the monitor icons of
// the Settings page ("Monitor32", text = the monitor's number) and the
// Background page's previews.
#pragma once

#include "win32.h"

// Registers the classes for the module `instance` (once per process).
void RegisterPictureClasses(HINSTANCE instance);

// A monitor icon tells the page (its parent's parent) it was clicked with
// WM_COMMAND: the icon's control id and this code, the icon as lParam.
constexpr WORD MONITOR_CHOSEN = 0x0100;
// wParam TRUE draws the icon as the selected monitor.
constexpr UINT MONITOR_SETSELECTED = WM_USER + 1;
