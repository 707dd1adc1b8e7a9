// kernel32: private profile ("INI") files, read and written one key or one
// section at a time.
#pragma once

#include "types.h"

VYXAPI DWORD WINAPI GetPrivateProfileStringA(LPCSTR appName, LPCSTR keyName, LPCSTR defaultValue,
                                             LPSTR returnedString, DWORD size, LPCSTR fileName);
VYXAPI UINT WINAPI GetPrivateProfileIntA(LPCSTR appName, LPCSTR keyName, INT defaultValue,
                                         LPCSTR fileName);
VYXAPI BOOL WINAPI WritePrivateProfileStringA(LPCSTR appName, LPCSTR keyName, LPCSTR string,
                                              LPCSTR fileName);
// A section as a list of zero-terminated "key=value" texts ending with an
// empty one; the whole list replaces the section at once.
VYXAPI DWORD WINAPI GetPrivateProfileSectionA(LPCSTR appName, LPSTR returnedString, DWORD size,
                                              LPCSTR fileName);
VYXAPI BOOL WINAPI WritePrivateProfileSectionA(LPCSTR appName, LPCSTR string, LPCSTR fileName);
