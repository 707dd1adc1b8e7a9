// SystemParametersInfoA: the work area and the desktop's metrics.
//
// A change without SPIF_UPDATEINIFILE holds for the calling process alone
// (Windows makes it for the whole session until the next start); one with it
// is stored for the user, so every process, and the next one, draws with it.
#include <cstring>

#include "user32/windows/desktop_metrics.h"
#include "display/display_state.h"
#include "kernel32/entry_guard.h"
#include "win32.h"

namespace vyx::user32 {
namespace {

BOOL Refuse() {
    SetLastError(ERROR_INVALID_PARAMETER);
    return FALSE;
}

// The record's own size field must name its size, as callers are told to set it.
template <typename Record>
bool SizedRecord(PVOID param) {
    return param && static_cast<const Record*>(param)->cbSize == sizeof(Record);
}

BOOL CALLBACK PostSettingChange(HWND window, LPARAM action) {
    PostMessageA(window, WM_SETTINGCHANGE, WPARAM(action), 0);
    return TRUE;
}

// Posted rather than sent, as display changes are: a process that is not
// serving its messages must not hold up the change. The lParam carries no
// section name, since a pointer means nothing in another process.
BOOL Change(UINT action, const DesktopMetrics& metrics, UINT winIni) {
    if (winIni & SPIF_UPDATEINIFILE) {
        if (!StoreDesktopMetrics(metrics)) return FALSE;
    } else {
        HoldDesktopMetrics(metrics);
    }
    if (winIni & SPIF_SENDCHANGE) EnumWindows(PostSettingChange, LPARAM(action));
    return TRUE;
}

}  // namespace
}  // namespace vyx::user32

using namespace vyx::user32;

BOOL WINAPI SystemParametersInfoA(UINT action, UINT, PVOID param, UINT winIni) try {
    switch (action) {
    case SPI_GETWORKAREA:
        if (!param) return Refuse();
        *static_cast<RECT*>(param) = vyx::display::PrimaryMonitor().work;
        return TRUE;
    case SPI_GETNONCLIENTMETRICS:
        if (!SizedRecord<NONCLIENTMETRICSA>(param)) return Refuse();
        *static_cast<NONCLIENTMETRICSA*>(param) = CurrentDesktopMetrics().nonClient;
        return TRUE;
    case SPI_GETICONMETRICS:
        if (!SizedRecord<ICONMETRICSA>(param)) return Refuse();
        *static_cast<ICONMETRICSA*>(param) = CurrentDesktopMetrics().icon;
        return TRUE;
    case SPI_SETNONCLIENTMETRICS: {
        if (!SizedRecord<NONCLIENTMETRICSA>(param)) return Refuse();
        DesktopMetrics m = CurrentDesktopMetrics();
        m.nonClient = *static_cast<const NONCLIENTMETRICSA*>(param);
        return Change(action, m, winIni);
    }
    case SPI_SETICONMETRICS: {
        if (!SizedRecord<ICONMETRICSA>(param)) return Refuse();
        DesktopMetrics m = CurrentDesktopMetrics();
        m.icon = *static_cast<const ICONMETRICSA*>(param);
        return Change(action, m, winIni);
    }
    default:
        return Refuse();
    }
} catch (...) {
    return vyx::kernel32::Failed(FALSE);
}
