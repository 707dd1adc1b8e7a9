// Control panel applets: a .cpl module exports CPlApplet, which the control
// panel calls with these messages.
#pragma once

#include "types.h"

#define CPL_INIT 1
#define CPL_GETCOUNT 2
#define CPL_INQUIRE 3
#define CPL_SELECT 4
#define CPL_DBLCLK 5
#define CPL_STOP 6
#define CPL_EXIT 7
#define CPL_NEWINQUIRE 8
#define CPL_STARTWPARMSA 9

// window, message, lParam1 (applet index), lParam2 (applet data, or the
// parameter text of CPL_STARTWPARMSA).
typedef LONG(APIENTRY* APPLET_PROC)(HWND window, UINT message, LPARAM lParam1, LPARAM lParam2);
