// kernel32: code pages and text-encoding tests. Texts of the system are 8-bit
// in the machine's ANSI code page; WCHAR text is UTF-16.
#pragma once

#include "types.h"

#define CP_ACP 0
#define CP_OEMCP 1
#define CP_MACCP 2
#define CP_THREAD_ACP 3
#define CP_UTF8 65001

#define MB_PRECOMPOSED 0x00000001
#define MB_COMPOSITE 0x00000002
#define MB_USEGLYPHCHARS 0x00000004
#define MB_ERR_INVALID_CHARS 0x00000008

#define WC_DISCARDNS 0x00000010
#define WC_SEPCHARS 0x00000020
#define WC_DEFAULTCHAR 0x00000040
#define WC_COMPOSITECHECK 0x00000200
#define WC_NO_BEST_FIT_CHARS 0x00000400

#define IS_TEXT_UNICODE_ASCII16 0x0001
#define IS_TEXT_UNICODE_REVERSE_ASCII16 0x0010
#define IS_TEXT_UNICODE_STATISTICS 0x0002
#define IS_TEXT_UNICODE_REVERSE_STATISTICS 0x0020
#define IS_TEXT_UNICODE_SIGNATURE 0x0008
#define IS_TEXT_UNICODE_REVERSE_SIGNATURE 0x0080
#define IS_TEXT_UNICODE_ODD_LENGTH 0x0200
#define IS_TEXT_UNICODE_NULL_BYTES 0x1000
#define IS_TEXT_UNICODE_UNICODE_MASK 0x000F
#define IS_TEXT_UNICODE_REVERSE_MASK 0x00F0
#define IS_TEXT_UNICODE_NOT_UNICODE_MASK 0x0F00
#define IS_TEXT_UNICODE_NOT_ASCII_MASK 0xF000

VYXAPI UINT WINAPI GetACP(void);
// Whether `byte` starts a two-byte character in the machine's ANSI code page.
VYXAPI BOOL WINAPI IsDBCSLeadByte(BYTE byte);

VYXAPI int WINAPI MultiByteToWideChar(UINT codePage, DWORD flags, LPCSTR multiByteStr,
                                      int multiByteCount, LPWSTR wideCharStr, int wideCharCount);
VYXAPI int WINAPI WideCharToMultiByte(UINT codePage, DWORD flags, LPCWSTR wideCharStr,
                                      int wideCharCount, LPSTR multiByteStr, int multiByteCount,
                                      LPCSTR defaultChar, LPBOOL usedDefaultChar);

VYXAPI BOOL WINAPI IsTextUnicode(const VOID* buffer, int size, LPINT result);
