/*
 * Lays out and paints a window's menu bar and reports item rectangles in screen coordinates. Item
 * text and grayed state are read from the menu by position. Each item is its text width plus
 * kItemPad on both sides, placed left to right from the bar's left edge. PaintMenuBar and
 * GetMenuItemRect both get positions from MenuBarItems in the menu font, so what is drawn and what
 * is reported agree.
 */
#include "menu_bar.h"

#include <algorithm>
#include <string>

#include "kernel32/entry_guard.h"
#include "nonclient.h"
#include "paint_tools.h"
#include "system_fonts.h"
#include "user32/windows/window_frame.h"
#include "user32/windows/window_internal.h"

namespace vyx::user32 {
namespace {

constexpr int kItemPad = 6;  // on each side of an item's text

struct BarItem {
    std::string text;
    bool grayed = false;
};

std::vector<BarItem> ItemsOf(HMENU menu) {
    std::vector<BarItem> items;
    int count = GetMenuItemCount(menu);
    for (int i = 0; i < count; ++i) {
        // Text longer than the buffer is cut. If GetMenuStringA fails, the empty string remains
        // and the item still takes its padding width.
        char text[256] = "";
        GetMenuStringA(menu, static_cast<UINT>(i), text, sizeof text, MF_BYPOSITION);
        UINT state = GetMenuState(menu, static_cast<UINT>(i), MF_BYPOSITION);
        // Either MF_GRAYED or MF_DISABLED draws the item engraved.
        items.push_back({text, (state & (MF_GRAYED | MF_DISABLED)) != 0});
    }
    return items;
}

int TextWidth(HDC dc, const std::string& text) {
    RECT r{0, 0, 0, 0};
    // DT_CALCRECT measures from 0, so right is the text width.
    DrawTextA(dc, text.c_str(), static_cast<int>(text.size()), &r, DT_SINGLELINE | DT_CALCRECT);
    return r.right;
}

// The text sits kItemPad into the item and is cut at the bar's end.
void DrawItemText(HDC dc, const BarItem& item, const RECT& place, const RECT& bar) {
    // The right side stops at the bar's end, and an item that starts past it draws nothing.
    RECT r{place.left + kItemPad, place.top, std::min(place.right, bar.right), place.bottom};
    if (r.left >= r.right) return;
    UINT format = DT_SINGLELINE | DT_VCENTER;
    if (item.grayed) {
        // Engraved, as 9x draws what cannot be chosen.
        RECT shadow{r.left + 1, r.top + 1, r.right + 1, r.bottom + 1};
        SetTextColor(dc, GetSysColor(COLOR_3DHILIGHT));
        DrawTextA(dc, item.text.c_str(), -1, &shadow, format);
    }
    SetTextColor(dc, GetSysColor(item.grayed ? COLOR_GRAYTEXT : COLOR_MENUTEXT));
    DrawTextA(dc, item.text.c_str(), -1, &r, format);
}

}  // namespace

std::vector<RECT> MenuBarItems(HDC dc, HMENU menu, const RECT& bar) {
    HGDIOBJ font = SelectObject(dc, MenuFont());
    std::vector<RECT> rects;
    int x = bar.left;
    for (const BarItem& item : ItemsOf(menu)) {
        int width = TextWidth(dc, item.text) + 2 * kItemPad;
        // For example, texts 20 and 30 wide from x 0 give items spanning 0 to 32 and 32 to 74.
        rects.push_back({x, bar.top, x + width, bar.bottom - 1});  // above the bar's bottom line
        x += width;
    }
    SelectObject(dc, font);
    return rects;
}

void PaintMenuBar(HWND window, HDC dc, const RECT& bar) {
    FillSolid(dc, bar, COLOR_MENU);
    HMENU menu = GetMenu(window);
    if (!menu) return;
    std::vector<BarItem> items = ItemsOf(menu);
    // Texts and rectangles come from separate reads of the menu, so the loop stops at the shorter
    // list.
    std::vector<RECT> rects = MenuBarItems(dc, menu, bar);
    // MenuBarItems restores the font it selected, so the menu font is selected again for drawing.
    HGDIOBJ font = SelectObject(dc, MenuFont());
    int mode = SetBkMode(dc, TRANSPARENT);
    COLORREF color = GetTextColor(dc);
    for (size_t i = 0; i < items.size() && i < rects.size(); ++i)
        DrawItemText(dc, items[i], rects[i], bar);
    SetTextColor(dc, color);
    SetBkMode(dc, mode);
    SelectObject(dc, font);
}

}  // namespace vyx::user32

using namespace vyx::user32;

BOOL WINAPI GetMenuItemRect(HWND window, HMENU menu, UINT item, LPRECT rect) try {
    auto info = GetInfo(window);
    // Only the window's own menu can be asked about, and only when the window has a menu bar
    // height.
    if (!info || !rect || !menu || GetMenu(window) != menu || !info->menuHeight) {
        SetLastError(ERROR_INVALID_PARAMETER);
        return FALSE;
    }
    // A memory context is enough for measuring text.
    HDC dc = CreateCompatibleDC(nullptr);
    std::vector<RECT> rects = MenuBarItems(dc, menu, MenuBarRect(*info));
    DeleteDC(dc);
    // item is a position in the menu, not a command id.
    if (item >= rects.size()) {
        SetLastError(ERROR_INVALID_PARAMETER);
        return FALSE;
    }
    // Item rectangles are in window coordinates; the window's screen origin shifts them to screen
    // coordinates.
    POINT origin = ScreenOrigin(window);
    *rect = rects[item];
    OffsetRect(rect, origin.x, origin.y);
    return TRUE;
} catch (...) {
    return vyx::kernel32::Failed(FALSE);
}
