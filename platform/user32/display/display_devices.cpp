// Display-device enumeration: one device per adapter of the machine, in the
// machine's order; attached to the desktop when a monitor shows it.
#include <cstddef>
#include <cstring>

#include "display/display_state.h"
#include "kernel32/entry_guard.h"
#include "machine/machine.h"
#include "win32.h"

namespace {

void CopyText(CHAR* to, size_t size, const std::string& from) {
    std::memset(to, 0, size);
    std::strncpy(to, from.c_str(), size - 1);
}

}  // namespace

// 98 and Me know the record without its last two fields; 2000 fills them.
BOOL WINAPI EnumDisplayDevicesA(LPCSTR device, DWORD index, PDISPLAY_DEVICEA info, DWORD) try {
    constexpr DWORD kShortRecord = offsetof(DISPLAY_DEVICEA, DeviceID);
    if (!info || info->cb < kShortRecord) {
        SetLastError(ERROR_INVALID_PARAMETER);
        return FALSE;
    }
    // Devices below a display device (its monitors) are not listed.
    const auto& adapters = vyx::machine::Current().Desc().adapters;
    if (device || index >= adapters.size()) return FALSE;
    const vyx::machine::Adapter& a = adapters[index];
    CopyText(info->DeviceName, sizeof(info->DeviceName), a.device);
    CopyText(info->DeviceString, sizeof(info->DeviceString), a.description);
    info->StateFlags = 0;
    for (const vyx::machine::Monitor& m : vyx::display::CurrentMonitors()) {
        if (m.adapter != a.index) continue;
        info->StateFlags |= DISPLAY_DEVICE_ATTACHED_TO_DESKTOP;
        if (m.primary) info->StateFlags |= DISPLAY_DEVICE_PRIMARY_DEVICE;
    }
    if (info->cb >= sizeof(DISPLAY_DEVICEA)) {
        CopyText(info->DeviceID, sizeof(info->DeviceID), "");
        CopyText(info->DeviceKey, sizeof(info->DeviceKey), "");
    }
    return TRUE;
} catch (...) {
    return vyx::kernel32::Failed(FALSE);
}
