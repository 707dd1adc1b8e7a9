// System metrics and system parameters of the display.
#include "display/display_state.h"
#include "kernel32/entry_guard.h"
#include "machine/machine.h"
#include "user32/windows/window_frame.h"
#include "win32.h"
#include "win32/painting.h"

int WINAPI GetSystemMetrics(int index) try {
    const vyx::machine::Description& d = vyx::machine::Current().Desc();
    switch (index) {
    case SM_CXSCREEN:
    case SM_CYSCREEN: {
        vyx::display::DisplayMode mode =
            vyx::display::CurrentDisplayMode(vyx::display::PrimaryMonitor().adapter);
        return index == SM_CXSCREEN ? mode.width : mode.height;
    }
    case SM_CYMENU:
        return vyx::user32::kMenuBar;
    case SM_CLEANBOOT:
        return d.safeMode ? 1 : 0;  // 1: fail-safe boot, the safe mode a machine can take
    case SM_CMONITORS:
        // 95 and NT 4 do not know this metric and answer 0, as for any unknown index.
        if (d.os.version == vyx::machine::OsVersion::Win95 ||
            d.os.version == vyx::machine::OsVersion::NT4)
            return 0;
        return int(vyx::display::CurrentMonitors().size());
    default:
        return 0;
    }
} catch (...) {
    return vyx::kernel32::Failed(0);
}

BOOL WINAPI SystemParametersInfoA(UINT action, UINT, PVOID param, UINT) try {
    if (action != SPI_GETWORKAREA || !param) {
        SetLastError(ERROR_INVALID_PARAMETER);
        return FALSE;
    }
    *static_cast<RECT*>(param) = vyx::display::PrimaryMonitor().work;
    return TRUE;
} catch (...) {
    return vyx::kernel32::Failed(FALSE);
}
