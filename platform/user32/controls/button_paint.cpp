// How buttons look, as on Windows 9x: a push button is a raised face (a
// black outline more when it is the default one), a check box a sunken
// white box and a radio button a sunken white circle with the label to
// their right, a group box an etched frame with the label in its top line.
// The parent chooses the ground with WM_CTLCOLORBTN.
#include <string>

#include "controls.h"
#include "kernel32/entry_guard.h"
#include "user32/painting/control_colors.h"
#include "user32/painting/label_text.h"

namespace vyx::user32::controls {
namespace {

constexpr int kBoxSize = 13, kLabelGap = 4;

std::string Label(HWND button) {
    char text[512] = "";
    GetWindowTextA(button, text, sizeof text);
    return text;
}

void DrawPush(HWND button, HDC dc, RECT r, LONG_PTR state, bool isDefault, bool enabled) {
    if (isDefault) DrawEdge(dc, &r, BDR_RAISEDOUTER, BF_RECT | BF_MONO | BF_ADJUST);
    bool pushed = state & BST_PUSHED;
    DrawFrameControl(dc, &r, DFC_BUTTON, DFCS_BUTTONPUSH | (pushed ? DFCS_PUSHED : 0));
    RECT text = r;
    if (pushed) OffsetRect(&text, 1, 1);
    SetTextColor(dc, GetSysColor(COLOR_BTNTEXT));
    DrawLabel(dc, Label(button), text, LabelStyle{LabelAlign::Center, true, false, !enabled, true});
    if (GetFocus() == button) {
        InflateRect(&r, -2, -2);
        DrawFocusRect(dc, &r);
    }
}

void DrawCheck(HWND button, HDC dc, const RECT& r, HBRUSH ground, LONG_PTR state, bool radio,
               bool enabled) {
    FillRect(dc, &r, ground);
    RECT box{r.left, r.top, r.left + kBoxSize, r.bottom};
    UINT look = (radio ? DFCS_BUTTONRADIO : DFCS_BUTTONCHECK) |
                ((state & BST_CHECKED) ? DFCS_CHECKED : 0) |
                ((state & BST_PUSHED) ? DFCS_PUSHED : 0) | (enabled ? 0 : DFCS_INACTIVE);
    DrawFrameControl(dc, &box, DFC_BUTTON, look);
    RECT text{r.left + kBoxSize + kLabelGap, r.top, r.right, r.bottom};
    DrawLabel(dc, Label(button), text, LabelStyle{LabelAlign::Left, true, false, !enabled, true});
}

void DrawGroup(HWND button, HDC dc, const RECT& r, HBRUSH ground, bool enabled) {
    std::string label = Label(button);
    LabelStyle style{LabelAlign::Left, true, false, !enabled, true};
    SIZE extent = LabelExtent(dc, label, style);
    RECT frame{r.left, r.top + extent.cy / 2, r.right, r.bottom};
    DrawEdge(dc, &frame, EDGE_ETCHED, BF_RECT);
    if (label.empty()) return;
    RECT text{r.left + 8, r.top, r.left + 8 + extent.cx + 4, r.top + extent.cy};
    FillRect(dc, &text, ground);
    InflateRect(&text, -2, 0);
    DrawLabel(dc, label, text, style);
}

}  // namespace

// Called from a window procedure: nothing may escape it.
void PaintButton(HWND button, LONG_PTR state) try {
    PAINTSTRUCT ps;
    HDC dc = BeginPaint(button, &ps);
    if (!dc) return;
    UseFontOf(button, dc);
    RECT r;
    GetClientRect(button, &r);
    HBRUSH ground = ControlColors(button, dc, WM_CTLCOLORBTN);
    SetBkMode(dc, TRANSPARENT);
    LONG_PTR style = GetWindowLongA(button, GWL_STYLE);
    bool enabled = !(style & WS_DISABLED);
    switch (style & BS_TYPEMASK) {
        case BS_CHECKBOX:
        case BS_AUTOCHECKBOX:
            DrawCheck(button, dc, r, ground, state, false, enabled);
            break;
        case BS_RADIOBUTTON:
        case BS_AUTORADIOBUTTON:
            DrawCheck(button, dc, r, ground, state, true, enabled);
            break;
        case BS_GROUPBOX:
            DrawGroup(button, dc, r, ground, enabled);
            break;
        default:
            DrawPush(button, dc, r, state, (style & BS_TYPEMASK) == BS_DEFPUSHBUTTON, enabled);
            break;
    }
    EndPaint(button, &ps);
} catch (...) {
    kernel32::Failed();
}

}  // namespace vyx::user32::controls
