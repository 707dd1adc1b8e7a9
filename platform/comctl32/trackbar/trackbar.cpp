// The trackbar: a position within a range, moved by a line (arrow keys), a
// page (Page Up/Down, a click on the channel beside the thumb) or to an end
// (Home, End), or dragged by its thumb (TB_THUMBTRACK while it moves,
// TB_THUMBPOSITION where it is let go). Each move of a person is told to the
// parent as WM_HSCROLL (WM_VSCROLL with TBS_VERT) with its TB_ code, and
// TB_ENDTRACK follows when the key or the button is released. TBM_ messages
// move it silently.
#include "comctl32/trackbar/trackbar.h"

#include <algorithm>
#include <cstdlib>
#include <utility>

#include "comctl32/control_proc.h"
#include "comctl32/trackbar/trackbar_state.h"
#include "win32.h"

namespace vyx::comctl32::trackbar {

int ThumbAt(HWND bar, const Bar& b, LONG pos) {
    RECT r{};
    GetClientRect(bar, &r);
    int length = ((GetWindowLongA(bar, GWL_STYLE) & TBS_VERT) ? r.bottom : r.right) - 2 * kMargin;
    LONG span = std::max<LONG>(1, b.high - b.low);
    return kMargin + static_cast<int>(static_cast<long long>(pos - b.low) * std::max(0, length) / span);
}

namespace {


void Tell(HWND bar, WORD code, LONG pos) {
    UINT message = (GetWindowLongA(bar, GWL_STYLE) & TBS_VERT) ? WM_VSCROLL : WM_HSCROLL;
    WORD shown = code == TB_THUMBPOSITION || code == TB_THUMBTRACK ? static_cast<WORD>(pos) : 0;
    SendMessageA(GetParent(bar), message, MAKEWPARAM(code, shown), reinterpret_cast<LPARAM>(bar));
}

void Move(HWND bar, Bar& b, WORD code, LONG to) {
    b.pos = std::clamp(to, b.low, b.high);
    b.tracking = true;
    Tell(bar, code, b.pos);
}

void Key(HWND bar, Bar& b, WPARAM key) {
    switch (key) {
        case VK_LEFT: case VK_UP: return Move(bar, b, TB_LINEUP, b.pos - b.line);
        case VK_RIGHT: case VK_DOWN: return Move(bar, b, TB_LINEDOWN, b.pos + b.line);
        case VK_PRIOR: return Move(bar, b, TB_PAGEUP, b.pos - b.page);
        case VK_NEXT: return Move(bar, b, TB_PAGEDOWN, b.pos + b.page);
        case VK_HOME: return Move(bar, b, TB_TOP, b.low);
        case VK_END: return Move(bar, b, TB_BOTTOM, b.high);
        default: return;
    }
}

int Along(HWND bar, LPARAM at) {
    bool vertical = GetWindowLongA(bar, GWL_STYLE) & TBS_VERT;
    return vertical ? static_cast<short>(HIWORD(at)) : static_cast<short>(LOWORD(at));
}

// The position whose thumb lies nearest to `where`.
LONG PositionAt(HWND bar, const Bar& b, int where) {
    LONG best = b.low;
    for (LONG p = b.low; p <= b.high; ++p)
        if (std::abs(ThumbAt(bar, b, p) - where) < std::abs(ThumbAt(bar, b, best) - where)) best = p;
    return best;
}

void Click(HWND bar, Bar& b, LPARAM at) {
    if (GetFocus() != bar) SetFocus(bar);
    int where = Along(bar, at);
    int thumb = ThumbAt(bar, b, b.pos);
    if (where < thumb - kThumbHalf) {
        Move(bar, b, TB_PAGEUP, b.pos - b.page);
    } else if (where > thumb + kThumbHalf) {
        Move(bar, b, TB_PAGEDOWN, b.pos + b.page);
    } else {
        b.dragging = true;
        SetCapture(bar);
    }
}

void Drag(HWND bar, Bar& b, LPARAM at) {
    if (!b.dragging) return;
    LONG to = PositionAt(bar, b, Along(bar, at));
    if (to == b.pos) return;
    Move(bar, b, TB_THUMBTRACK, to);
    InvalidateRect(bar, nullptr, TRUE);
}

void EndTrack(HWND bar, Bar& b) {
    if (b.dragging) {
        b.dragging = false;
        if (GetCapture() == bar) ReleaseCapture();
        Move(bar, b, TB_THUMBPOSITION, b.pos);
    }
    if (!b.tracking) return;
    b.tracking = false;
    Tell(bar, TB_ENDTRACK, b.pos);
}

LRESULT SetRange(Bar& b, LONG low, LONG high) {
    b.low = low;
    b.high = std::max(low, high);
    b.pos = std::clamp(b.pos, b.low, b.high);
    return 0;
}

LRESULT Handle(HWND bar, Bar& b, UINT message, WPARAM wParam, LPARAM lParam) {
    switch (message) {
        case TBM_GETPOS: return b.pos;
        case TBM_GETRANGEMIN: return b.low;
        case TBM_GETRANGEMAX: return b.high;
        case TBM_SETPOS: b.pos = std::clamp(static_cast<LONG>(lParam), b.low, b.high); return 0;
        case TBM_SETRANGE: return SetRange(b, static_cast<short>(LOWORD(lParam)), static_cast<short>(HIWORD(lParam)));
        case TBM_SETRANGEMIN: return SetRange(b, static_cast<LONG>(lParam), b.high);
        case TBM_SETRANGEMAX: return SetRange(b, b.low, static_cast<LONG>(lParam));
        case TBM_SETPAGESIZE: return std::exchange(b.page, static_cast<LONG>(lParam));
        case TBM_GETPAGESIZE: return b.page;
        case TBM_SETLINESIZE: return std::exchange(b.line, static_cast<LONG>(lParam));
        case TBM_GETLINESIZE: return b.line;
        case WM_KEYDOWN: Key(bar, b, wParam); return 0;
        case WM_KEYUP: EndTrack(bar, b); return 0;
        case WM_LBUTTONDOWN: Click(bar, b, lParam); return 0;
        case WM_LBUTTONUP: EndTrack(bar, b); return 0;
        case WM_MOUSEMOVE: Drag(bar, b, lParam); return 0;
        case WM_GETDLGCODE: return DLGC_WANTARROWS;
        case WM_PAINT: PaintBar(bar, b); return 0;
        default: return DefWindowProcA(bar, message, wParam, lParam);
    }
}

// The messages after which the bar looks different.
bool ChangesPicture(UINT message) {
    static constexpr UINT kChanging[] = {
        TBM_SETPOS, TBM_SETRANGE, TBM_SETRANGEMIN, TBM_SETRANGEMAX, WM_KEYDOWN, WM_LBUTTONDOWN,
        WM_SETFOCUS, WM_KILLFOCUS, WM_SIZE};
    return std::ranges::count(kChanging, message) > 0;
}

}  // namespace
}  // namespace vyx::comctl32::trackbar

namespace vyx::comctl32 {

LRESULT CALLBACK TrackbarProc(HWND bar, UINT message, WPARAM wParam, LPARAM lParam) {
    return RunControl<trackbar::Bar>(bar, message, wParam, lParam, trackbar::Handle,
                                     trackbar::ChangesPicture);
}

}  // namespace vyx::comctl32
