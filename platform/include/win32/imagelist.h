// comctl32: image lists. A list holds images of one size, cut from bitmaps,
// each with a mask when the list is made with ILC_MASK; drawing goes through
// gdi32's block transfers. Handles stay valid until ImageList_Destroy; any
// call with a destroyed or unknown handle fails without harm.
#pragma once

#include "dialogs.h"
#include "types.h"

struct _IMAGELIST;
typedef struct _IMAGELIST* HIMAGELIST;

#define ILC_MASK 0x0001
#define ILC_COLOR 0x0000
#define ILC_COLORDDB 0x00FE
#define ILC_COLOR4 0x0004
#define ILC_COLOR8 0x0008
#define ILC_COLOR16 0x0010
#define ILC_COLOR24 0x0018
#define ILC_COLOR32 0x0020

// Drawing: ILD_NORMAL draws over the list's background colour, or masked
// when that is CLR_NONE (the default); ILD_TRANSPARENT always masked.
#define ILD_NORMAL 0x0000
#define ILD_TRANSPARENT 0x0001
#define ILD_MASK 0x0010
#define ILD_IMAGE 0x0020

#define CLR_NONE 0xFFFFFFFF
#define CLR_DEFAULT 0xFF000000

VYXAPI HIMAGELIST WINAPI ImageList_Create(int cx, int cy, UINT flags, int initial, int grow);
VYXAPI BOOL WINAPI ImageList_Destroy(HIMAGELIST list);
VYXAPI int WINAPI ImageList_GetImageCount(HIMAGELIST list);
VYXAPI BOOL WINAPI ImageList_GetIconSize(HIMAGELIST list, int* cx, int* cy);
VYXAPI int WINAPI ImageList_Add(HIMAGELIST list, HBITMAP image, HBITMAP mask);
VYXAPI int WINAPI ImageList_AddMasked(HIMAGELIST list, HBITMAP image, COLORREF maskColor);
// index -1 adds the icon; otherwise replaces that image.
VYXAPI int WINAPI ImageList_ReplaceIcon(HIMAGELIST list, int index, HICON icon);
inline int ImageList_AddIcon(HIMAGELIST list, HICON icon) { return ImageList_ReplaceIcon(list, -1, icon); }
VYXAPI BOOL WINAPI ImageList_Remove(HIMAGELIST list, int index);
VYXAPI COLORREF WINAPI ImageList_SetBkColor(HIMAGELIST list, COLORREF color);
VYXAPI COLORREF WINAPI ImageList_GetBkColor(HIMAGELIST list);
VYXAPI BOOL WINAPI ImageList_Draw(HIMAGELIST list, int index, HDC dc, int x, int y, UINT style);
// A bitmap of the module (or a file with LR_LOADFROMFILE) cut into images
// cx wide; maskColor CLR_NONE for no mask.
VYXAPI HIMAGELIST WINAPI ImageList_LoadImageA(HINSTANCE instance, LPCSTR name, int cx, int grow,
                                              COLORREF maskColor, UINT type, UINT flags);
inline HIMAGELIST ImageList_LoadBitmapA(HINSTANCE instance, LPCSTR name, int cx, int grow,
                                        COLORREF maskColor) {
    return ImageList_LoadImageA(instance, name, cx, grow, maskColor, IMAGE_BITMAP, 0);
}
