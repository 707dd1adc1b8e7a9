/*
 * Answers monitor and display-device questions by reading each monitor's extended record and
 * matching its device name against the caller's name. ReadMonitor and DeviceOf feed the monitor
 * lookups. The enumeration callbacks return their results through their LPARAM, except
 * MonitorRectForDevice, which reads one file-level slot. Several functions check for the
 * multi-monitor or display-device exports at run time and fall back to a single primary device.
 * DirectDrawForDevice turns a device name into a DirectDraw object by matching it against the
 * enumerated driver names.
 */
#include "adapters.h"

#include <algorithm>
#include <cstring>

#include "devicecontext.h"
#include "procaddress.h"

namespace {

constexpr size_t kDeviceNameSize = 32;
const char kSingleMonitorName[] = "DISPLAY";

using EnumDisplayDevicesFn = BOOL(WINAPI*)(LPCSTR, DWORD, PDISPLAY_DEVICEA, DWORD);
using EnumerateExFn = HRESULT(WINAPI*)(LPDDENUMCALLBACKEXA, LPVOID, DWORD);

// The device name of a monitor record, which need not hold a terminator.
std::string DeviceOf(const MONITORINFOEXA& info) {
    // strnlen stops at 32 bytes, so a name that fills the whole field still gives a 32-character
    // string without reading past the field.
    return std::string(info.szDevice, strnlen(info.szDevice, kDeviceNameSize));
}

bool ReadMonitor(HMONITOR monitor, MONITORINFOEXA& info) {
    // Zeroing the record and setting cbSize to the extended size asks the call to fill szDevice as
    // well as the rectangles.
    info = {};
    info.cbSize = sizeof info;
    return CompatGetMonitorInfo(monitor, reinterpret_cast<LPMONITORINFO>(&info)) != FALSE;
}

BOOL CALLBACK FindPrimary(HMONITOR monitor, HDC, LPRECT, LPARAM data) {
    MONITORINFOEXA info;
    // The flags must equal the primary flag exactly, so any extra bit makes the monitor not count.
    // A monitor whose record cannot be read is skipped, and returning FALSE stops the enumeration
    // at the first match.
    if (ReadMonitor(monitor, info) && info.dwFlags == MONITORINFOF_PRIMARY) {
        *reinterpret_cast<std::string*>(data) = DeviceOf(info);
        return FALSE;
    }
    return TRUE;
}

// Callers ask from their user-interface thread only, so one slot serves.
RECT g_lastMonitorRect;

BOOL CALLBACK RecordUntilNamed(HMONITOR monitor, HDC, LPRECT rect, LPARAM data) {
    // The rectangle is stored before the name test. After the enumeration the slot holds the
    // matching monitor's rectangle, or the last monitor enumerated when none matched.
    g_lastMonitorRect = *rect;
    MONITORINFOEXA info;
    return !(ReadMonitor(monitor, info) &&
             DeviceOf(info) == reinterpret_cast<const char*>(data));
}

// Carries the wanted name into the enumeration callback and the outcome back out; found stays
// false when no driver matched.
struct DriverSearch {
    const char* deviceName;
    bool found = false;
    bool primary = false;  // the primary device's driver has no identifier
    GUID guid = {};
};

BOOL WINAPI MatchDriver(GUID* guid, LPSTR, LPSTR driverName, LPVOID context) {
    auto* search = static_cast<DriverSearch*>(context);
    // Returning TRUE continues the enumeration. Entries with no driver name, or a name that
    // differs case-insensitively, are passed over, and the first match stops the enumeration.
    if (!driverName || lstrcmpiA(driverName, search->deviceName) != 0) return TRUE;
    search->found = true;
    search->primary = guid == nullptr;
    if (guid) search->guid = *guid;
    return FALSE;
}

BOOL WINAPI MatchDriverEx(GUID* guid, LPSTR description, LPSTR driverName, LPVOID context,
                          HMONITOR) {
    return MatchDriver(guid, description, driverName, context);
}

LPDIRECTDRAW CreateDirectDraw(GUID* guid) {
    LPDIRECTDRAW object = nullptr;
    if (DirectDrawCreate(guid, &object, nullptr) != DD_OK) return nullptr;
    return object;
}

}  // namespace

