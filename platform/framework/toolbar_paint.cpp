// How a tool bar looks: an etched line along its top, then its buttons, each
// a raised button (flat: the bar itself) with its image in the middle. A
// pushed button sinks and its image moves a pixel down and right; a checked
// one that is not being pushed shows a dotted face; a disabled one shows its
// image engraved.
#include "framework/bars.h"
#include "framework/graphics.h"

namespace {

// The grey of the images' ground: left alone, so the bar's face shows.
constexpr COLORREF kImageGround = RGB(192, 192, 192);
constexpr COLORREF kImageLight = RGB(255, 255, 255);

void FillSystem(HDC dc, RECT r, int color) {
    if (r.left < r.right && r.top < r.bottom) FillRect(dc, &r, GetSysColorBrush(color));
}

// Every other pixel in the highlight colour, as a checked button's face.
void Dither(HDC dc, const RECT& r) {
    COLORREF light = GetSysColor(COLOR_3DHILIGHT);
    for (int y = r.top; y < r.bottom; ++y)
        for (int x = r.left + ((y + r.left) & 1); x < r.right; x += 2) SetPixel(dc, x, y, light);
}

}  // namespace

void CToolBarWindow::OnPaint() {
    CPaintDC dc(Handle());
    RECT r{};
    GetClientRect(Handle(), &r);
    if (DockEdge() == Edge::Top) {
        FillSystem(dc, {r.left, r.top, r.right, r.top + 1}, COLOR_3DSHADOW);
        FillSystem(dc, {r.left, r.top + 1, r.right, r.top + 2}, COLOR_3DHILIGHT);
    }
    int image = 0;
    for (size_t i = 0; i < buttons_.size(); ++i) {
        if (buttons_[i])
            DrawButton(dc, i, image++);
        else if (flat_)
            DrawSeparator(dc, i);
    }
}

// A flat bar's separator: an etched line across the bar.
void CToolBarWindow::DrawSeparator(HDC dc, size_t index) const {
    RECT place = ButtonRect(index);
    if (IsVertical()) {
        int y = (place.top + place.bottom) / 2 - 1;
        FillSystem(dc, {place.left, y, place.right, y + 1}, COLOR_3DSHADOW);
        FillSystem(dc, {place.left, y + 1, place.right, y + 2}, COLOR_3DHILIGHT);
        return;
    }
    int x = (place.left + place.right) / 2 - 1;
    FillSystem(dc, {x, place.top, x + 1, place.bottom}, COLOR_3DSHADOW);
    FillSystem(dc, {x + 1, place.top, x + 2, place.bottom}, COLOR_3DHILIGHT);
}

void CToolBarWindow::DrawButton(HDC dc, size_t index, int image) const {
    RECT r = ButtonRect(index);
    UINT state = states_[index];
    bool pushed = (state & (kChecked | kPressed)) != 0;
    if (!flat_)
        DrawEdge(dc, &r, pushed ? EDGE_SUNKEN : EDGE_RAISED, BF_RECT | BF_SOFT | BF_ADJUST);
    else if (pushed)
        DrawEdge(dc, &r, BDR_SUNKENOUTER, BF_RECT | BF_ADJUST);
    if ((state & kChecked) && !(state & kPressed)) Dither(dc, r);
    int shift = pushed ? 1 : 0;
    int x = r.left + (r.right - r.left - imageSize_.cx) / 2 + shift;
    int y = r.top + (r.bottom - r.top - imageSize_.cy) / 2 + shift;
    DrawImage(dc, image, x, y, state);
}

void CToolBarWindow::DrawImage(HDC dc, int image, int x, int y, UINT state) const {
    int left = image * imageSize_.cx;
    if (pixels_.empty() || left + imageSize_.cx > stripWidth_) return;
    bool engraved = (state & kDisabled) != 0;
    COLORREF light = GetSysColor(COLOR_3DHILIGHT), shadow = GetSysColor(COLOR_3DSHADOW);
    // Engraved: what is drawn in the image (neither ground nor light) shows
    // as a light copy one pixel down and right under a shadow-coloured one.
    for (int pass = engraved ? 0 : 1; pass < 2; ++pass) {
        int offset = pass == 0 ? 1 : 0;
        for (int row = 0; row < imageSize_.cy; ++row) {
            for (int column = 0; column < imageSize_.cx; ++column) {
                COLORREF c = pixels_[static_cast<size_t>(row * stripWidth_ + left + column)];
                if (c == kImageGround || (engraved && c == kImageLight)) continue;
                COLORREF shown = !engraved ? c : pass == 0 ? light : shadow;
                SetPixel(dc, x + column + offset, y + row + offset, shown);
            }
        }
    }
}
