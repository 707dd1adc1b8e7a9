// The tracking of pop-up menus on the screen: one window per open menu, the
// first menu first, all held by the first menu's mouse capture.
#include <algorithm>
#include <cctype>
#include <optional>
#include <vector>

#include "menu_popup.h"
#include "menu_rows.h"
#include "user32/windows/mnemonic.h"
#include "win32.h"

namespace vyx::user32 {
namespace {

constexpr const char* kPopupClass = "#32768";  // the platform's name for menu windows
constexpr DWORD kPopupStyle = WS_POPUP | WS_DLGFRAME;
// A sub-menu opens this many pixels left of its parent's right edge.
constexpr int kOverlap = 3;  // a pop-up menu inside covers its parent's frame

// One open menu. Its index in levels_ is its depth, 0 being the first. lit is the lit row, or -1
// for none. Rows are read once, when the menu opens.
struct Level {
    HMENU menu = nullptr;
    std::vector<MenuRow> rows;
    int lit = -1;
    HWND window = nullptr;
};

class Tracker;
// The Tracker constructor sets this and its destructor clears it. TrackMenu refuses to start while
// it is set, and PopupProc finds the rows to paint through it.
thread_local Tracker* t_tracker = nullptr;  // a person works one menu at a time

bool RegisterPopupClass();

class Tracker {
public:
    explicit Tracker(const MenuTracking& how) : how_(how) { t_tracker = this; }
    // Closing every level here means that every way out of TrackMenu destroys the menu windows and
    // releases capture.
    ~Tracker() {
        CloseTo(0);
        t_tracker = nullptr;
    }
    Tracker(const Tracker&) = delete;
    Tracker& operator=(const Tracker&) = delete;

    bool Open(HMENU menu, POINT at, POINT flipped);
    MenuOutcome Run();
    const Level* LevelOf(HWND window) const {
        for (const Level& l : levels_)
            if (l.window == window) return &l;
        return nullptr;
    }

private:
    void CloseTo(size_t count);
    void Light(size_t depth, int row);
    void OpenSub(size_t depth, int row, bool lightFirst);
    std::optional<MenuOutcome> OnMouse(const MSG& m);
    std::optional<MenuOutcome> OnKey(WPARAM key);
    std::optional<MenuOutcome> OnChar(WPARAM c);
    std::optional<MenuOutcome> ToBarItem(int step) const;

