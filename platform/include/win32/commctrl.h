// comctl32: the common controls. Their window classes exist in a process
// once InitCommonControls or InitCommonControlsEx has run there. As on the
// platform, this header brings the whole family: image lists, list view,
// tree view, tab control, trackbar, animation and property sheets.
#pragma once

#include "imagelist.h"
#include "imagelist_blend.h"
#include "listview.h"
#include "messages.h"
#include "prsht.h"
#include "tabctrl.h"
#include "trackbar.h"
#include "treeview.h"
#include "types.h"
#include "windows.h"

typedef struct tagINITCOMMONCONTROLSEX {
    DWORD dwSize;
    DWORD dwICC;
} INITCOMMONCONTROLSEX, *LPINITCOMMONCONTROLSEX;

#define ICC_LISTVIEW_CLASSES 0x00000001
#define ICC_TREEVIEW_CLASSES 0x00000002
#define ICC_BAR_CLASSES 0x00000004
#define ICC_TAB_CLASSES 0x00000008
#define ICC_ANIMATE_CLASS 0x00000080
#define ICC_WIN95_CLASSES 0x000000FF

VYXAPI void WINAPI InitCommonControls(void);
VYXAPI BOOL WINAPI InitCommonControlsEx(const INITCOMMONCONTROLSEX* init);

// Animation control: plays an uncompressed or RLE8 RIFF AVI clip without
// sound, on a clock of its own (it keeps playing while the thread that owns
// it sleeps).
#define ANIMATE_CLASSA "SysAnimate32"
#define ACS_CENTER 0x0001
#define ACS_TRANSPARENT 0x0002
#define ACS_AUTOPLAY 0x0004
#define ACS_TIMER 0x0008

#define ACM_OPENA (WM_USER + 100)
#define ACM_PLAY (WM_USER + 101)
#define ACM_STOP (WM_USER + 102)
// Notifications to the parent, as WM_COMMAND with the control's identifier.
#define ACN_START 1
#define ACN_STOP 2

// ACM_OPENA: lParam names the clip file (null closes it); wParam is the
// module of a clip given by resource identifier. ACM_PLAY: wParam repeat
// count (-1 without end), lParam MAKELONG(first frame, last frame; -1 the
// clip's last).
inline BOOL Animate_Open(HWND w, LPCSTR file) {
    return BOOL(SendMessageA(w, ACM_OPENA, 0, reinterpret_cast<LPARAM>(file)));
}
inline BOOL Animate_Play(HWND w, int from, int to, int repeat) {
    return BOOL(SendMessageA(w, ACM_PLAY, WPARAM(UINT(repeat)), LPARAM(MAKELONG(from, to))));
}
inline BOOL Animate_Stop(HWND w) { return BOOL(SendMessageA(w, ACM_STOP, 0, 0)); }
inline BOOL Animate_Close(HWND w) { return Animate_Open(w, nullptr); }
