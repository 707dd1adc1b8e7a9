// How the tab control looks, as on Windows 9x: the page area below the row
// of tabs is a raised frame; each tab a raised card open at the bottom with
// its caption centred, the selected one two pixels taller and wider and open
// into the page area; the dotted focus rectangle around the selected caption
// while the control has the focus; a tab's image left of its caption.
#include <algorithm>

#include "comctl32/tab/tab_state.h"
#include "kernel32/entry_guard.h"
#include "user32/painting/label_text.h"
#include "user32/painting/paint_tools.h"

namespace vyx::comctl32::tab {
namespace {

using user32::FillSolid;

// The card's outline: light left and top, shadow and dark shadow right,
// rounded by one pixel at the top corners.
void DrawCard(HDC dc, const RECT& r) {
    FillSolid(dc, r, COLOR_3DFACE);
    FillSolid(dc, {r.left, r.top + 2, r.left + 1, r.bottom}, COLOR_3DHILIGHT);
    FillSolid(dc, {r.left + 1, r.top + 1, r.left + 2, r.top + 2}, COLOR_3DHILIGHT);
    FillSolid(dc, {r.left + 2, r.top, r.right - 2, r.top + 1}, COLOR_3DHILIGHT);
    FillSolid(dc, {r.right - 2, r.top + 1, r.right - 1, r.top + 2}, COLOR_3DDKSHADOW);
    FillSolid(dc, {r.right - 1, r.top + 2, r.right, r.bottom}, COLOR_3DDKSHADOW);
    FillSolid(dc, {r.right - 2, r.top + 2, r.right - 1, r.bottom}, COLOR_3DSHADOW);
}

void DrawTab(HWND tab, HDC dc, const TabState& s, int index) {
    RECT r = TabRect(s, index);
    bool selected = index == s.current;
    if (selected) {
        r.left = std::max(0, static_cast<int>(r.left) - 2);
        r.right += 2;
        r.bottom += 1;  // over the page area's top edge
    } else {
        r.top += 2;
    }
    DrawCard(dc, r);
    SetTextColor(dc, GetSysColor(COLOR_BTNTEXT));
    RECT text{r.left + 3, r.top + 1, r.right - 3, r.bottom - 1};
    if (int space = ImageSpace(s, index)) {
        int cx = 0, cy = 0;
        ImageList_GetIconSize(s.images, &cx, &cy);
        ImageList_Draw(s.images, s.tabs[index].image, dc, text.left + 3,
                       (text.top + text.bottom - cy) / 2, ILD_TRANSPARENT);
        text.left += space;
    }
    user32::LabelStyle style{user32::LabelAlign::Center};
    style.prefix = true;  // "&Colours" underlines its mnemonic, as on a dialog's buttons
    user32::DrawLabel(dc, s.tabs[index].text, text, style);
    if (selected && GetFocus() == tab) {
        InflateRect(&text, 0, -2);
        DrawFocusRect(dc, &text);
    }
}

}  // namespace

// Called from the window procedure: nothing may escape it.
void PaintTabs(HWND tab, const TabState& s) try {
    PAINTSTRUCT ps;
    HDC dc = BeginPaint(tab, &ps);
    if (!dc) return;
    user32::UseFontOf(tab, dc);
    RECT client{};
    GetClientRect(tab, &client);
    FillSolid(dc, client, COLOR_3DFACE);
    RECT page{0, kTabHeight, client.right, client.bottom};
    DrawEdge(dc, &page, EDGE_RAISED, BF_RECT | BF_SOFT);
    int count = static_cast<int>(s.tabs.size());
    for (int i = 0; i < count; ++i)
        if (i != s.current) DrawTab(tab, dc, s, i);
    if (s.current >= 0 && s.current < count) DrawTab(tab, dc, s, s.current);
    EndPaint(tab, &ps);
} catch (...) {
    kernel32::Failed();
}

}  // namespace vyx::comctl32::tab