    MenuTracking how_;
    std::vector<Level> levels_;
};

// Paints only the windows of this thread's current tracker. Every other message, and any window
// the tracker does not know, goes to DefWindowProcA.
LRESULT CALLBACK PopupProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
    const Level* level = t_tracker && message == WM_PAINT ? t_tracker->LevelOf(window) : nullptr;
    if (!level) return DefWindowProcA(window, message, wParam, lParam);
    PAINTSTRUCT ps;
    HDC dc = BeginPaint(window, &ps);
    RECT all{};
    GetClientRect(window, &all);
    FillRect(dc, &all, GetSysColorBrush(COLOR_MENU));
    HGDIOBJ font = SelectObject(dc, GetStockObject(DEFAULT_GUI_FONT));
    SetBkMode(dc, TRANSPARENT);
    for (size_t i = 0; i < level->rows.size(); ++i)
        PaintMenuRow(dc, level->rows[i], static_cast<int>(i) == level->lit);
    SelectObject(dc, font);
    EndPaint(window, &ps);
    return 0;
}

bool RegisterPopupClass() {
    // Registration runs once per process. A failure is remembered too, and Open then fails.
    static const bool registered = [] {
        WNDCLASSA wc{};
        wc.lpfnWndProc = PopupProc;
        wc.lpszClassName = kPopupClass;
        return RegisterClassA(&wc) != 0;
    }();
    return registered;
}

// How far a menu window's frame reaches out of its client area.
int FrameWidth() {
    RECT r{0, 0, 0, 0};
    AdjustWindowRectEx(&r, kPopupStyle, FALSE, 0);
    // AdjustWindowRectEx moves an empty rectangle's left edge out by the frame, so the negated
    // left edge is the frame width.
    return -r.left;
}

// The row of the level at a client point, separators left out; -1 for none.
int RowAt(const Level& level, POINT client) {
    for (size_t i = 0; i < level.rows.size(); ++i)
        if (PtInRect(&level.rows[i].place, client) && !level.rows[i].separator) return static_cast<int>(i);
    return -1;
}

// The next row the arrows reach, skipping separators, round the ends.
int Step(const Level& level, int step) {
    int n = static_cast<int>(level.rows.size());
    for (int i = 1; i <= n; ++i) {
        // Starting from -1 or n when nothing is lit makes the first step land on the first or last
        // row. Example with three rows: lit 0 and step -1 gives (0 - 1 + 3) % 3 = 2, the last row.
        // An empty menu gives -1.
        int at = ((level.lit < 0 ? (step > 0 ? -1 : n) : level.lit) + step * i % n + n) % n;
        if (!level.rows[static_cast<size_t>(at)].separator) return at;
    }
    return -1;
}

// A greyed row with a sub-menu lights but does not open it.
bool Opens(const MenuRow& r) { return r.sub && !r.grayed; }

bool Tracker::Open(HMENU menu, POINT at, POINT flipped) {
    if (!RegisterPopupClass()) return false;
    Level level{menu, MenuRowsOf(menu), -1, nullptr};
    SIZE size = LayOutMenuRows(level.rows);
    RECT frame{0, 0, size.cx, size.cy};
    AdjustWindowRectEx(&frame, kPopupStyle, FALSE, 0);
    int cx = frame.right - frame.left, cy = frame.bottom - frame.top;
    // Where the menu would leave the screen it goes to the other side.
    if (at.x + cx > GetSystemMetrics(SM_CXSCREEN)) at.x = flipped.x - cx;
    if (at.y + cy > GetSystemMetrics(SM_CYSCREEN)) at.y = flipped.y - cy;
    at.x = std::max<LONG>(at.x, 0);
    at.y = std::max<LONG>(at.y, 0);
    levels_.push_back(std::move(level));
    HWND window = CreateWindowExA(0, kPopupClass, "", kPopupStyle, at.x, at.y, cx, cy, how_.owner, nullptr,
                                  nullptr, nullptr);
    if (!window) {
        levels_.pop_back();
        return false;
    }
    levels_.back().window = window;
    // The window is shown without activation, so focus stays with the owner. Keys reach the menu
    // through Run's own message loop.
    SetWindowPos(window, nullptr, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE | SWP_NOACTIVATE | SWP_SHOWWINDOW);
    return true;
}

void Tracker::CloseTo(size_t count) {
    while (levels_.size() > count) {
        HWND window = levels_.back().window;
        // Releasing the first window's capture ends Run's loop, so CloseTo(0) ends tracking.
        if (GetCapture() == window) ReleaseCapture();
        levels_.pop_back();
        DestroyWindow(window);
    }
}

void Tracker::Light(size_t depth, int row) {
    Level& level = levels_[depth];
    if (row == level.lit) return;
    level.lit = row;
    InvalidateRect(level.window, nullptr, FALSE);
}

// Opens the pop-up menu of a row beside it, unless it is open already.
void Tracker::OpenSub(size_t depth, int row, bool lightFirst) {
    HMENU sub = levels_[depth].rows[static_cast<size_t>(row)].sub;
    // Hovering a row whose sub-menu is already open leaves it as it is. Otherwise deeper levels
    // close first, so each level has at most one open sub-menu.
    if (levels_.size() > depth + 1 && levels_[depth + 1].menu == sub) return;
    CloseTo(depth + 1);
    // Sent before Open reads the rows, so the owner can change the sub-menu's items first.
    if (how_.notify && how_.owner)
        SendMessageA(how_.owner, WM_INITMENUPOPUP, reinterpret_cast<WPARAM>(sub), MAKELPARAM(row, FALSE));
    RECT parent{};
    GetWindowRect(levels_[depth].window, &parent);
    POINT rowTop{0, levels_[depth].rows[static_cast<size_t>(row)].place.top};
    ClientToScreen(levels_[depth].window, &rowTop);
    const RECT& place = levels_[depth].rows[static_cast<size_t>(row)].place;
    // Moving up by the frame puts the sub-menu's first row level with this row. A flipped sub-menu
    // instead ends level with this row's bottom.
    int top = rowTop.y - FrameWidth(), bottom = rowTop.y + (place.bottom - place.top) + FrameWidth();
    if (!Open(sub, POINT{parent.right - kOverlap, top}, POINT{parent.left + kOverlap, bottom})) return;
    // Opening by keyboard lights the first row that is not a separator.
    if (lightFirst) Light(depth + 1, Step(levels_[depth + 1], 1));
}

std::optional<MenuOutcome> Tracker::ToBarItem(int step) const {
    if (!how_.bar) return std::nullopt;
    int count = GetMenuItemCount(GetMenu(how_.bar));
    // Wraps round the bar: item 0 with step -1 on a four-item bar gives (0 - 1 + 4) % 4 = 3.
    // Without a bar, nothing happens.
    return MenuOutcome{0, (how_.barItem + step + count) % count};
}

std::optional<MenuOutcome> Tracker::OnMouse(const MSG& m) {
    bool press = m.message == WM_LBUTTONDOWN || m.message == WM_RBUTTONDOWN;
    bool release = m.message == WM_LBUTTONUP || (how_.rightButton && m.message == WM_RBUTTONUP);
    // The deepest menu under the cursor: menus inside lie on top of their parents.
    for (size_t depth = levels_.size(); depth-- > 0;) {
        RECT r{};
        GetWindowRect(levels_[depth].window, &r);
        if (!PtInRect(&r, m.pt)) continue;
        POINT client = m.pt;
        ScreenToClient(levels_[depth].window, &client);
        int row = RowAt(levels_[depth], client);
        const MenuRow* hit = row >= 0 ? &levels_[depth].rows[static_cast<size_t>(row)] : nullptr;
        // Moving or pressing over a sub-menu row opens it without lighting any row inside. Over
        // any other row, deeper menus close.
        if (m.message == WM_MOUSEMOVE || press) {
            Light(depth, row);
            if (hit && Opens(*hit)) OpenSub(depth, row, false);
            else CloseTo(depth + 1);
        }
        // A release on a greyed, separator or sub-menu row does nothing, and presses inside a menu
        // never end tracking.
        if (release && hit && ChoosableRow(*hit)) return MenuOutcome{hit->id, -1};
        return std::nullopt;
    }
    if (m.message == WM_MOUSEMOVE) Light(levels_.size() - 1, -1);
    if (!press) return std::nullopt;
    // A press outside every menu dismisses them all, or moves to another bar item if it lands on
    // one. A press on the item that opened this menu just closes it.
    int other = how_.bar ? MenuBarItemAt(how_.bar, m.pt) : -1;
    return MenuOutcome{0, other == how_.barItem ? -1 : other};
}

std::optional<MenuOutcome> Tracker::OnKey(WPARAM key) {
    size_t depth = levels_.size() - 1;
    Level& level = levels_[depth];
    const MenuRow* lit = level.lit >= 0 ? &level.rows[static_cast<size_t>(level.lit)] : nullptr;
    switch (key) {
        case VK_UP: Light(depth, Step(level, -1)); break;
        case VK_DOWN: Light(depth, Step(level, 1)); break;
        case VK_RIGHT:
            // Right on a row with an openable sub-menu opens it and lights its first row. Anywhere
            // else it moves to the next bar item, if there is a bar.
            if (lit && Opens(*lit)) OpenSub(depth, level.lit, true);
            else return ToBarItem(1);
            break;
        case VK_LEFT:
            if (depth > 0) CloseTo(depth);
            else return ToBarItem(-1);
            break;
        case VK_ESCAPE:
            if (depth > 0) CloseTo(depth);
            else return MenuOutcome{};
            break;
        case VK_MENU: return MenuOutcome{};
        case VK_RETURN:
            // Enter chooses a choosable row or opens an openable sub-menu. It does nothing on a
            // greyed row or when nothing is lit.
            if (lit && ChoosableRow(*lit)) return MenuOutcome{lit->id, -1};
            if (lit && Opens(*lit)) OpenSub(depth, level.lit, true);
            break;
        default: break;
    }
    return std::nullopt;
}

std::optional<MenuOutcome> Tracker::OnChar(WPARAM c) {
    size_t depth = levels_.size() - 1;
    const std::vector<MenuRow>& rows = levels_[depth].rows;
    for (size_t i = 0; i < rows.size(); ++i) {
        if (rows[i].separator || rows[i].grayed ||
            MnemonicOf(rows[i].text) != std::tolower(static_cast<int>(c & 0xFF)))
            continue;
        if (ChoosableRow(rows[i])) return MenuOutcome{rows[i].id, -1};
        Light(depth, static_cast<int>(i));
        OpenSub(depth, static_cast<int>(i), true);
        return std::nullopt;
    }
    return std::nullopt;
}

// Other keys go through TranslateMessage, so letters come back as WM_CHAR for OnChar.
bool MenuKey(WPARAM key) {
    return key == VK_UP || key == VK_DOWN || key == VK_LEFT || key == VK_RIGHT || key == VK_ESCAPE ||
           key == VK_MENU || key == VK_RETURN;
}

MenuOutcome Tracker::Run() {
    HWND first = levels_.front().window;
    // With capture on the first window, every mouse message arrives for it, and m.pt in screen
    // coordinates finds the menu under the cursor.
    SetCapture(first);
    MSG m;
    while (GetCapture() == first) {
        if (!GetMessageA(&m, nullptr, 0, 0)) {
            // WM_QUIT ends tracking as a dismissal, and its exit code is posted again.
            PostQuitMessage(static_cast<int>(m.wParam));  // for the loop outside
            return {};
        }
        std::optional<MenuOutcome> done;
        if (m.hwnd == first && m.message >= WM_MOUSEFIRST && m.message <= WM_MOUSELAST) {
            done = OnMouse(m);
        } else if (m.message == WM_KEYDOWN || m.message == WM_SYSKEYDOWN) {
            if (MenuKey(m.wParam)) done = OnKey(m.wParam);
            else TranslateMessage(&m);
        } else if (m.message == WM_CHAR || m.message == WM_SYSCHAR) {
            done = OnChar(m.wParam);
        } else if (m.message != WM_KEYUP && m.message != WM_SYSKEYUP) {
            DispatchMessageA(&m);
        }
        if (done) return *done;
    }
    return {};
}

}  // namespace

MenuOutcome TrackMenu(HMENU menu, POINT at, POINT flipped, const MenuTracking& how) {
    // A second request on the same thread returns a dismissal without showing anything.
    if (t_tracker) return {};
    Tracker tracker(how);
    return tracker.Open(menu, at, flipped) ? tracker.Run() : MenuOutcome{};
}

}  // namespace vyx::user32
