// kernel32: errors, time, strings and arithmetic helpers.
#pragma once

#include "types.h"

VYXAPI DWORD WINAPI GetLastError(void);
VYXAPI void WINAPI SetLastError(DWORD error);

// Sleep and tick counts follow the machine's clock scale.
VYXAPI void WINAPI Sleep(DWORD milliseconds);
VYXAPI DWORD WINAPI GetTickCount(void);

VYXAPI int WINAPI MulDiv(int number, int numerator, int denominator);
VYXAPI int WINAPI lstrcmpiA(LPCSTR a, LPCSTR b);
VYXAPI int WINAPI lstrcmpA(LPCSTR a, LPCSTR b);
VYXAPI int WINAPI lstrlenA(LPCSTR s);
