// How edit controls look: the text on the window colour (the parent may
// choose with WM_CTLCOLOREDIT; a read-only or disabled edit asks with
// WM_CTLCOLORSTATIC, as on 9x), one pixel in from the left. With the focus,
// the selection shows in the highlight colours and the caret as a line.
#include <string>
#include <vector>

#include "edit_state.h"
#include "kernel32/entry_guard.h"
#include "user32/painting/control_colors.h"
#include "user32/painting/label_text.h"

namespace vyx::user32::controls {
namespace {

// The selection and the caret over the text drawn in `inside`, vertically
// centred as the text is.
void PaintSelection(HWND edit, HDC dc, const std::string& text, const RECT& inside) {
    std::vector<int> ends(text.size() + 1, 0);
    SIZE size{};
    if (!text.empty())
        GetTextExtentExPointA(dc, text.c_str(), static_cast<int>(text.size()), 0, nullptr, ends.data() + 1, &size);
    TEXTMETRICA tm{};
    GetTextMetricsA(dc, &tm);
    int top = inside.top + (inside.bottom - inside.top - tm.tmHeight) / 2;
    auto at = [&](LONG_PTR i) { return inside.left + ends[static_cast<size_t>(std::min<LONG_PTR>(i, LONG_PTR(text.size())))]; };
    LONG_PTR start = GetWindowLongA(edit, controls::edit::kSelStart), end = GetWindowLongA(edit, controls::edit::kSelEnd);
    if (start < end && static_cast<size_t>(start) < text.size()) {
        RECT band{at(start), top, at(end), top + tm.tmHeight};
        FillRect(dc, &band, GetSysColorBrush(COLOR_HIGHLIGHT));
        SetTextColor(dc, GetSysColor(COLOR_HIGHLIGHTTEXT));
        std::string part = text.substr(static_cast<size_t>(start), static_cast<size_t>(end - start));
        TextOutA(dc, band.left, top, part.c_str(), static_cast<int>(part.size()));
    }
    RECT caret{at(controls::edit::Caret(edit)), top, at(controls::edit::Caret(edit)) + 1, top + tm.tmHeight};
    FillRect(dc, &caret, static_cast<HBRUSH>(GetStockObject(BLACK_BRUSH)));
}

}  // namespace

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
    if (GetFocus() == edit && !multiLine) PaintSelection(edit, dc, text, inside);
    EndPaint(edit, &ps);
} catch (...) {
    kernel32::Failed();
}

}  // namespace vyx::user32::controls
