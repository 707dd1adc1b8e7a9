// kernel32: global memory. A moveable block is reached through a handle that
// GlobalLock turns into its address; a fixed block's handle is its address.
// Blocks belong to the process that made them.
#pragma once

#include "types.h"

typedef ULONG_PTR SIZE_T;

#define ERROR_NOT_LOCKED 158L

#define GMEM_FIXED 0x0000
#define GMEM_MOVEABLE 0x0002
#define GMEM_ZEROINIT 0x0040
#define GHND (GMEM_MOVEABLE | GMEM_ZEROINIT)
#define GPTR (GMEM_FIXED | GMEM_ZEROINIT)

VYXAPI HGLOBAL WINAPI GlobalAlloc(UINT flags, SIZE_T bytes);
// Null on an unknown handle (ERROR_INVALID_HANDLE); each lock counts.
VYXAPI LPVOID WINAPI GlobalLock(HGLOBAL memory);
// TRUE while the block stays locked; FALSE with last error NO_ERROR when the
// last lock is gone, with ERROR_NOT_LOCKED when there was none.
VYXAPI BOOL WINAPI GlobalUnlock(HGLOBAL memory);
// The size asked for; 0 on an unknown handle (ERROR_INVALID_HANDLE).
VYXAPI SIZE_T WINAPI GlobalSize(HGLOBAL memory);
// Null when freed; the handle again on failure (ERROR_INVALID_HANDLE).
VYXAPI HGLOBAL WINAPI GlobalFree(HGLOBAL memory);
