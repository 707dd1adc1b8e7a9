// kernel32: the version of the machine's OS.
#pragma once

#include "types.h"

#define VER_PLATFORM_WIN32s 0
#define VER_PLATFORM_WIN32_WINDOWS 1
#define VER_PLATFORM_WIN32_NT 2

// dwPlatformId holds one of the VER_PLATFORM_* values above. szCSDVersion is a fixed buffer of 128
// chars.
typedef struct _OSVERSIONINFOA {
    DWORD dwOSVersionInfoSize;
    DWORD dwMajorVersion;
    DWORD dwMinorVersion;
    DWORD dwBuildNumber;
    DWORD dwPlatformId;
    CHAR szCSDVersion[128];
} OSVERSIONINFOA, *POSVERSIONINFOA, *LPOSVERSIONINFOA;

VYXAPI BOOL WINAPI GetVersionExA(LPOSVERSIONINFOA versionInfo);
VYXAPI DWORD WINAPI GetVersion(void);
