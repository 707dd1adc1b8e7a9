// Basic Win32 types, with the widths they have on Windows.
#pragma once

#include <cstddef>
#include <cstdint>

#define WINAPI
#define CALLBACK
#define APIENTRY
#define STDMETHODCALLTYPE

// Every platform function is exported from its platform library.
#define VYXAPI extern "C" __attribute__((visibility("default")))
// A module's named exports (what GetProcAddress finds).
#define DLLEXPORT extern "C" __attribute__((visibility("default")))

#ifndef TRUE
// Defined only when absent, so a definition from another header wins.
#define TRUE 1
#define FALSE 0
#endif

#define MAX_PATH 260

// BOOL is a plain int, so any non-zero value counts as true. Test results against FALSE, not
// against TRUE.
typedef int BOOL;
typedef int INT;
typedef unsigned int UINT;
// LONG and ULONG are fixed at 32 bits, even in this 64-bit build, where the C type long is wider.
typedef int32_t LONG;
typedef uint32_t ULONG;
typedef uint32_t DWORD;
typedef uint16_t WORD;
typedef uint8_t BYTE;
typedef int16_t SHORT;
typedef uint16_t USHORT;
typedef char CHAR;
typedef unsigned char UCHAR;
// WCHAR is a 16-bit char16_t, so wide strings hold UTF-16 code units.
typedef char16_t WCHAR;
typedef int64_t LONGLONG;
typedef uint64_t ULONGLONG;
typedef intptr_t INT_PTR;
typedef uintptr_t UINT_PTR;
typedef intptr_t LONG_PTR;
typedef uintptr_t ULONG_PTR;
typedef uintptr_t DWORD_PTR;
// HRESULT is a signed 32-bit value, so failure codes with the top bit set are negative.
typedef int32_t HRESULT;
typedef WORD ATOM;
typedef DWORD COLORREF;
typedef DWORD LCID;
typedef WORD LANGID;

typedef void VOID;
typedef void* PVOID;
typedef void* LPVOID;
typedef const void* LPCVOID;
typedef BYTE* LPBYTE;
typedef BYTE* PBYTE;
typedef const BYTE* LPCBYTE;
typedef DWORD* LPDWORD;
typedef DWORD* PDWORD;
typedef LONG* PLONG;
typedef LONG* LPLONG;
typedef BOOL* LPBOOL;
typedef INT* LPINT;
typedef WORD* LPWORD;
typedef CHAR* LPSTR;
typedef const CHAR* LPCSTR;
typedef WCHAR* LPWSTR;
typedef const WCHAR* LPCWSTR;

// WPARAM is unsigned and LPARAM and LRESULT are signed, all pointer-wide, so a pointer fits in a
// message parameter or result.
typedef UINT_PTR WPARAM;
typedef LONG_PTR LPARAM;
typedef LONG_PTR LRESULT;

// Each handle gets its own incomplete struct pointer type, so passing an HWND where an HKEY is
// wanted does not compile.
#define DECLARE_HANDLE(name) \
    struct name##__;         \
    typedef struct name##__* name
typedef void* HANDLE;
typedef HANDLE* LPHANDLE;
DECLARE_HANDLE(HWND);
DECLARE_HANDLE(HINSTANCE);
DECLARE_HANDLE(HKEY);
DECLARE_HANDLE(HDC);
DECLARE_HANDLE(HMONITOR);
DECLARE_HANDLE(HHOOK);
// Any GDI handle converts to HGDIOBJ, as with the platform's strict handle types.
typedef void* HGDIOBJ;
DECLARE_HANDLE(HBITMAP);
DECLARE_HANDLE(HBRUSH);
DECLARE_HANDLE(HPEN);
DECLARE_HANDLE(HFONT);
DECLARE_HANDLE(HPALETTE);
DECLARE_HANDLE(HRGN);
DECLARE_HANDLE(HICON);
DECLARE_HANDLE(HMENU);
DECLARE_HANDLE(HRSRC);
DECLARE_HANDLE(HGLOBAL);
// HMODULE is the same type as HINSTANCE, and HCURSOR is the same as HICON, so these convert
// freely.
typedef HINSTANCE HMODULE;
typedef HICON HCURSOR;
typedef HKEY* PHKEY;
typedef LONG LSTATUS;
typedef DWORD REGSAM;

typedef LONG_PTR(WINAPI* FARPROC)();

// All bits set, which is not the null pointer. Failure checks must use the value the particular
// call returns on failure.
#define INVALID_HANDLE_VALUE ((HANDLE)(LONG_PTR)-1)

// LOWORD(0x12345678) gives 0x5678 and HIWORD(0x12345678) gives 0x1234. The argument is widened to
// DWORD_PTR first, so pointers and LPARAMs work too.
#define LOWORD(l) ((WORD)(((DWORD_PTR)(l)) & 0xffff))
#define HIWORD(l) ((WORD)((((DWORD_PTR)(l)) >> 16) & 0xffff))
#define LOBYTE(w) ((BYTE)(((DWORD_PTR)(w)) & 0xff))
// MAKELONG(0x5678, 0x1234) gives 0x12345678: a becomes the low word and b is shifted into the high
// word.
#define MAKELONG(a, b) ((LONG)(((WORD)(((DWORD_PTR)(a)) & 0xffff)) | ((DWORD)((WORD)(((DWORD_PTR)(b)) & 0xffff))) << 16))
#define MAKEWPARAM(l, h) ((WPARAM)(DWORD)MAKELONG(l, h))
#define MAKELPARAM(l, h) ((LPARAM)(DWORD)MAKELONG(l, h))
// MAKELANGID(LANG_ENGLISH, SUBLANG_DEFAULT) gives (1 << 10) | 0x09 = 0x0409. PRIMARYLANGID and
// SUBLANGID in resources.h take it apart again.
#define MAKELANGID(p, s) ((((WORD)(s)) << 10) | (WORD)(p))

typedef struct tagRECT {
    LONG left;
    LONG top;
    LONG right;
    LONG bottom;
} RECT, *PRECT, *LPRECT;
typedef const RECT* LPCRECT;

typedef struct tagPOINT {
    LONG x;
    LONG y;
} POINT, *PPOINT, *LPPOINT;

typedef struct tagSIZE {
    LONG cx;
    LONG cy;
} SIZE, *PSIZE, *LPSIZE;

typedef struct _FILETIME {
    DWORD dwLowDateTime;
    DWORD dwHighDateTime;
} FILETIME, *PFILETIME, *LPFILETIME;

typedef struct _GUID {
    DWORD Data1;
    WORD Data2;
    WORD Data3;
    // The four fields make 4 + 2 + 2 + 8 = 16 bytes.
    BYTE Data4[8];
} GUID, IID, CLSID;
