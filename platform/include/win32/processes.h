// kernel32: processes. A process of the machine is a Linux process; its
// Windows process identifier is its Linux pid.
#pragma once

#include "sync.h"
#include "types.h"

#define STILL_ACTIVE 259u

#define PROCESS_TERMINATE 0x0001u
#define PROCESS_QUERY_INFORMATION 0x0400u
#define PROCESS_ALL_ACCESS 0x001F0FFFu

#define CREATE_NEW_CONSOLE 0x00000010u
#define NORMAL_PRIORITY_CLASS 0x00000020u

#define STARTF_USESHOWWINDOW 0x00000001u

typedef struct _STARTUPINFOA {
    DWORD cb;
    LPSTR lpReserved;
    LPSTR lpDesktop;
    LPSTR lpTitle;
    DWORD dwX;
    DWORD dwY;
    DWORD dwXSize;
    DWORD dwYSize;
    DWORD dwXCountChars;
    DWORD dwYCountChars;
    DWORD dwFillAttribute;
    DWORD dwFlags;
    WORD wShowWindow;
    WORD cbReserved2;
    LPBYTE lpReserved2;
    HANDLE hStdInput;
    HANDLE hStdOutput;
    HANDLE hStdError;
} STARTUPINFOA, *LPSTARTUPINFOA;

typedef struct _PROCESS_INFORMATION {
    HANDLE hProcess;
    HANDLE hThread;
    DWORD dwProcessId;
    DWORD dwThreadId;
} PROCESS_INFORMATION, *PPROCESS_INFORMATION, *LPPROCESS_INFORMATION;

// lpEnvironment, when given, is a block of "name=value\0" strings ending in an
// empty one; the machine's own variables are added to it.
VYXAPI BOOL WINAPI CreateProcessA(LPCSTR applicationName, LPSTR commandLine,
                                  LPSECURITY_ATTRIBUTES processAttributes,
                                  LPSECURITY_ATTRIBUTES threadAttributes, BOOL inheritHandles,
                                  DWORD creationFlags, LPVOID environment,
                                  LPCSTR currentDirectory, LPSTARTUPINFOA startupInfo,
                                  LPPROCESS_INFORMATION processInformation);
VYXAPI HANDLE WINAPI OpenProcess(DWORD desiredAccess, BOOL inheritHandle, DWORD processId);
VYXAPI BOOL WINAPI TerminateProcess(HANDLE process, UINT exitCode);
VYXAPI BOOL WINAPI GetExitCodeProcess(HANDLE process, LPDWORD exitCode);
VYXAPI DWORD WINAPI GetCurrentProcessId(void);
VYXAPI HANDLE WINAPI GetCurrentProcess(void);
VYXAPI DWORD WINAPI GetCurrentThreadId(void);
VYXAPI void WINAPI ExitProcess(UINT exitCode) __attribute__((noreturn));

// Tool help: process snapshots. Not on NT 4, where GetProcAddress does not
// find them; the system looks them up by name.
#define TH32CS_SNAPPROCESS 0x00000002u

typedef struct tagPROCESSENTRY32 {
    DWORD dwSize;
    DWORD cntUsage;
    DWORD th32ProcessID;
    DWORD th32DefaultHeapID;
    DWORD th32ModuleID;
    DWORD cntThreads;
    DWORD th32ParentProcessID;
    LONG pcPriClassBase;
    DWORD dwFlags;
    CHAR szExeFile[MAX_PATH];
} PROCESSENTRY32, *PPROCESSENTRY32, *LPPROCESSENTRY32;

VYXAPI HANDLE WINAPI CreateToolhelp32Snapshot(DWORD flags, DWORD processId);
VYXAPI BOOL WINAPI Process32First(HANDLE snapshot, LPPROCESSENTRY32 entry);
VYXAPI BOOL WINAPI Process32Next(HANDLE snapshot, LPPROCESSENTRY32 entry);

