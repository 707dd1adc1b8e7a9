// user32: window classes, windows, their relations, texts, styles, positions
// and z-order. Windows are machine-wide: their handles are unique across the
// processes of one machine and fit in 32 bits, and what another process may
// see of a window (class, text, identifier, parent, owner, rectangle, style,
// visibility, z-order, process and thread) is visible from every process.
#pragma once

#include "types.h"

typedef LRESULT(CALLBACK* WNDPROC)(HWND window, UINT message, WPARAM wParam, LPARAM lParam);
typedef BOOL(CALLBACK* WNDENUMPROC)(HWND window, LPARAM data);

// The 16-bit atom goes in the pointer's low word, so a class-name parameter can carry the atom
// that RegisterClassA returns: atom 0xC001 becomes the pointer value 0xC001.
#define MAKEINTATOM(atom) ((LPSTR)(ULONG_PTR)((WORD)(atom)))

// Class styles.
#define CS_VREDRAW 0x0001
#define CS_HREDRAW 0x0002
#define CS_DBLCLKS 0x0008
#define CS_OWNDC 0x0020
#define CS_CLASSDC 0x0040
#define CS_PARENTDC 0x0080
#define CS_NOCLOSE 0x0200
#define CS_SAVEBITS 0x0800
#define CS_GLOBALCLASS 0x4000

// WNDCLASSEXA has the same fields, plus cbSize at the front and hIconSm at the end.
typedef struct tagWNDCLASSA {
    UINT style;
    WNDPROC lpfnWndProc;
    int cbClsExtra;
    int cbWndExtra;
    HINSTANCE hInstance;
    HICON hIcon;
    HCURSOR hCursor;
    HBRUSH hbrBackground;
    LPCSTR lpszMenuName;
    LPCSTR lpszClassName;
} WNDCLASSA, *LPWNDCLASSA;

typedef struct tagWNDCLASSEXA {
    UINT cbSize;
    UINT style;
    WNDPROC lpfnWndProc;
    int cbClsExtra;
    int cbWndExtra;
    HINSTANCE hInstance;
    HICON hIcon;
    HCURSOR hCursor;
    HBRUSH hbrBackground;
    LPCSTR lpszMenuName;
    LPCSTR lpszClassName;
    HICON hIconSm;
} WNDCLASSEXA, *LPWNDCLASSEXA;

// The fields run cy, cx, y, x, the reverse of CreateWindowExA's x, y, width, height, so fill and
// read them by name, never by position.
typedef struct tagCREATESTRUCTA {
    LPVOID lpCreateParams;
    HINSTANCE hInstance;
    HMENU hMenu;
    HWND hwndParent;
    int cy;
    int cx;
    int y;
    int x;
    LONG style;
    LPCSTR lpszName;
    LPCSTR lpszClass;
    DWORD dwExStyle;
} CREATESTRUCTA, *LPCREATESTRUCTA;

typedef struct tagWINDOWPOS {
    HWND hwnd;
    HWND hwndInsertAfter;
    int x;
    int y;
    int cx;
    int cy;
    UINT flags;
} WINDOWPOS, *LPWINDOWPOS, *PWINDOWPOS;

// Window styles.
#define WS_OVERLAPPED 0x00000000L
#define WS_POPUP 0x80000000L
#define WS_CHILD 0x40000000L
#define WS_MINIMIZE 0x20000000L
#define WS_VISIBLE 0x10000000L
#define WS_DISABLED 0x08000000L
#define WS_CLIPSIBLINGS 0x04000000L
#define WS_CLIPCHILDREN 0x02000000L
#define WS_MAXIMIZE 0x01000000L
#define WS_CAPTION 0x00C00000L
#define WS_BORDER 0x00800000L
#define WS_DLGFRAME 0x00400000L
#define WS_VSCROLL 0x00200000L
#define WS_HSCROLL 0x00100000L
#define WS_SYSMENU 0x00080000L
#define WS_THICKFRAME 0x00040000L
#define WS_GROUP 0x00020000L
#define WS_TABSTOP 0x00010000L
// WS_MINIMIZEBOX and WS_MAXIMIZEBOX have the same values as WS_GROUP and WS_TABSTOP, so a test of
// a style word for one also matches the other.
#define WS_MINIMIZEBOX 0x00020000L
#define WS_MAXIMIZEBOX 0x00010000L
// This comes to 0x00CF0000: 0xC00000 | 0x80000 | 0x40000 | 0x20000 | 0x10000.
#define WS_OVERLAPPEDWINDOW \
    (WS_OVERLAPPED | WS_CAPTION | WS_SYSMENU | WS_THICKFRAME | WS_MINIMIZEBOX | WS_MAXIMIZEBOX)
