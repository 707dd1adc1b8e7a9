// kernel32: handles, waits and named mutexes shared between the processes of
// the machine.
#pragma once

#include "types.h"

typedef struct _SECURITY_ATTRIBUTES {
    DWORD nLength;
    LPVOID lpSecurityDescriptor;
    BOOL bInheritHandle;
} SECURITY_ATTRIBUTES, *PSECURITY_ATTRIBUTES, *LPSECURITY_ATTRIBUTES;

#define INFINITE 0xFFFFFFFFu

#define WAIT_OBJECT_0 0x00000000u
#define WAIT_ABANDONED 0x00000080u
#define WAIT_TIMEOUT 0x00000102u
#define WAIT_FAILED 0xFFFFFFFFu

#define SYNCHRONIZE 0x00100000u
#define MUTEX_ALL_ACCESS 0x001F0001u

#define ERROR_NOT_OWNER 288L

VYXAPI BOOL WINAPI CloseHandle(HANDLE handle);

// Waits on a process, a thread (its process) or a mutex. The timeout follows
// the machine's clock scale, as Sleep does.
VYXAPI DWORD WINAPI WaitForSingleObject(HANDLE handle, DWORD milliseconds);

VYXAPI HANDLE WINAPI CreateMutexA(LPSECURITY_ATTRIBUTES attributes, BOOL initialOwner, LPCSTR name);
VYXAPI HANDLE WINAPI OpenMutexA(DWORD desiredAccess, BOOL inheritHandle, LPCSTR name);
VYXAPI BOOL WINAPI ReleaseMutex(HANDLE mutex);
