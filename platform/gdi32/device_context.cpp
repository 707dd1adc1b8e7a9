// Display device contexts: creation by display name, deletion, capabilities.
#include <strings.h>

#include "dc_state.h"
#include "dc_table.h"
#include "display/display_state.h"
#include "kernel32/entry_guard.h"
#include "machine/machine.h"
#include "win32.h"

static_assert(sizeof(DEVMODEA) == 156, "the device-mode record keeps the platform's size");

namespace {

bool IsDisplayDriverName(LPCSTR name) { return name && strcasecmp(name, "DISPLAY") == 0; }

// The adapter a display name stands for, or 0.
int AdapterNamed(LPCSTR name) {
    if (!name) return 0;
    const vyx::machine::Adapter* a = vyx::machine::Current().Desc().FindAdapter(name);
    return a ? a->index : 0;
}

// The colour capabilities of a screen at its depth, as the platform's display
// drivers report them: at 8 bits per pixel a 256-entry palette with the 20
// static colours reserved and 6 bits per gun in the DAC; above it no palette
// and the bits the pixel format gives each gun.
int ColourCaps(int index, int bitsPerPixel) {
    bool palettized = bitsPerPixel <= 8;
    switch (index) {
    case RASTERCAPS:
        return RC_BITBLT | RC_BITMAP64 | RC_DI_BITMAP | RC_DIBTODEV | RC_STRETCHBLT |
               RC_STRETCHDIB | (palettized ? RC_PALETTE : 0);
    case SIZEPALETTE:
        return palettized ? 1 << bitsPerPixel : 0;
    case NUMRESERVED:
        return palettized ? 20 : 0;
    case COLORRES:
        return palettized ? 18 : bitsPerPixel == 16 ? 16 : 24;
    default:
        return 0;
    }
}

}  // namespace

HDC WINAPI CreateDCA(LPCSTR driver, LPCSTR device, LPCSTR, const DEVMODEA*) try {
    int adapter = 0;
    if (IsDisplayDriverName(driver))
        adapter = device ? AdapterNamed(device) : vyx::display::PrimaryAdapter();
    else
        adapter = AdapterNamed(driver ? driver : device);
    if (!adapter) {
        SetLastError(ERROR_INVALID_PARAMETER);
        return nullptr;
    }
    vyx::gdi32::DeviceContext dc;
    dc.adapter = adapter;
    return vyx::gdi32::NewDeviceContext(vyx::gdi32::WithDefaultObjects(dc));
} catch (...) {
    return vyx::kernel32::Failed(HDC(nullptr));
}

BOOL WINAPI DeleteDC(HDC dc) try {
    vyx::gdi32::DeviceContext context;
    if (vyx::gdi32::FindDeviceContext(dc, context) && vyx::gdi32::FreeDeviceContext(dc)) {
        vyx::gdi32::ReleaseSelections(context);
        return TRUE;
    }
    SetLastError(ERROR_INVALID_HANDLE);
    return FALSE;
} catch (...) {
    return vyx::kernel32::Failed(FALSE);
}

int WINAPI GetDeviceCaps(HDC dc, int index) try {
    vyx::gdi32::DeviceContext context;
    if (!vyx::gdi32::FindDeviceContext(dc, context)) {
        SetLastError(ERROR_INVALID_HANDLE);
        return 0;
    }
    vyx::display::DisplayMode mode = vyx::display::CurrentDisplayMode(context.adapter);
    switch (index) {
    case HORZRES:
        return mode.width;
    case VERTRES:
        return mode.height;
    case BITSPIXEL:
        return mode.bitsPerPixel;
    case PLANES:
        return 1;
    case LOGPIXELSX:
    case LOGPIXELSY:
        return vyx::machine::Current().Desc().dpi;
    case RASTERCAPS:
    case SIZEPALETTE:
    case NUMRESERVED:
    case COLORRES:
        return ColourCaps(index, mode.bitsPerPixel);
    default:
        return 0;
    }
} catch (...) {
    return vyx::kernel32::Failed(0);
}
