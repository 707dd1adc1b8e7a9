// Menus (a window's menu bar and pop-up menus) and keyboard accelerators.
// Menus belong to the process that made them; GetMenu of another process's
// window is null.
#pragma once

#include "win32/types.h"

DECLARE_HANDLE(HACCEL);

#define RT_ACCELERATOR MAKEINTRESOURCEA(9)
#define RT_TOOLBAR MAKEINTRESOURCEA(241)

// Item flags of AppendMenuA, EnableMenuItem, CheckMenuItem and GetMenuState.
#define MF_STRING 0x0000
#define MF_ENABLED 0x0000
#define MF_UNCHECKED 0x0000
#define MF_BYCOMMAND 0x0000
#define MF_GRAYED 0x0001
#define MF_DISABLED 0x0002
#define MF_CHECKED 0x0008
#define MF_POPUP 0x0010
#define MF_END 0x0080
#define MF_BYPOSITION 0x0400
#define MF_SEPARATOR 0x0800
#define MF_DEFAULT 0x1000

// MENUITEMINFOA.
#define MFT_STRING 0x0000
#define MFT_SEPARATOR 0x0800
#define MFS_ENABLED 0x0000
#define MFS_UNCHECKED 0x0000
#define MFS_GRAYED 0x0003
#define MFS_DISABLED 0x0003
#define MFS_CHECKED 0x0008
#define MFS_DEFAULT 0x1000
#define MIIM_STATE 0x0001
#define MIIM_ID 0x0002
#define MIIM_SUBMENU 0x0004
#define MIIM_TYPE 0x0010
#define MIIM_DATA 0x0020
#define MIIM_STRING 0x0040
#define MIIM_FTYPE 0x0100

typedef struct tagMENUITEMINFOA {
    UINT cbSize;
    UINT fMask;
    UINT fType;
    UINT fState;
    UINT wID;
    HMENU hSubMenu;
    HBITMAP hbmpChecked;
    HBITMAP hbmpUnchecked;
    ULONG_PTR dwItemData;
    LPSTR dwTypeData;
    UINT cch;
} MENUITEMINFOA, *LPMENUITEMINFOA;
typedef const MENUITEMINFOA* LPCMENUITEMINFOA;

// TrackPopupMenu.
#define TPM_LEFTALIGN 0x0000
#define TPM_LEFTBUTTON 0x0000
#define TPM_RIGHTBUTTON 0x0002
#define TPM_NONOTIFY 0x0080
#define TPM_RETURNCMD 0x0100

#define WM_CONTEXTMENU 0x007B
#define WM_INITMENU 0x0116
#define WM_INITMENUPOPUP 0x0117

VYXAPI HMENU WINAPI CreateMenu(void);
VYXAPI HMENU WINAPI CreatePopupMenu(void);
// Destroys the menu and the pop-up menus it holds.
VYXAPI BOOL WINAPI DestroyMenu(HMENU menu);
VYXAPI BOOL WINAPI IsMenu(HMENU menu);
// From a MENU or MENUEX resource of the module.
VYXAPI HMENU WINAPI LoadMenuA(HINSTANCE instance, LPCSTR name);
VYXAPI HMENU WINAPI LoadMenuIndirectA(const void* menuTemplate);

VYXAPI BOOL WINAPI SetMenu(HWND window, HMENU menu);
VYXAPI HMENU WINAPI GetMenu(HWND window);
VYXAPI BOOL WINAPI DrawMenuBar(HWND window);

// newItem is the command identifier, or the pop-up menu with MF_POPUP.
VYXAPI BOOL WINAPI AppendMenuA(HMENU menu, UINT flags, UINT_PTR newItem, LPCSTR text);
VYXAPI BOOL WINAPI InsertMenuItemA(HMENU menu, UINT item, BOOL byPosition,
                                   LPCMENUITEMINFOA info);
VYXAPI BOOL WINAPI GetMenuItemInfoA(HMENU menu, UINT item, BOOL byPosition,
                                    LPMENUITEMINFOA info);
// Removes an item; DeleteMenu also destroys its pop-up menu.
VYXAPI BOOL WINAPI RemoveMenu(HMENU menu, UINT item, UINT flags);
VYXAPI BOOL WINAPI DeleteMenu(HMENU menu, UINT item, UINT flags);
// The item's previous state (MF_GRAYED | MF_DISABLED, MF_CHECKED), or -1
// (0xFFFFFFFF) when there is no such item.
VYXAPI BOOL WINAPI EnableMenuItem(HMENU menu, UINT item, UINT flags);
VYXAPI DWORD WINAPI CheckMenuItem(HMENU menu, UINT item, UINT flags);
VYXAPI UINT WINAPI GetMenuState(HMENU menu, UINT item, UINT flags);
VYXAPI HMENU WINAPI GetSubMenu(HMENU menu, int position);
VYXAPI int WINAPI GetMenuItemCount(HMENU menu);
// The command identifier at a position; -1 (0xFFFFFFFF) for a pop-up or none.
VYXAPI UINT WINAPI GetMenuItemID(HMENU menu, int position);
VYXAPI int WINAPI GetMenuStringA(HMENU menu, UINT item, LPSTR buffer, int bufferMax, UINT flags);

// Shows a pop-up menu for `owner` (WM_INITMENUPOPUP first) and waits for the
// choice: the UI driver's (step "menu <id>"), else a person's on the screen
// when the driver waits for someone; nobody there dismisses it. With TPM_RETURNCMD the result is the chosen command (0 for none),
// otherwise the command goes to the owner as WM_COMMAND and the result is
// TRUE when something was chosen.
VYXAPI BOOL WINAPI TrackPopupMenu(HMENU menu, UINT flags, int x, int y, int reserved,
                                  HWND owner, const RECT* ignored);

// Accelerators.
#define FVIRTKEY 0x01
#define FNOINVERT 0x02
#define FSHIFT 0x04
#define FCONTROL 0x08
#define FALT 0x10

typedef struct tagACCEL {
    BYTE fVirt;
    WORD key;
    WORD cmd;
} ACCEL, *LPACCEL;

VYXAPI HACCEL WINAPI LoadAcceleratorsA(HINSTANCE instance, LPCSTR name);
VYXAPI HACCEL WINAPI CreateAcceleratorTableA(LPACCEL entries, int count);
VYXAPI BOOL WINAPI DestroyAcceleratorTable(HACCEL table);
VYXAPI int WINAPI CopyAcceleratorTableA(HACCEL table, LPACCEL entries, int count);
// A key message matching an entry becomes WM_COMMAND (the command in the low
// word, 1 in the high word) sent to `window`; TRUE when it did. The entry's
// Shift, Ctrl and Alt must match the keyboard state; a disabled menu item of
// the window's menu with that command stops it.
VYXAPI int WINAPI TranslateAcceleratorA(HWND window, HACCEL table, LPMSG msg);
