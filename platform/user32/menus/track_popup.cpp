// Pop-up menus: a step of the UI driver chooses, as a person would; without
// one, the menu shows on the screen for a person at the machine, or is
// dismissed when nobody is there.
#include "kernel32/entry_guard.h"
#include "menu_popup.h"
#include "menu_table.h"
#include "user32/harness/ui_driver.h"

namespace ui = vyx::user32::ui;

BOOL WINAPI TrackPopupMenu(HMENU menu, UINT flags, int x, int y, int /*reserved*/, HWND owner,
                           const RECT* /*ignored*/) try {
    if (!IsMenu(menu)) return FALSE;
    if (!IsWindow(owner)) {
        SetLastError(ERROR_INVALID_WINDOW_HANDLE);
        return FALSE;
    }
    if (!(flags & TPM_NONOTIFY))
        SendMessageA(owner, WM_INITMENUPOPUP, reinterpret_cast<WPARAM>(menu), MAKELPARAM(0, FALSE));
    UINT command = 0;
    if (ui::DrivePopupMenu(menu, owner, command) == ui::PopupChoice::Person) {
        vyx::user32::MenuTracking how;
        how.owner = owner;
        how.notify = !(flags & TPM_NONOTIFY);
        how.rightButton = flags & TPM_RIGHTBUTTON;
        command = vyx::user32::TrackMenu(menu, POINT{x, y}, POINT{x, y}, how).command;
    }
    if (flags & TPM_RETURNCMD) return static_cast<BOOL>(command);
    if (!command) return FALSE;
    // As after a click: the command arrives once the menu has closed.
    PostMessageA(owner, WM_COMMAND, MAKEWPARAM(command, 0), 0);
    return TRUE;
} catch (...) {
    return vyx::kernel32::Failed(FALSE);
}
