// How the trackbar looks, as on Windows 9x: a sunken white channel along
// the bar, the thumb as a raised face pointing at the ticks below it (to
// the right of a vertical bar), a tick at every position with TBS_AUTOTICKS
// or at both ends without, and the dotted focus rectangle round the whole
// control while it has the focus.
#include "comctl32/trackbar/trackbar_state.h"
#include "kernel32/entry_guard.h"
#include "user32/painting/paint_tools.h"

namespace vyx::comctl32::trackbar {
namespace {

using user32::FillSolid;

constexpr int kThumbTop = 4, kThumbBody = 15, kPoint = 6;
constexpr int kChannelTop = 8, kChannelDepth = 4, kTickTop = kThumbTop + kThumbBody + kPoint + 2;
constexpr int kTickLength = 3;

// Rectangles given along and across the bar, turned for a vertical one.
class Axes {
  public:
    explicit Axes(HWND bar) : vertical_(GetWindowLongA(bar, GWL_STYLE) & TBS_VERT) {}
    RECT Rect(int along0, int across0, int along1, int across1) const {
        return vertical_ ? RECT{across0, along0, across1, along1}
                         : RECT{along0, across0, along1, across1};
    }
    void Fill(HDC dc, int along0, int across0, int along1, int across1, int color) const {
        FillSolid(dc, Rect(along0, across0, along1, across1), color);
    }

  private:
    bool vertical_;
};

void DrawThumb(HDC dc, const Axes& a, int c) {
    int left = c - kThumbHalf, right = c + kThumbHalf;  // both inclusive
    int bottom = kThumbTop + kThumbBody;
    a.Fill(dc, left, kThumbTop, right + 1, bottom, COLOR_3DFACE);
    a.Fill(dc, left, kThumbTop, right, kThumbTop + 1, COLOR_3DHILIGHT);
    a.Fill(dc, left, kThumbTop, left + 1, bottom, COLOR_3DHILIGHT);
    a.Fill(dc, right - 1, kThumbTop + 1, right, bottom, COLOR_3DSHADOW);
    a.Fill(dc, right, kThumbTop, right + 1, bottom, COLOR_3DDKSHADOW);
    for (int j = 0; j < kPoint; ++j) {
        int from = left + j, to = right - j, at = bottom + j;
        a.Fill(dc, from, at, to + 1, at + 1, COLOR_3DFACE);
        a.Fill(dc, from, at, from + 1, at + 1, COLOR_3DHILIGHT);
        if (to - 1 > from) a.Fill(dc, to - 1, at, to, at + 1, COLOR_3DSHADOW);
        a.Fill(dc, to, at, to + 1, at + 1, COLOR_3DDKSHADOW);
    }
}

void DrawTicks(HWND bar, HDC dc, const Axes& a, const Bar& b) {
    auto tick = [&](LONG pos) {
        int at = ThumbAt(bar, b, pos);
        a.Fill(dc, at, kTickTop, at + 1, kTickTop + kTickLength, COLOR_BTNTEXT);
    };
    if (GetWindowLongA(bar, GWL_STYLE) & TBS_AUTOTICKS) {
        for (LONG pos = b.low; pos <= b.high; ++pos) tick(pos);
    } else {
        tick(b.low);
        tick(b.high);
    }
}

}  // namespace

// Called from the window procedure: nothing may escape it.
void PaintBar(HWND bar, const Bar& b) try {
    PAINTSTRUCT ps;
    HDC dc = BeginPaint(bar, &ps);
    if (!dc) return;
    RECT client{};
    GetClientRect(bar, &client);
    FillSolid(dc, client, COLOR_3DFACE);
    Axes axes(bar);
    int length = (GetWindowLongA(bar, GWL_STYLE) & TBS_VERT) ? client.bottom : client.right;
    RECT channel =
        axes.Rect(kMargin - 3, kChannelTop, length - kMargin + 3, kChannelTop + kChannelDepth);
    FillSolid(dc, channel, COLOR_WINDOW);
    DrawEdge(dc, &channel, EDGE_SUNKEN, BF_RECT);
    DrawTicks(bar, dc, axes, b);
    DrawThumb(dc, axes, ThumbAt(bar, b, b.pos));
    if (GetFocus() == bar) DrawFocusRect(dc, &client);
    EndPaint(bar, &ps);
} catch (...) {
    kernel32::Failed();
}

}  // namespace vyx::comctl32::trackbar
