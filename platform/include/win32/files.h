// kernel32: files, folders and searches on the machine's drives. Every path
// is a Windows path, looked up without regard to case.
#pragma once

#include "sync.h"
#include "types.h"

// Declares kernel32's calls on folders and files: the Windows, system and current folders,
// copying, deleting, attributes, and searches by pattern. A search starts with FindFirstFileA,
// which returns a handle and the first match. FindNextFileA fills in each further match until it
// fails, and FindClose frees the handle.
#define FILE_ATTRIBUTE_READONLY 0x00000001
#define FILE_ATTRIBUTE_HIDDEN 0x00000002
#define FILE_ATTRIBUTE_SYSTEM 0x00000004
#define FILE_ATTRIBUTE_DIRECTORY 0x00000010
#define FILE_ATTRIBUTE_ARCHIVE 0x00000020
#define FILE_ATTRIBUTE_NORMAL 0x00000080
// GetFileAttributesA returns this when the path cannot be found; compare with it before testing
// bits, since every bit is set in it.
#define INVALID_FILE_ATTRIBUTES ((DWORD)-1)

typedef struct _WIN32_FIND_DATAA {
    DWORD dwFileAttributes;
    FILETIME ftCreationTime;
    FILETIME ftLastAccessTime;
    FILETIME ftLastWriteTime;
    DWORD nFileSizeHigh;
    DWORD nFileSizeLow;
    DWORD dwReserved0;
    DWORD dwReserved1;
    CHAR cFileName[MAX_PATH];
    CHAR cAlternateFileName[14];
} WIN32_FIND_DATAA, *PWIN32_FIND_DATAA, *LPWIN32_FIND_DATAA;

VYXAPI UINT WINAPI GetWindowsDirectoryA(LPSTR buffer, UINT size);
VYXAPI UINT WINAPI GetSystemDirectoryA(LPSTR buffer, UINT size);
VYXAPI DWORD WINAPI GetCurrentDirectoryA(DWORD size, LPSTR buffer);
VYXAPI BOOL WINAPI SetCurrentDirectoryA(LPCSTR pathName);
VYXAPI BOOL WINAPI CreateDirectoryA(LPCSTR pathName, LPSECURITY_ATTRIBUTES security);

VYXAPI BOOL WINAPI CopyFileA(LPCSTR existingFileName, LPCSTR newFileName, BOOL failIfExists);
VYXAPI BOOL WINAPI DeleteFileA(LPCSTR fileName);
VYXAPI DWORD WINAPI GetFileAttributesA(LPCSTR fileName);

VYXAPI HANDLE WINAPI FindFirstFileA(LPCSTR fileName, LPWIN32_FIND_DATAA findData);
VYXAPI BOOL WINAPI FindNextFileA(HANDLE findFile, LPWIN32_FIND_DATAA findData);
VYXAPI BOOL WINAPI FindClose(HANDLE findFile);
