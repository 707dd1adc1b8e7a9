// user32: the mouse and the keyboard.
//
// A machine has one input queue: SendInput (and mouse_event, keybd_event)
// moves the cursor and changes the keys' state machine-wide, and hands each
// event to the thread of the window it is for: mouse events to the window
// under the cursor (or the one that captured the mouse), key events to the
// thread of the foreground window, whose focus window takes them. That thread
// turns them into messages when it retrieves them (hit test, activation,
// double clicks).
#pragma once

#include "win32.h"

// Mouse messages besides those of messages.h.
#define WM_SETCURSOR 0x0020
#define WM_MOUSEACTIVATE 0x0021
#define WM_NEXTDLGCTL 0x0028
#define WM_GETDLGCODE 0x0087
#define WM_NCMOUSEMOVE 0x00A0
#define WM_NCLBUTTONUP 0x00A2
#define WM_NCLBUTTONDBLCLK 0x00A3
#define WM_NCRBUTTONDOWN 0x00A4
#define WM_NCRBUTTONUP 0x00A5
#define WM_NCRBUTTONDBLCLK 0x00A6
#define WM_RBUTTONDBLCLK 0x0206
#define WM_CAPTURECHANGED 0x0215
#define WM_KEYF1 0x004D
#define WM_KEYFIRST 0x0100
#define WM_KEYLAST 0x0108
#define WM_MOUSEFIRST 0x0200
#define WM_MOUSELAST 0x0209

// WM_MOUSEACTIVATE answers.
#define MA_ACTIVATE 1
#define MA_ACTIVATEANDEAT 2
#define MA_NOACTIVATE 3
#define MA_NOACTIVATEANDEAT 4

// WM_SYSCOMMAND commands the platform answers.
#define SC_MOVE 0xF010
#define SC_CLOSE 0xF060

// WM_GETDLGCODE answers: what a control wants of the keys a dialog uses.
#define DLGC_WANTARROWS 0x0001
#define DLGC_WANTTAB 0x0002
#define DLGC_WANTALLKEYS 0x0004
#define DLGC_WANTMESSAGE 0x0004
#define DLGC_HASSETSEL 0x0008
#define DLGC_DEFPUSHBUTTON 0x0010
#define DLGC_UNDEFPUSHBUTTON 0x0020
#define DLGC_RADIOBUTTON 0x0040
#define DLGC_WANTCHARS 0x0080
#define DLGC_STATIC 0x0100
#define DLGC_BUTTON 0x2000

// A static control that wants the mouse (it passes through one without).
#define SS_NOTIFY 0x0100L

#define MK_SHIFT 0x0004
#define MK_CONTROL 0x0008

// Virtual keys besides those of messages.h and dialogs.h. Letters and digits
// are their upper-case characters ('A', '0').
#define VK_LBUTTON 0x01
#define VK_RBUTTON 0x02
#define VK_PAUSE 0x13
#define VK_CAPITAL 0x14
#define VK_F2 0x71
#define VK_F3 0x72
#define VK_F4 0x73
#define VK_F5 0x74
#define VK_F6 0x75
#define VK_F7 0x76
#define VK_F8 0x77
#define VK_F9 0x78
#define VK_F10 0x79
#define VK_F11 0x7A
#define VK_F12 0x7B
#define VK_LSHIFT 0xA0
#define VK_RSHIFT 0xA1
#define VK_LCONTROL 0xA2
#define VK_RCONTROL 0xA3
#define VK_LMENU 0xA4
#define VK_RMENU 0xA5
#define VK_OEM_1 0xBA       // ;:
#define VK_OEM_PLUS 0xBB    // =+
#define VK_OEM_COMMA 0xBC   // ,<
#define VK_OEM_MINUS 0xBD   // -_
#define VK_OEM_PERIOD 0xBE  // .>
#define VK_OEM_2 0xBF       // /?
#define VK_OEM_3 0xC0       // `~
#define VK_OEM_4 0xDB       // [{
#define VK_OEM_5 0xDC       // \|
#define VK_OEM_6 0xDD       // ]}
#define VK_OEM_7 0xDE       // '"
// A character typed as itself (KEYEVENTF_UNICODE); TranslateMessage makes
// it WM_CHAR in the machine's code page.
#define VK_PACKET 0xE7

typedef struct tagMOUSEINPUT {
    LONG dx;
    LONG dy;
    DWORD mouseData;
    DWORD dwFlags;
    DWORD time;
    ULONG_PTR dwExtraInfo;
} MOUSEINPUT;

typedef struct tagKEYBDINPUT {
    WORD wVk;
    WORD wScan;
    DWORD dwFlags;
    DWORD time;
    ULONG_PTR dwExtraInfo;
} KEYBDINPUT;

#define INPUT_MOUSE 0
#define INPUT_KEYBOARD 1

typedef struct tagINPUT {
    DWORD type;
    union {
        MOUSEINPUT mi;
        KEYBDINPUT ki;
    };
} INPUT, *LPINPUT;

#define MOUSEEVENTF_MOVE 0x0001
#define MOUSEEVENTF_LEFTDOWN 0x0002
#define MOUSEEVENTF_LEFTUP 0x0004
#define MOUSEEVENTF_RIGHTDOWN 0x0008
#define MOUSEEVENTF_RIGHTUP 0x0010
// dx and dy on a scale of 0..65535 over the screen instead of a movement.
#define MOUSEEVENTF_ABSOLUTE 0x8000

#define KEYEVENTF_EXTENDEDKEY 0x0001
#define KEYEVENTF_KEYUP 0x0002
#define KEYEVENTF_UNICODE 0x0004

VYXAPI UINT WINAPI SendInput(UINT count, LPINPUT inputs, int size);
VYXAPI void WINAPI mouse_event(DWORD flags, DWORD dx, DWORD dy, DWORD data, ULONG_PTR extra);
VYXAPI void WINAPI keybd_event(BYTE vk, BYTE scan, DWORD flags, ULONG_PTR extra);

VYXAPI BOOL WINAPI GetCursorPos(LPPOINT point);
VYXAPI BOOL WINAPI SetCursorPos(int x, int y);
// The high bit: the key is down now, machine-wide.
VYXAPI SHORT WINAPI GetAsyncKeyState(int key);
VYXAPI UINT WINAPI GetDoubleClickTime(void);

// The window that receives all mouse input, wherever the cursor is.
VYXAPI HWND WINAPI SetCapture(HWND window);
VYXAPI BOOL WINAPI ReleaseCapture(void);
VYXAPI HWND WINAPI GetCapture(void);

// The deepest visible, enabled window at a screen point.
VYXAPI HWND WINAPI WindowFromPoint(POINT point);

// The dialog manager's walks: the control that Tab (Shift+Tab: previous) or
// an arrow key leads to from `control` (null: the first tab stop). Tab walks
// into child dialogs (property pages) and WS_EX_CONTROLPARENT windows as if
// their controls were the dialog's own; arrows stay within the WS_GROUP group.
VYXAPI HWND WINAPI GetNextDlgTabItem(HWND dialog, HWND control, BOOL previous);
VYXAPI HWND WINAPI GetNextDlgGroupItem(HWND dialog, HWND control, BOOL previous);
