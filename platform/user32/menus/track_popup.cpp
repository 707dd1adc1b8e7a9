// Pop-up menus: nobody sits at the machine's screen, so the UI driver makes
// the choice a person would make.
#include "kernel32/entry_guard.h"
#include "menu_table.h"
#include "user32/harness/ui_driver.h"

BOOL WINAPI TrackPopupMenu(HMENU menu, UINT flags, int /*x*/, int /*y*/, int /*reserved*/,
                           HWND owner, const RECT* /*ignored*/) try {
    if (!IsMenu(menu)) return FALSE;
    if (!IsWindow(owner)) {
        SetLastError(ERROR_INVALID_WINDOW_HANDLE);
        return FALSE;
    }
    if (!(flags & TPM_NONOTIFY))
        SendMessageA(owner, WM_INITMENUPOPUP, reinterpret_cast<WPARAM>(menu), MAKELPARAM(0, FALSE));
    UINT command = vyx::user32::ui::DrivePopupMenu(menu, owner);
    if (flags & TPM_RETURNCMD) return static_cast<BOOL>(command);
    if (!command) return FALSE;
    // As after a click: the command arrives once the menu has closed.
    PostMessageA(owner, WM_COMMAND, MAKEWPARAM(command, 0), 0);
    return TRUE;
} catch (...) {
    return vyx::kernel32::Failed(FALSE);
}
