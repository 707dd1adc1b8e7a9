/*
 * Picks a control's text color, background color and brush: the parent's answer to the WM_CTLCOLOR
 * message when it returns a brush, otherwise the system colors.
 */
#include "control_colors.h"

namespace vyx::user32 {

HBRUSH DefaultControlColors(HDC dc, UINT message) {
    // Edits and list boxes use window colors; other controls use the 3D face.
    bool window = message == WM_CTLCOLOREDIT || message == WM_CTLCOLORLISTBOX;
    int ground = window ? COLOR_WINDOW : COLOR_3DFACE;
    SetTextColor(dc, GetSysColor(COLOR_WINDOWTEXT));
    SetBkColor(dc, GetSysColor(ground));
    return GetSysColorBrush(ground);
}

HBRUSH ControlColors(HWND control, HDC dc, UINT message) {
    HWND parent = GetParent(control);
    LRESULT answer = parent ? SendMessageA(parent, message, reinterpret_cast<WPARAM>(dc),
                                           reinterpret_cast<LPARAM>(control))
                            : 0;
    if (answer) return reinterpret_cast<HBRUSH>(answer);
    return DefaultControlColors(dc, message);
}

}  // namespace vyx::user32
