#include "menu_popup.h"

#include <algorithm>
#include <cctype>
#include <string>
#include <vector>

#include "user32/windows/mnemonic.h"
#include "win32.h"

namespace vyx::user32 {
namespace {

constexpr const char* kPopupClass = "#32768";  // the platform's name for menu windows
constexpr int kRowHeight = 17, kSeparatorHeight = 9, kPad = 18;

struct Row {
    std::string text;  // "Open...\tCtrl+O": the part after the tab shows at the right
    UINT id = 0;
    bool separator = false, grayed = false, checked = false, popup = false;
    RECT place{};
};

// What the open menu shows; one per thread (a person works one menu at a time).
struct Open {
    std::vector<Row> rows;
    int lit = -1;
};
thread_local Open* t_open = nullptr;

std::vector<Row> RowsOf(HMENU menu) {
    std::vector<Row> rows;
    for (int i = 0; i < GetMenuItemCount(menu); ++i) {
        Row r;
        char text[256] = "";
        GetMenuStringA(menu, static_cast<UINT>(i), text, sizeof text, MF_BYPOSITION);
        UINT state = GetMenuState(menu, static_cast<UINT>(i), MF_BYPOSITION);
        r.text = text;
        r.id = GetMenuItemID(menu, i);
        r.separator = state & MF_SEPARATOR;
        r.grayed = state & (MF_GRAYED | MF_DISABLED);
        r.checked = state & MF_CHECKED;
        r.popup = GetSubMenu(menu, i) != nullptr;
        rows.push_back(r);
    }
    return rows;
}

// Lays the rows out; the menu's client size.
SIZE LayOut(std::vector<Row>& rows) {
    HDC dc = CreateCompatibleDC(nullptr);
    HGDIOBJ font = SelectObject(dc, GetStockObject(DEFAULT_GUI_FONT));
    int width = 0, y = 0;
    for (Row& r : rows) {
        RECT size{0, 0, 0, 0};
        std::string shown = r.text;
        std::replace(shown.begin(), shown.end(), '\t', ' ');
        DrawTextA(dc, shown.c_str(), -1, &size, DT_SINGLELINE | DT_CALCRECT);
        width = std::max<int>(width, size.right + 2 * kPad + 12);
        int height = r.separator ? kSeparatorHeight : kRowHeight;
        r.place = RECT{0, y, 0, y + height};
        y += height;
    }
    for (Row& r : rows) r.place.right = width;
    SelectObject(dc, font);
    DeleteDC(dc);
    return SIZE{width, y};
}

void PaintRow(HDC dc, const Row& r, bool lit) {
    if (r.separator) {
        RECT line{r.place.left + 1, r.place.top + kSeparatorHeight / 2 - 1, r.place.right - 1, 0};
        line.bottom = line.top + 2;
        DrawEdge(dc, &line, EDGE_ETCHED, BF_TOP);
        return;
    }
    FillRect(dc, &r.place, GetSysColorBrush(lit ? COLOR_HIGHLIGHT : COLOR_MENU));
    SetTextColor(dc, GetSysColor(r.grayed ? COLOR_GRAYTEXT : lit ? COLOR_HIGHLIGHTTEXT : COLOR_MENUTEXT));
    size_t tab = r.text.find('\t');
    RECT text{r.place.left + kPad, r.place.top, r.place.right - kPad, r.place.bottom};
    DrawTextA(dc, r.text.substr(0, tab).c_str(), -1, &text, DT_SINGLELINE | DT_VCENTER);
    if (tab != std::string::npos)
        DrawTextA(dc, r.text.substr(tab + 1).c_str(), -1, &text, DT_SINGLELINE | DT_VCENTER | DT_RIGHT | DT_NOPREFIX);
    if (r.checked) {
        RECT mark{r.place.left + 6, r.place.top + 6, r.place.left + 11, r.place.top + 11};
        FillRect(dc, &mark, GetSysColorBrush(lit ? COLOR_HIGHLIGHTTEXT : COLOR_MENUTEXT));
    }
}

LRESULT CALLBACK PopupProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
    if (message != WM_PAINT || !t_open) return DefWindowProcA(window, message, wParam, lParam);
    PAINTSTRUCT ps;
    HDC dc = BeginPaint(window, &ps);
    RECT all{};
    GetClientRect(window, &all);
    FillRect(dc, &all, GetSysColorBrush(COLOR_MENU));
    HGDIOBJ font = SelectObject(dc, GetStockObject(DEFAULT_GUI_FONT));
    SetBkMode(dc, TRANSPARENT);
    for (size_t i = 0; i < t_open->rows.size(); ++i)
        PaintRow(dc, t_open->rows[i], static_cast<int>(i) == t_open->lit);
    SelectObject(dc, font);
    EndPaint(window, &ps);
    return 0;
}

bool Usable(const Row& r) { return !r.separator && !r.grayed && !r.popup; }

void Light(HWND popup, int row) {
    if (row == t_open->lit) return;
    t_open->lit = row;
    InvalidateRect(popup, nullptr, FALSE);
}

int RowAt(POINT client) {
    for (size_t i = 0; i < t_open->rows.size(); ++i) {
        const RECT& p = t_open->rows[i].place;
        if (client.x >= p.left && client.x < p.right && client.y >= p.top && client.y < p.bottom && !t_open->rows[i].separator)
            return static_cast<int>(i);
    }
    return -1;
}

// The next row the arrows reach, skipping separators, round the ends.
int Step(int from, int step) {
    int n = static_cast<int>(t_open->rows.size());
    for (int i = 1; i <= n; ++i) {
        int at = ((from < 0 ? (step > 0 ? -1 : n) : from) + step * i % n + n) % n;
        if (!t_open->rows[static_cast<size_t>(at)].separator) return at;
    }
    return -1;
}

HWND MakePopup(HWND owner, POINT at, SIZE size) {
    static const bool registered = [] {
        WNDCLASSA wc{};
        wc.lpfnWndProc = PopupProc;
        wc.lpszClassName = kPopupClass;
        return RegisterClassA(&wc) != 0;
    }();
    if (!registered) return nullptr;
    RECT frame{0, 0, size.cx, size.cy};
    AdjustWindowRectEx(&frame, WS_POPUP | WS_DLGFRAME, FALSE, 0);
    HWND popup = CreateWindowExA(0, kPopupClass, "", WS_POPUP | WS_DLGFRAME, at.x, at.y, frame.right - frame.left,
                                 frame.bottom - frame.top, owner, nullptr, nullptr, nullptr);
    SetWindowPos(popup, nullptr, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE | SWP_NOACTIVATE | SWP_SHOWWINDOW);
    return popup;
}

// What ended the tracking of one pop-up menu.
struct Outcome {
    UINT command = 0;   // chosen
    int moveTo = -1;    // another bar item to open
};

Outcome Track(HWND window, HWND popup, int item) {
    int count = GetMenuItemCount(GetMenu(window));
    SetCapture(popup);
    MSG m;
    while (GetCapture() == popup) {
        if (!GetMessageA(&m, nullptr, 0, 0)) {
            PostQuitMessage(static_cast<int>(m.wParam));  // for the loop outside
            return {};
        }
        if (m.hwnd == popup && m.message >= WM_MOUSEFIRST && m.message <= WM_MOUSELAST) {
            POINT at{static_cast<short>(LOWORD(m.lParam)), static_cast<short>(HIWORD(m.lParam))};
            int row = RowAt(at);
            if (m.message == WM_MOUSEMOVE) Light(popup, row);
            if (m.message == WM_LBUTTONUP && row >= 0 && Usable(t_open->rows[row])) return {t_open->rows[row].id, -1};
            if (m.message == WM_LBUTTONDOWN && row < 0) {
                int other = MenuBarItemAt(window, m.pt);
                return {0, other == item ? -1 : other};
            }
        } else if (m.message == WM_KEYDOWN || m.message == WM_SYSKEYDOWN) {
            switch (m.wParam) {
                case VK_UP: Light(popup, Step(t_open->lit, -1)); break;
                case VK_DOWN: Light(popup, Step(t_open->lit, 1)); break;
                case VK_LEFT: return {0, (item + count - 1) % count};
                case VK_RIGHT: return {0, (item + 1) % count};
                case VK_ESCAPE: case VK_MENU: return {};
                case VK_RETURN:
                    if (t_open->lit >= 0 && Usable(t_open->rows[t_open->lit])) return {t_open->rows[t_open->lit].id, -1};
                    break;
                default: TranslateMessage(&m); break;
            }
        } else if (m.message == WM_CHAR || m.message == WM_SYSCHAR) {
            for (const Row& r : t_open->rows)
                if (Usable(r) && MnemonicOf(r.text) == std::tolower(static_cast<int>(m.wParam))) return {r.id, -1};
        } else if (m.message != WM_KEYUP && m.message != WM_SYSKEYUP) {
            DispatchMessageA(&m);
        }
    }
    return {};
}

}  // namespace

