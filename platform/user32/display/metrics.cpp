// System metrics of the display and of the desktop's bars.
#include "user32/windows/desktop_metrics.h"
#include "display/display_state.h"
#include "kernel32/entry_guard.h"
#include "machine/machine.h"
#include "user32/windows/window_frame.h"
#include "win32.h"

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
        return vyx::user32::MenuBarHeight();
    case SM_CYCAPTION:
        return vyx::user32::CaptionBarHeight(false);
    case SM_CYSMCAPTION:
        return vyx::user32::CaptionBarHeight(true);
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
