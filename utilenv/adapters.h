// Monitors, display devices and their DirectDraw objects, on systems with and
// without the multi-monitor functions.
#pragma once

#include <string>

#include "win32.h"

int HasMultiMonitorApi();
// Empties the name, then stores the device name of the first monitor whose
// flags are exactly the primary flag. Always 1.
int PrimaryDeviceName(std::string& deviceName);
int IsPrimaryDevice(const char* deviceName);
// deviceName holds at least 32 bytes; untouched when 0 is returned.
int DeviceNameForWindow(HWND window, char* deviceName);
RECT MonitorRectForDevice(const char* deviceName);
int IsAttachedToDesktop(const char* deviceName);
// The caller releases the object; null when there is none for the device.
LPDIRECTDRAW DirectDrawForDevice(const char* deviceName);

// The monitor functions where the OS has them; elsewhere one monitor named
// "DISPLAY" that covers the screen and is primary.
BOOL CompatEnumDisplayMonitors(HDC dc, LPCRECT clip, MONITORENUMPROC proc, LPARAM data);
BOOL CompatGetMonitorInfo(HMONITOR monitor, LPMONITORINFO info);
HMONITOR CompatMonitorFromPoint(POINT point, DWORD flags);
HMONITOR CompatMonitorFromWindow(HWND window, DWORD flags);
