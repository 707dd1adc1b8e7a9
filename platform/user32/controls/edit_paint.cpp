// How edit controls look: the text on the window colour (the parent may
// choose with WM_CTLCOLOREDIT; a read-only or disabled edit asks with
// WM_CTLCOLORSTATIC, as on 9x), one pixel in from the left.
#include <string>

#include "controls.h"
#include "kernel32/entry_guard.h"
#include "user32/painting/control_colors.h"
#include "user32/painting/label_text.h"

namespace vyx::user32::controls {

// Called from a window procedure: nothing may escape it.
void PaintEdit(HWND edit) try {
    PAINTSTRUCT ps;
    HDC dc = BeginPaint(edit, &ps);
    if (!dc) return;
    UseFontOf(edit, dc);
    LONG_PTR style = GetWindowLongA(edit, GWL_STYLE);
    bool grey = style & (ES_READONLY | WS_DISABLED);
    HBRUSH ground = ControlColors(edit, dc, grey ? WM_CTLCOLORSTATIC : WM_CTLCOLOREDIT);
    RECT r;
    GetClientRect(edit, &r);
    FillRect(dc, &r, ground);
    std::string text(static_cast<size_t>(DefWindowProcA(edit, WM_GETTEXTLENGTH, 0, 0)) + 1, '\0');
    text.resize(static_cast<size_t>(
        DefWindowProcA(edit, WM_GETTEXT, text.size(), reinterpret_cast<LPARAM>(text.data()))));
    SetBkMode(dc, TRANSPARENT);
    RECT inside{r.left + 1, r.top, r.right - 1, r.bottom};
    bool multiLine = style & ES_MULTILINE;
    DrawLabel(dc, text, inside,
              LabelStyle{LabelAlign::Left, !multiLine, false, (style & WS_DISABLED) != 0});
    EndPaint(edit, &ps);
} catch (...) {
    kernel32::Failed();
}

}  // namespace vyx::user32::controls