int MenuBarItemAt(HWND window, POINT screen) {
    HMENU bar = GetMenu(window);
    for (int i = 0; bar && i < GetMenuItemCount(bar); ++i) {
        RECT r{};
        if (GetMenuItemRect(window, bar, static_cast<UINT>(i), &r) && PtInRect(&r, screen)) return i;
    }
    return -1;
}

int MenuBarItemOf(HWND window, unsigned char letter) {
    HMENU bar = GetMenu(window);
    for (int i = 0; bar && i < GetMenuItemCount(bar); ++i) {
        char text[256] = "";
        GetMenuStringA(bar, static_cast<UINT>(i), text, sizeof text, MF_BYPOSITION);
        if (MnemonicOf(text) == std::tolower(letter)) return i;
    }
    return -1;
}

void TrackMenuBar(HWND window, int item) {
    HMENU bar = GetMenu(window);
    if (!bar || t_open) return;
    SendMessageA(window, WM_INITMENU, reinterpret_cast<WPARAM>(bar), 0);
    UINT command = 0;
    while (item >= 0 && !command) {
        HMENU menu = GetSubMenu(bar, item);
        if (!menu) {  // a command on the bar itself
            if (!(GetMenuState(bar, static_cast<UINT>(item), MF_BYPOSITION) & (MF_GRAYED | MF_DISABLED)))
                command = GetMenuItemID(bar, item);
            break;
        }
        SendMessageA(window, WM_INITMENUPOPUP, reinterpret_cast<WPARAM>(menu), MAKELPARAM(item, FALSE));
        Open open{RowsOf(menu), -1};
        SIZE size = LayOut(open.rows);
        RECT under{};
        GetMenuItemRect(window, bar, static_cast<UINT>(item), &under);
        t_open = &open;
        HWND popup = MakePopup(window, POINT{under.left, under.bottom}, size);
        Outcome outcome = popup ? Track(window, popup, item) : Outcome{};
        if (GetCapture() == popup) ReleaseCapture();
        DestroyWindow(popup);
        t_open = nullptr;
        command = outcome.command;
        item = outcome.moveTo;
    }
    if (command) SendMessageA(window, WM_COMMAND, MAKEWPARAM(command, 0), 0);
}

}  // namespace vyx::user32
