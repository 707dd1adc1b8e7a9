// Regions and clipping (gdi32); update regions, WM_PAINT, the non-client
// area and the 3-D drawing of frames and controls (user32).
#pragma once

#include "types.h"

// Button and static styles that only their painting tells apart.
#define BS_RADIOBUTTON 0x00000004L
#define BS_AUTORADIOBUTTON 0x00000009L
#define SS_RIGHT 0x00000002L
#define SS_NOPREFIX 0x00000080L

#define OBJ_REGION 8

// DrawTextA's ellipses beside DT_END_ELLIPSIS: in the middle of a path, or
// after the last word that fits.
#define DT_PATH_ELLIPSIS 0x00004000
#define DT_WORD_ELLIPSIS 0x00040000

// Region kinds (also what clipping functions return).
#define ERROR 0
#define NULLREGION 1
#define SIMPLEREGION 2
#define COMPLEXREGION 3
#define RGN_ERROR ERROR

// CombineRgn modes.
#define RGN_AND 1
#define RGN_OR 2
#define RGN_XOR 3
#define RGN_DIFF 4
#define RGN_COPY 5

VYXAPI HRGN WINAPI CreateRectRgn(int left, int top, int right, int bottom);
VYXAPI HRGN WINAPI CreateRectRgnIndirect(const RECT* rect);
VYXAPI BOOL WINAPI SetRectRgn(HRGN region, int left, int top, int right, int bottom);
VYXAPI int WINAPI CombineRgn(HRGN dest, HRGN a, HRGN b, int mode);
VYXAPI int WINAPI GetRgnBox(HRGN region, LPRECT rect);
VYXAPI BOOL WINAPI PtInRegion(HRGN region, int x, int y);
VYXAPI int WINAPI OffsetRgn(HRGN region, int dx, int dy);
VYXAPI int WINAPI SelectClipRgn(HDC dc, HRGN region);
VYXAPI int WINAPI GetClipBox(HDC dc, LPRECT rect);

// Rectangles.
VYXAPI BOOL WINAPI SetRect(LPRECT rect, int left, int top, int right, int bottom);
VYXAPI BOOL WINAPI SetRectEmpty(LPRECT rect);
VYXAPI BOOL WINAPI IsRectEmpty(const RECT* rect);
VYXAPI BOOL WINAPI InflateRect(LPRECT rect, int dx, int dy);
VYXAPI BOOL WINAPI OffsetRect(LPRECT rect, int dx, int dy);
VYXAPI BOOL WINAPI IntersectRect(LPRECT out, const RECT* a, const RECT* b);
VYXAPI BOOL WINAPI PtInRect(const RECT* rect, POINT point);

// Update regions and painting.
typedef struct tagPAINTSTRUCT {
    HDC hdc;
    BOOL fErase;
    RECT rcPaint;
    BOOL fRestore;
    BOOL fIncUpdate;
    BYTE rgbReserved[32];
} PAINTSTRUCT, *LPPAINTSTRUCT;

#define RDW_INVALIDATE 0x0001
#define RDW_INTERNALPAINT 0x0002
#define RDW_ERASE 0x0004
#define RDW_VALIDATE 0x0008
#define RDW_NOINTERNALPAINT 0x0010
#define RDW_NOERASE 0x0020
#define RDW_NOCHILDREN 0x0040
#define RDW_ALLCHILDREN 0x0080
#define RDW_UPDATENOW 0x0100
#define RDW_ERASENOW 0x0200
#define RDW_FRAME 0x0400
#define RDW_NOFRAME 0x0800

VYXAPI BOOL WINAPI InvalidateRect(HWND window, const RECT* rect, BOOL erase);
VYXAPI BOOL WINAPI InvalidateRgn(HWND window, HRGN region, BOOL erase);
VYXAPI BOOL WINAPI ValidateRect(HWND window, const RECT* rect);
VYXAPI BOOL WINAPI GetUpdateRect(HWND window, LPRECT rect, BOOL erase);
VYXAPI int WINAPI GetUpdateRgn(HWND window, HRGN region, BOOL erase);
VYXAPI BOOL WINAPI UpdateWindow(HWND window);
VYXAPI BOOL WINAPI RedrawWindow(HWND window, const RECT* rect, HRGN region, UINT flags);
VYXAPI HDC WINAPI BeginPaint(HWND window, LPPAINTSTRUCT paint);
VYXAPI BOOL WINAPI EndPaint(HWND window, const PAINTSTRUCT* paint);

// The non-client area.
#define WM_NCCALCSIZE 0x0083
#define WM_NCHITTEST 0x0084
#define WM_NCPAINT 0x0085