int HasMultiMonitorApi() {
    DWORD flags = GetOsFamilyFlags();
    // NT5 flags give 1 and NT4 flags give 0. On the 9x family the answer is whether USER32 exports
    // ChangeDisplaySettingsExA. Flags of neither family give 0.
    if (flags & OS_NT) return (flags & OS_NT5) ? 1 : 0;
    if (!(flags & OS_WIN9X)) return 0;
    return FindExport<FARPROC>("USER32.DLL", "ChangeDisplaySettingsExA") ? 1 : 0;
}

int PrimaryDeviceName(std::string& deviceName) {
    deviceName.clear();
    CompatEnumDisplayMonitors(nullptr, nullptr, FindPrimary, reinterpret_cast<LPARAM>(&deviceName));
    return 1;
}

int IsPrimaryDevice(const char* deviceName) {
    // Without the multi-monitor functions every name counts as primary. Otherwise the monitor at
    // (0,0), defaulting to the primary, is read and its name compared case-insensitively; an
    // unreadable record gives 0.
    if (!HasMultiMonitorApi()) return 1;
    MONITORINFOEXA info;
    if (!ReadMonitor(CompatMonitorFromPoint(POINT{0, 0}, MONITOR_DEFAULTTOPRIMARY), info))
        return 0;
    return lstrcmpiA(DeviceOf(info).c_str(), deviceName) == 0;
}

int DeviceNameForWindow(HWND window, char* deviceName) {
    if (!HasMultiMonitorApi()) {
        // Copies 8 bytes, terminator included.
        std::memcpy(deviceName, kSingleMonitorName, sizeof kSingleMonitorName);
        return 1;
    }
    MONITORINFOEXA info;
    if (!ReadMonitor(CompatMonitorFromWindow(window, MONITOR_DEFAULTTONEAREST), info)) return 0;
    std::string name = DeviceOf(info);
    // At most 32 bytes are copied, and byte 31 is always forced to a terminator. A 12-character
    // name copies 13 bytes; a 32-character name copies 32 bytes and ends up cut to 31.
    std::memcpy(deviceName, name.c_str(), std::min(name.size() + 1, kDeviceNameSize));
    deviceName[kDeviceNameSize - 1] = '\0';
    return 1;
}

RECT MonitorRectForDevice(const char* deviceName) {
    CompatEnumDisplayMonitors(nullptr, nullptr, RecordUntilNamed,
                              reinterpret_cast<LPARAM>(deviceName));
    return g_lastMonitorRect;
}

int IsAttachedToDesktop(const char* deviceName) {
    auto enumDevices = FindExport<EnumDisplayDevicesFn>("USER32.DLL", "EnumDisplayDevicesA");
    // Without EnumDisplayDevicesA, or when no device carries the name, the device counts as
    // attached. Only a named device that lacks the attached-to-desktop flag gives 0.
    if (!enumDevices) return 1;
    DISPLAY_DEVICEA device = {};
    device.cb = sizeof device;
    for (DWORD index = 0; enumDevices(nullptr, index, &device, 0); ++index) {
        bool named = strncmp(device.DeviceName, deviceName, sizeof device.DeviceName) == 0;
        if (named && !(device.StateFlags & DISPLAY_DEVICE_ATTACHED_TO_DESKTOP)) return 0;
        // The record is cleared and cb restored before each next call, since the API reads cb for
        // the structure size.
        device = {};
        device.cb = sizeof device;
    }
    return 1;
}

LPDIRECTDRAW DirectDrawForDevice(const char* deviceName) {
    // With one monitor the default DirectDraw object is created and no driver search is made.
    if (GetSystemMetrics(SM_CMONITORS) <= 1) return CreateDirectDraw(nullptr);
    DriverSearch search{deviceName};
    auto enumerateEx = FindExport<EnumerateExFn>("DDRAW.DLL", "DirectDrawEnumerateExA");
    // When DDRAW exports the Ex enumeration, it is asked to include attached secondary devices.
    // Otherwise the older enumeration runs with the same matcher.
    HRESULT hr = enumerateEx
                     ? enumerateEx(MatchDriverEx, &search, DDENUM_ATTACHEDSECONDARYDEVICES)
                     : DirectDrawEnumerateA(MatchDriver, &search);
    if (FAILED(hr) || !search.found) return nullptr;
    // A match reported with a null GUID is passed on as null, which selects the primary driver;
    // otherwise the copied GUID names the device.
    return CreateDirectDraw(search.primary ? nullptr : &search.guid);
}
