// kernel32: private profile ("INI") files, read and written one key at a time.
#pragma once

#include "types.h"

VYXAPI DWORD WINAPI GetPrivateProfileStringA(LPCSTR appName, LPCSTR keyName, LPCSTR defaultValue,
                                             LPSTR returnedString, DWORD size, LPCSTR fileName);
VYXAPI UINT WINAPI GetPrivateProfileIntA(LPCSTR appName, LPCSTR keyName, INT defaultValue,
                                         LPCSTR fileName);
VYXAPI BOOL WINAPI WritePrivateProfileStringA(LPCSTR appName, LPCSTR keyName, LPCSTR string,
                                              LPCSTR fileName);