// This comes to 0x80880000.
#define WS_POPUPWINDOW (WS_POPUP | WS_BORDER | WS_SYSMENU)

#define WS_EX_DLGMODALFRAME 0x00000001L
#define WS_EX_NOPARENTNOTIFY 0x00000004L
#define WS_EX_TOPMOST 0x00000008L
#define WS_EX_TRANSPARENT 0x00000020L
#define WS_EX_TOOLWINDOW 0x00000080L
#define WS_EX_WINDOWEDGE 0x00000100L
#define WS_EX_CLIENTEDGE 0x00000200L
#define WS_EX_CONTEXTHELP 0x00000400L
#define WS_EX_CONTROLPARENT 0x00010000L
#define WS_EX_STATICEDGE 0x00020000L
#define WS_EX_APPWINDOW 0x00040000L

// CW_USEDEFAULT is INT_MIN as an int (0x80000000), so it cannot be mistaken for an ordinary
// coordinate.
#define CW_USEDEFAULT ((int)0x80000000)

// HWND_DESKTOP and HWND_TOP are both null. HWND_BOTTOM (1), HWND_TOPMOST (-1) and HWND_NOTOPMOST
// (-2) are small pointer values given as SetWindowPos's insertAfter.
#define HWND_DESKTOP ((HWND)0)
#define HWND_TOP ((HWND)0)
#define HWND_BOTTOM ((HWND)1)
#define HWND_TOPMOST ((HWND)-1)
#define HWND_NOTOPMOST ((HWND)-2)

VYXAPI ATOM WINAPI RegisterClassA(const WNDCLASSA* wndClass);
VYXAPI ATOM WINAPI RegisterClassExA(const WNDCLASSEXA* wndClass);
VYXAPI BOOL WINAPI UnregisterClassA(LPCSTR className, HINSTANCE instance);
VYXAPI BOOL WINAPI GetClassInfoA(HINSTANCE instance, LPCSTR className, LPWNDCLASSA wndClass);
VYXAPI int WINAPI GetClassNameA(HWND window, LPSTR buffer, int bufferMax);

VYXAPI HWND WINAPI CreateWindowExA(DWORD exStyle, LPCSTR className, LPCSTR windowName,
                                   DWORD style, int x, int y, int width, int height,
                                   HWND parent, HMENU menu, HINSTANCE instance, LPVOID param);
// The same call as CreateWindowExA, with an extended style of 0.
#define CreateWindowA(cls, name, style, x, y, w, h, parent, menu, inst, param) \
    CreateWindowExA(0, cls, name, style, x, y, w, h, parent, menu, inst, param)
VYXAPI BOOL WINAPI DestroyWindow(HWND window);
VYXAPI BOOL WINAPI IsWindow(HWND window);
VYXAPI DWORD WINAPI GetWindowThreadProcessId(HWND window, LPDWORD processId);

// Relations and z-order.
#define GW_HWNDFIRST 0
// The relation codes of GetWindow. The first four move through sibling z-order, GW_OWNER gives the
// owner and GW_CHILD the first child.
#define GW_HWNDLAST 1
#define GW_HWNDNEXT 2
#define GW_HWNDPREV 3
#define GW_OWNER 4
#define GW_CHILD 5

VYXAPI HWND WINAPI GetParent(HWND window);
VYXAPI HWND WINAPI GetWindow(HWND window, UINT relation);
VYXAPI HWND WINAPI GetTopWindow(HWND window);
VYXAPI BOOL WINAPI IsChild(HWND parent, HWND window);
VYXAPI BOOL WINAPI EnumWindows(WNDENUMPROC proc, LPARAM data);
VYXAPI BOOL WINAPI EnumChildWindows(HWND parent, WNDENUMPROC proc, LPARAM data);
VYXAPI HWND WINAPI FindWindowA(LPCSTR className, LPCSTR windowName);
VYXAPI HWND WINAPI GetDlgItem(HWND dialog, int id);
VYXAPI int WINAPI GetDlgCtrlID(HWND window);

// Texts.
VYXAPI BOOL WINAPI SetWindowTextA(HWND window, LPCSTR text);
VYXAPI int WINAPI GetWindowTextA(HWND window, LPSTR buffer, int bufferMax);
VYXAPI int WINAPI GetWindowTextLengthA(HWND window);

