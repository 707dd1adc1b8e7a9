// Changing the display mode. The display-mode component comes later; until
// then a change is accepted and nothing changes.
#include "win32.h"

LONG WINAPI ChangeDisplaySettingsExA(LPCSTR, LPDEVMODEA, HWND, DWORD, LPVOID) {
    return DISP_CHANGE_SUCCESSFUL;
}