#define HTERROR (-2)
#define HTTRANSPARENT (-1)
#define HTNOWHERE 0
#define HTCLIENT 1
#define HTCAPTION 2
#define HTSYSMENU 3
#define HTMENU 5
#define HTLEFT 10
#define HTRIGHT 11
#define HTTOP 12
#define HTTOPLEFT 13
#define HTTOPRIGHT 14
#define HTBOTTOM 15
#define HTBOTTOMLEFT 16
#define HTBOTTOMRIGHT 17
#define HTBORDER 18
#define HTCLOSE 20

typedef struct tagNCCALCSIZE_PARAMS {
    RECT rgrc[3];
    struct tagWINDOWPOS* lppos;
} NCCALCSIZE_PARAMS, *LPNCCALCSIZE_PARAMS;

VYXAPI BOOL WINAPI AdjustWindowRectEx(LPRECT rect, DWORD style, BOOL menu, DWORD exStyle);
VYXAPI BOOL WINAPI AdjustWindowRect(LPRECT rect, DWORD style, BOOL menu);

// The menu bar: one line of SM_CYMENU pixels below the caption.
#define SM_CYMENU 15
// Where item `item` (by position) of the window's menu bar lies on the
// screen; FALSE when `menu` is not the window's menu bar or has no such item.
VYXAPI BOOL WINAPI GetMenuItemRect(HWND window, HMENU menu, UINT item, LPRECT rect);

// 3-D edges.
#define BDR_RAISEDOUTER 0x0001
#define BDR_SUNKENOUTER 0x0002
#define BDR_RAISEDINNER 0x0004
#define BDR_SUNKENINNER 0x0008
#define EDGE_RAISED (BDR_RAISEDOUTER | BDR_RAISEDINNER)
#define EDGE_SUNKEN (BDR_SUNKENOUTER | BDR_SUNKENINNER)
#define EDGE_ETCHED (BDR_SUNKENOUTER | BDR_RAISEDINNER)
#define EDGE_BUMP (BDR_RAISEDOUTER | BDR_SUNKENINNER)

#define BF_LEFT 0x0001
#define BF_TOP 0x0002
#define BF_RIGHT 0x0004
#define BF_BOTTOM 0x0008
#define BF_RECT (BF_LEFT | BF_TOP | BF_RIGHT | BF_BOTTOM)
#define BF_MIDDLE 0x0800
#define BF_SOFT 0x1000
#define BF_ADJUST 0x2000
#define BF_FLAT 0x4000
#define BF_MONO 0x8000

VYXAPI BOOL WINAPI DrawEdge(HDC dc, LPRECT rect, UINT edge, UINT flags);

// Text with tabs moved to stops measured from `tabOrigin`: none given, every
// eight average characters; one, every that many pixels; more, at each.
// Both give the text's width in the low word and its height in the high one.
VYXAPI LONG WINAPI TabbedTextOutA(HDC dc, int x, int y, LPCSTR text, int count, int tabCount,
                                  const INT* tabStops, int tabOrigin);
VYXAPI DWORD WINAPI GetTabbedTextExtentA(HDC dc, LPCSTR text, int count, int tabCount,
                                         const INT* tabStops);

// Frame controls.
#define DFC_CAPTION 1
#define DFC_SCROLL 3
#define DFC_BUTTON 4

#define DFCS_CAPTIONCLOSE 0x0000
#define DFCS_SCROLLDOWN 0x0001
#define DFCS_SCROLLCOMBOBOX 0x0005
#define DFCS_SCROLLSIZEGRIP 0x0008
#define DFCS_BUTTONCHECK 0x0000
#define DFCS_BUTTONRADIO 0x0004
#define DFCS_BUTTONPUSH 0x0010
#define DFCS_INACTIVE 0x0100
#define DFCS_PUSHED 0x0200
#define DFCS_CHECKED 0x0400
#define DFCS_FLAT 0x4000
#define DFCS_MONO 0x8000

VYXAPI BOOL WINAPI DrawFrameControl(HDC dc, LPRECT rect, UINT type, UINT state);
VYXAPI BOOL WINAPI DrawFocusRect(HDC dc, const RECT* rect);

// Icons.
#define DI_MASK 0x0001
#define DI_IMAGE 0x0002
#define DI_NORMAL 0x0003

VYXAPI BOOL WINAPI DrawIcon(HDC dc, int x, int y, HICON icon);
VYXAPI BOOL WINAPI DrawIconEx(HDC dc, int x, int y, HICON icon, int width, int height, UINT step,
                              HBRUSH flickerFreeBrush, UINT flags);