// Window values. In this 64-bit build every value is pointer-wide, so that
// procedures and pointers survive a round trip; the indices keep their
// numbers, and extra-byte slots (dialogs: DWL_MSGRESULT, DWL_USER) lie 8 bytes
// apart.
#define GWL_WNDPROC (-4)
// The built-in indices are negative, so they can never collide with the extra-byte offsets, which
// start at 0 (DWL_MSGRESULT) and 8 (DWL_USER).
#define GWL_HINSTANCE (-6)
#define GWL_HWNDPARENT (-8)
#define GWL_ID (-12)
#define GWL_STYLE (-16)
#define GWL_EXSTYLE (-20)
#define GWL_USERDATA (-21)
#define DWL_MSGRESULT 0
#define DWL_USER 8

// Both calls are LONG_PTR-wide, so a window procedure stored with GWL_WNDPROC comes back whole.
// SetWindowLongA returns the previous value; a subclass keeps that procedure and forwards messages
// to it through CallWindowProcA.
VYXAPI LONG_PTR WINAPI GetWindowLongA(HWND window, int index);
VYXAPI LONG_PTR WINAPI SetWindowLongA(HWND window, int index, LONG_PTR value);
VYXAPI LRESULT WINAPI CallWindowProcA(WNDPROC proc, HWND window, UINT message, WPARAM wParam,
                                      LPARAM lParam);
VYXAPI LRESULT WINAPI DefWindowProcA(HWND window, UINT message, WPARAM wParam, LPARAM lParam);

// Visibility, state and position. Windows have no non-client frame here: the
// client area is the whole window.
#define SW_HIDE 0
// Some commands have two names: SW_SHOWNORMAL and SW_NORMAL are both 1, and SW_SHOWMAXIMIZED and
// SW_MAXIMIZE are both 3.
#define SW_SHOWNORMAL 1
#define SW_NORMAL 1
#define SW_SHOWMINIMIZED 2
#define SW_SHOWMAXIMIZED 3
#define SW_MAXIMIZE 3
#define SW_SHOWNOACTIVATE 4
#define SW_SHOW 5
#define SW_MINIMIZE 6
#define SW_SHOWMINNOACTIVE 7
#define SW_SHOWNA 8
#define SW_RESTORE 9
#define SW_SHOWDEFAULT 10

// The flags are ORed together. With SWP_NOSIZE | SWP_NOMOVE, SetWindowPos ignores x, y, cx and cy
// and changes only the z-order.
#define SWP_NOSIZE 0x0001
#define SWP_NOMOVE 0x0002
#define SWP_NOZORDER 0x0004
#define SWP_NOREDRAW 0x0008
#define SWP_NOACTIVATE 0x0010
#define SWP_FRAMECHANGED 0x0020
#define SWP_SHOWWINDOW 0x0040
#define SWP_HIDEWINDOW 0x0080
#define SWP_NOOWNERZORDER 0x0200

VYXAPI BOOL WINAPI ShowWindow(HWND window, int command);
VYXAPI BOOL WINAPI IsWindowVisible(HWND window);
VYXAPI BOOL WINAPI IsWindowEnabled(HWND window);
VYXAPI BOOL WINAPI EnableWindow(HWND window, BOOL enable);
VYXAPI BOOL WINAPI GetWindowRect(HWND window, LPRECT rect);
// The monitor a window lies on (flags MONITOR_DEFAULTTO..., see monitors.h).
VYXAPI HMONITOR WINAPI MonitorFromWindow(HWND window, DWORD flags);
// With no frame, the width and height here are the same as those of GetWindowRect.
VYXAPI BOOL WINAPI GetClientRect(HWND window, LPRECT rect);
VYXAPI BOOL WINAPI MoveWindow(HWND window, int x, int y, int width, int height, BOOL repaint);
VYXAPI BOOL WINAPI SetWindowPos(HWND window, HWND insertAfter, int x, int y, int cx, int cy,
                                UINT flags);
VYXAPI BOOL WINAPI BringWindowToTop(HWND window);
// Converts in place between a window's client coordinates and screen coordinates.
VYXAPI BOOL WINAPI ClientToScreen(HWND window, LPPOINT point);
VYXAPI BOOL WINAPI ScreenToClient(HWND window, LPPOINT point);

// Activation and focus.
VYXAPI BOOL WINAPI SetForegroundWindow(HWND window);
VYXAPI HWND WINAPI GetForegroundWindow(void);
VYXAPI HWND WINAPI GetActiveWindow(void);
VYXAPI HWND WINAPI SetActiveWindow(HWND window);
VYXAPI HWND WINAPI SetFocus(HWND window);
VYXAPI HWND WINAPI GetFocus(void);
