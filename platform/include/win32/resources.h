// user32: resources of a module (string tables, dialog templates, bitmaps,
// icons) and message formatting of resource texts.
#pragma once

#include <cstdarg>

#include "types.h"

#define MAKEINTRESOURCEA(i) ((LPSTR)(ULONG_PTR)((WORD)(i)))
#define IS_INTRESOURCE(p) ((((ULONG_PTR)(p)) >> 16) == 0)

#define RT_CURSOR MAKEINTRESOURCEA(1)
#define RT_BITMAP MAKEINTRESOURCEA(2)
#define RT_ICON MAKEINTRESOURCEA(3)
#define RT_MENU MAKEINTRESOURCEA(4)
#define RT_DIALOG MAKEINTRESOURCEA(5)
#define RT_STRING MAKEINTRESOURCEA(6)
#define RT_GROUP_ICON MAKEINTRESOURCEA(14)

#define LANG_NEUTRAL 0x00
#define LANG_ENGLISH 0x09
#define SUBLANG_NEUTRAL 0x00
#define SUBLANG_DEFAULT 0x01
#define PRIMARYLANGID(l) ((WORD)(l) & 0x3ff)
#define SUBLANGID(l) ((WORD)(l) >> 10)

VYXAPI HRSRC WINAPI FindResourceA(HMODULE module, LPCSTR name, LPCSTR type);
VYXAPI HRSRC WINAPI FindResourceExA(HMODULE module, LPCSTR type, LPCSTR name, WORD language);
VYXAPI HGLOBAL WINAPI LoadResource(HMODULE module, HRSRC resource);
VYXAPI LPVOID WINAPI LockResource(HGLOBAL data);
VYXAPI DWORD WINAPI SizeofResource(HMODULE module, HRSRC resource);

VYXAPI int WINAPI LoadStringA(HINSTANCE instance, UINT id, LPSTR buffer, int bufferMax);
VYXAPI HBITMAP WINAPI LoadBitmapA(HINSTANCE instance, LPCSTR name);
VYXAPI HICON WINAPI LoadIconA(HINSTANCE instance, LPCSTR name);
VYXAPI BOOL WINAPI DestroyIcon(HICON icon);

// An icon's pictures as new bitmaps the caller deletes: the colours, and a
// monochrome mask whose set bits let the screen show through.
typedef struct _ICONINFO {
    BOOL fIcon;
    DWORD xHotspot;
    DWORD yHotspot;
    HBITMAP hbmMask;
    HBITMAP hbmColor;
} ICONINFO, *PICONINFO;
VYXAPI BOOL WINAPI GetIconInfo(HICON icon, PICONINFO info);

// Message formatting (kernel32 on the platform): the system formats resource
// texts with one inserted string.
#define FORMAT_MESSAGE_ALLOCATE_BUFFER 0x00000100
#define FORMAT_MESSAGE_IGNORE_INSERTS 0x00000200
#define FORMAT_MESSAGE_FROM_STRING 0x00000400
#define FORMAT_MESSAGE_ARGUMENT_ARRAY 0x00002000
#define FORMAT_MESSAGE_MAX_WIDTH_MASK 0x000000FF

VYXAPI DWORD WINAPI FormatMessageA(DWORD flags, LPCVOID source, DWORD messageId,
                                   DWORD languageId, LPSTR buffer, DWORD size,
                                   va_list* arguments);
