// The tab control: a row of tabs, each with a text, an image index and a
// parameter. Its state lives behind the window's first extra slot.
#include "comctl32/tab/tab.h"

#include <algorithm>
#include <string>
#include <vector>

#include "comctl32/control_proc.h"
#include "comctl32/notify_parent.h"
#include "comctl32/tab/tab_state.h"
#include "win32.h"

namespace vyx::comctl32::tab {

int ImageSpace(const TabState& s, int index) {
    int cx = 0, cy = 0;
    if (!s.images || s.tabs[index].image < 0 || !ImageList_GetIconSize(s.images, &cx, &cy))
        return 0;
    return cx + 3;
}

// Tabs are as wide as their image and text in the dialog font, plus a margin.
RECT TabRect(const TabState& s, int index) {
    auto width = [&](int i) {
        return 12 + ImageSpace(s, i) + 6 * static_cast<int>(s.tabs[i].text.size());
    };
    int x = 0;
    for (int i = 0; i < index; ++i) x += width(i);
    return RECT{x, 0, x + width(index), kTabHeight};
}

namespace {


void SetItem(Tab& t, const TCITEMA& item) {
    if ((item.mask & TCIF_TEXT) && item.pszText) t.text = item.pszText;
    if (item.mask & TCIF_IMAGE) t.image = item.iImage;
    if (item.mask & TCIF_PARAM) t.param = item.lParam;
}

BOOL GetItem(const Tab& t, TCITEMA& item) {
    if ((item.mask & TCIF_TEXT) && item.pszText && item.cchTextMax > 0) {
        size_t n = std::min(t.text.size(), static_cast<size_t>(item.cchTextMax - 1));
        t.text.copy(item.pszText, n);
        item.pszText[n] = '\0';
    }
    if (item.mask & TCIF_IMAGE) item.iImage = t.image;
    if (item.mask & TCIF_PARAM) item.lParam = t.param;
    return TRUE;
}

// A person's choice of a tab: the parent may refuse the change.
void Choose(HWND tab, TabState& s, int i) {
    if (i < 0 || i >= static_cast<int>(s.tabs.size())) return;
    if (i == s.current || SendNotifyCode(tab, TCN_SELCHANGING)) return;
    s.current = i;
    SendNotifyCode(tab, TCN_SELCHANGE);
}

// The tab at a client point, or -1.
int TabAt(const TabState& s, POINT p) {
    for (int i = 0; i < static_cast<int>(s.tabs.size()); ++i) {
        RECT r = TabRect(s, i);
        if (p.x >= r.left && p.x < r.right && p.y >= r.top && p.y < r.bottom) return i;
    }
    return -1;
}

// A click chooses the tab under it and takes the focus.
void Click(HWND tab, TabState& s, LPARAM at) {
    if (GetFocus() != tab) SetFocus(tab);
    int hit = TabAt(s, POINT{static_cast<short>(LOWORD(at)), static_cast<short>(HIWORD(at))});
    if (hit >= 0) Choose(tab, s, hit);
}

// Only the tabs take the mouse: the area below them lets it through to the
// windows beneath, such as a property sheet's page.
LRESULT HitTest(HWND tab, const TabState& s, LPARAM at) {
    POINT p{static_cast<short>(LOWORD(at)), static_cast<short>(HIWORD(at))};
    ScreenToClient(tab, &p);
    return TabAt(s, p) >= 0 ? HTCLIENT : HTTRANSPARENT;
}

LRESULT Handle(HWND tab, TabState& s, UINT message, WPARAM wParam, LPARAM lParam) {
    int count = static_cast<int>(s.tabs.size());
    int index = static_cast<int>(wParam);
    bool valid = index >= 0 && index < count;
    switch (message) {
        case TCM_GETITEMCOUNT:
            return count;
        case TCM_INSERTITEMA: {
            if (!lParam || index < 0) return -1;
            index = std::min(index, count);
            Tab t;
            SetItem(t, *reinterpret_cast<const TCITEMA*>(lParam));
            s.tabs.insert(s.tabs.begin() + index, t);
            if (s.current < 0) s.current = 0;
            else if (index <= s.current) ++s.current;
            return index;
        }
        case TCM_SETITEMA:
            if (!valid || !lParam) return FALSE;
            SetItem(s.tabs[index], *reinterpret_cast<const TCITEMA*>(lParam));
            return TRUE;
        case TCM_GETITEMA:
            return valid && lParam ? GetItem(s.tabs[index], *reinterpret_cast<TCITEMA*>(lParam))
                                   : FALSE;
        case TCM_DELETEITEM:
            if (!valid) return FALSE;
            s.tabs.erase(s.tabs.begin() + index);
            if (s.current >= static_cast<int>(s.tabs.size()) || index < s.current) --s.current;
            return TRUE;
        case TCM_DELETEALLITEMS:
            s.tabs.clear();
            s.current = -1;
            return TRUE;
        case TCM_GETITEMRECT:
            if (!valid || !lParam) return FALSE;
            *reinterpret_cast<RECT*>(lParam) = TabRect(s, index);
            return TRUE;
        case TCM_GETCURSEL:
            return s.current;
        case TCM_SETCURSEL: {
            if (!valid) return -1;
            int old = s.current;
            s.current = index;
            return old;
        }
        case WM_LBUTTONDOWN:
            Click(tab, s, lParam);
            return 0;
        case WM_NCHITTEST:
            return HitTest(tab, s, lParam);
        case WM_KEYDOWN:  // the arrows move to the neighbouring tab
            if (wParam == VK_LEFT || wParam == VK_RIGHT) Choose(tab, s, s.current + (wParam == VK_LEFT ? -1 : 1));
            return 0;
        case WM_GETDLGCODE:
            return DLGC_WANTARROWS;
        case TCM_SETIMAGELIST: {
            HIMAGELIST old = s.images;
            s.images = reinterpret_cast<HIMAGELIST>(lParam);
            return reinterpret_cast<LRESULT>(old);
        }
        case TCM_GETIMAGELIST:
            return reinterpret_cast<LRESULT>(s.images);
        case WM_SETFONT:
            s.font = reinterpret_cast<HFONT>(wParam);
            return 0;
        case WM_GETFONT:
            return reinterpret_cast<LRESULT>(s.font ? s.font : GetStockObject(DEFAULT_GUI_FONT));
        case WM_PAINT:
            PaintTabs(tab, s);
            return 0;
        default:
            return DefWindowProcA(tab, message, wParam, lParam);
    }
}

// The messages after which the tabs look different.
bool ChangesPicture(UINT message) {
    static constexpr UINT kChanging[] = {
        TCM_INSERTITEMA, TCM_SETITEMA, TCM_DELETEITEM, TCM_DELETEALLITEMS, TCM_SETCURSEL,
        TCM_SETIMAGELIST, WM_LBUTTONDOWN, WM_KEYDOWN, WM_SETFONT, WM_SETFOCUS, WM_KILLFOCUS, WM_SIZE};
    return std::ranges::count(kChanging, message) > 0;
}

}  // namespace
}  // namespace vyx::comctl32::tab

namespace vyx::comctl32 {

LRESULT CALLBACK TabProc(HWND tab, UINT message, WPARAM wParam, LPARAM lParam) {
    return RunControl<tab::TabState>(tab, message, wParam, lParam, tab::Handle,
                                     tab::ChangesPicture);
}

}  // namespace vyx::comctl32
