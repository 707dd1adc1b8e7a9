// user32: monitors, display devices, display settings, system metrics and
// system parameters. The multi-monitor functions, EnumDisplayDevicesA and
// ChangeDisplaySettingsExA are found by name only on 98, Me and 2000.
#pragma once

#include "gdi.h"
#include "types.h"

#define MONITOR_DEFAULTTONULL 0x00000000
#define MONITOR_DEFAULTTOPRIMARY 0x00000001
#define MONITOR_DEFAULTTONEAREST 0x00000002

#define MONITORINFOF_PRIMARY 0x00000001

#ifndef ERROR_INVALID_MONITOR_HANDLE
#define ERROR_INVALID_MONITOR_HANDLE 1461L
#endif

typedef struct tagMONITORINFO {
    DWORD cbSize;
    RECT rcMonitor;
    RECT rcWork;
    DWORD dwFlags;
} MONITORINFO, *LPMONITORINFO;

typedef struct tagMONITORINFOEXA {
    DWORD cbSize;
    RECT rcMonitor;
    RECT rcWork;
    DWORD dwFlags;
    CHAR szDevice[CCHDEVICENAME];
} MONITORINFOEXA, *LPMONITORINFOEXA;

typedef BOOL(CALLBACK* MONITORENUMPROC)(HMONITOR monitor, HDC dc, LPRECT rect, LPARAM data);

VYXAPI BOOL WINAPI EnumDisplayMonitors(HDC dc, LPCRECT clip, MONITORENUMPROC proc, LPARAM data);
VYXAPI HMONITOR WINAPI MonitorFromPoint(POINT point, DWORD flags);
VYXAPI BOOL WINAPI GetMonitorInfoA(HMONITOR monitor, LPMONITORINFO info);

#define DISPLAY_DEVICE_ATTACHED_TO_DESKTOP 0x00000001
#define DISPLAY_DEVICE_PRIMARY_DEVICE 0x00000004

typedef struct _DISPLAY_DEVICEA {
    DWORD cb;
    CHAR DeviceName[32];
    CHAR DeviceString[128];
    DWORD StateFlags;
    CHAR DeviceID[128];
    CHAR DeviceKey[128];
} DISPLAY_DEVICEA, *PDISPLAY_DEVICEA, *LPDISPLAY_DEVICEA;

VYXAPI BOOL WINAPI EnumDisplayDevicesA(LPCSTR device, DWORD index, PDISPLAY_DEVICEA info,
                                       DWORD flags);

#define DISP_CHANGE_SUCCESSFUL 0
#define DISP_CHANGE_RESTART 1
#define DISP_CHANGE_FAILED (-1)
#define DISP_CHANGE_BADMODE (-2)
#define DISP_CHANGE_BADFLAGS (-4)
#define DISP_CHANGE_BADPARAM (-5)

#define CDS_UPDATEREGISTRY 0x00000001
#define CDS_TEST 0x00000002

#define ENUM_CURRENT_SETTINGS ((DWORD)-1)
#define ENUM_REGISTRY_SETTINGS ((DWORD)-2)

// A mode change is kept by the machine until the next one; a null mode goes
// back to the machine's own mode. Windows are told with WM_DISPLAYCHANGE.
VYXAPI LONG WINAPI ChangeDisplaySettingsA(LPDEVMODEA mode, DWORD flags);
VYXAPI LONG WINAPI ChangeDisplaySettingsExA(LPCSTR device, LPDEVMODEA mode, HWND window,
                                            DWORD flags, LPVOID param);
VYXAPI BOOL WINAPI EnumDisplaySettingsA(LPCSTR device, DWORD modeNum, LPDEVMODEA mode);

#define SM_CXSCREEN 0
#define SM_CYSCREEN 1
#define SM_CLEANBOOT 67
#define SM_CMONITORS 80

VYXAPI int WINAPI GetSystemMetrics(int index);

#define SPI_GETWORKAREA 0x0030

VYXAPI BOOL WINAPI SystemParametersInfoA(UINT action, UINT uiParam, PVOID pvParam, UINT winIni);
