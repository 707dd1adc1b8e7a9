// Display modes: which modes an adapter offers, the mode it shows, and
// changing it. A change is kept in the machine (display_mode_store.cpp), so
// GetDeviceCaps, GetSystemMetrics and the monitors of every process follow it.
#include <algorithm>
#include <cstddef>
#include <cstring>
#include <vector>

#include "display/display_state.h"
#include "kernel32/entry_guard.h"
#include "machine/machine.h"
#include "win32.h"

namespace {

using vyx::display::DisplayMode;

// The smallest record that still holds every display field.
constexpr WORD kMinimumRecordSize = offsetof(DEVMODEA, dmICMMethod);
constexpr DWORD kModeFields =
    DM_BITSPERPEL | DM_PELSWIDTH | DM_PELSHEIGHT | DM_DISPLAYFLAGS | DM_DISPLAYFREQUENCY;

struct Size {
    int width, height;
};
constexpr Size kSizes[] = {{640, 480},   {800, 600},   {1024, 768},
                           {1152, 864},  {1280, 1024}, {1600, 1200}};
constexpr int kDepths[] = {8, 16, 24, 32};
constexpr int kRates[] = {60, 75, 85};

// Every adapter offers the same modes, and always the one it starts with.
std::vector<DisplayMode> OfferedModes(int adapter) {
    std::vector<DisplayMode> modes;
    for (Size size : kSizes)
        for (int depth : kDepths)
            for (int rate : kRates) modes.push_back({size.width, size.height, depth, rate});
    DisplayMode described = vyx::display::DescribedDisplayMode(adapter);
    if (std::find(modes.begin(), modes.end(), described) == modes.end())
        modes.insert(modes.begin(), described);
    return modes;
}

// A device name names its adapter; none names the primary display's.
const vyx::machine::Adapter* AdapterNamed(LPCSTR device) {
    const vyx::machine::Description& d = vyx::machine::Current().Desc();
    if (device) return d.FindAdapter(device);
    const vyx::machine::Monitor* primary = d.PrimaryMonitor();
    for (const vyx::machine::Adapter& a : d.adapters)
        if (primary && a.index == primary->adapter) return &a;
    return d.adapters.empty() ? nullptr : &d.adapters.front();
}

// The mode a record asks for: the fields it names over the current mode.
DisplayMode RequestedMode(const DEVMODEA& record, DisplayMode mode) {
    if (record.dmFields & DM_PELSWIDTH) mode.width = int(record.dmPelsWidth);
    if (record.dmFields & DM_PELSHEIGHT) mode.height = int(record.dmPelsHeight);
    if (record.dmFields & DM_BITSPERPEL) mode.bitsPerPixel = int(record.dmBitsPerPel);
    if (record.dmFields & DM_DISPLAYFREQUENCY) mode.refreshRate = int(record.dmDisplayFrequency);
    return mode;
}

BOOL CALLBACK PostDisplayChange(HWND window, LPARAM packed) {
    const auto* mode = reinterpret_cast<const DisplayMode*>(packed);
    PostMessageA(window, WM_DISPLAYCHANGE, WPARAM(mode->bitsPerPixel),
                 MAKELPARAM(mode->width, mode->height));
    return TRUE;
}

// Posted rather than sent: a window of a process that is not serving its
// messages must not hold up the change.
void AnnounceMode(const DisplayMode& mode) {
    EnumWindows(PostDisplayChange, reinterpret_cast<LPARAM>(&mode));
}

void FillRecord(DEVMODEA& record, const vyx::machine::Adapter& adapter, const DisplayMode& mode) {
    DEVMODEA full{};
    std::strncpy(reinterpret_cast<char*>(full.dmDeviceName), adapter.device.c_str(),
                 CCHDEVICENAME - 1);
    full.dmSpecVersion = 0x0401;
    full.dmSize = record.dmSize;
    full.dmFields = kModeFields;
    full.dmBitsPerPel = DWORD(mode.bitsPerPixel);
    full.dmPelsWidth = DWORD(mode.width);
    full.dmPelsHeight = DWORD(mode.height);
    full.dmDisplayFrequency = DWORD(mode.refreshRate);
    std::memcpy(&record, &full, std::min<size_t>(record.dmSize, sizeof full));
}

}  // namespace

LONG WINAPI ChangeDisplaySettingsExA(LPCSTR device, LPDEVMODEA mode, HWND, DWORD flags,
                                     LPVOID) try {
    const vyx::machine::Adapter* adapter = AdapterNamed(device);
    if (!adapter) return DISP_CHANGE_BADPARAM;
    if (mode && mode->dmSize < kMinimumRecordSize) return DISP_CHANGE_BADMODE;
    DisplayMode current = vyx::display::CurrentDisplayMode(adapter->index);
    DisplayMode described = vyx::display::DescribedDisplayMode(adapter->index);
    DisplayMode wanted = mode ? RequestedMode(*mode, current) : described;
    std::vector<DisplayMode> offered = OfferedModes(adapter->index);
    if (std::find(offered.begin(), offered.end(), wanted) == offered.end())
        return DISP_CHANGE_BADMODE;
    if ((flags & CDS_TEST) || wanted == current) return DISP_CHANGE_SUCCESSFUL;
    bool kept = wanted == described ? vyx::display::ForgetDisplayMode(adapter->index)
                                    : vyx::display::StoreDisplayMode(adapter->index, wanted);
    if (!kept) return DISP_CHANGE_FAILED;
    AnnounceMode(wanted);
    // The screen takes the new mode at once, and everything on it is drawn
    // again, as after a mode set on the real adapter.
    if (adapter->index == vyx::display::PrimaryAdapter())
        RedrawWindow(nullptr, nullptr, nullptr, RDW_INVALIDATE | RDW_ERASE | RDW_FRAME | RDW_ALLCHILDREN);
    return DISP_CHANGE_SUCCESSFUL;
} catch (...) {
    return vyx::kernel32::Failed(LONG(DISP_CHANGE_FAILED));
}

LONG WINAPI ChangeDisplaySettingsA(LPDEVMODEA mode, DWORD flags) try {
    return ChangeDisplaySettingsExA(nullptr, mode, nullptr, flags, nullptr);
} catch (...) {
    return vyx::kernel32::Failed(LONG(DISP_CHANGE_FAILED));
}

// One stored mode serves as both the current and the registry settings.
BOOL WINAPI EnumDisplaySettingsA(LPCSTR device, DWORD modeNum, LPDEVMODEA mode) try {
    const vyx::machine::Adapter* adapter = AdapterNamed(device);
    if (!adapter || !mode || mode->dmSize < kMinimumRecordSize) {
        SetLastError(ERROR_INVALID_PARAMETER);
        return FALSE;
    }
    if (modeNum == ENUM_CURRENT_SETTINGS || modeNum == ENUM_REGISTRY_SETTINGS) {
        FillRecord(*mode, *adapter, vyx::display::CurrentDisplayMode(adapter->index));
        return TRUE;
    }
    std::vector<DisplayMode> offered = OfferedModes(adapter->index);
    if (modeNum >= offered.size()) return FALSE;
    FillRecord(*mode, *adapter, offered[modeNum]);
    return TRUE;
} catch (...) {
    return vyx::kernel32::Failed(FALSE);
}
