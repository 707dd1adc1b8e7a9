/*
 * Bars are child windows that register with their frame, and the frame sets their place through
 * RecalcLayout. A tool bar keeps three things: a list of command ids, in which a zero takes a
 * separator's width; one state per entry; and a COLORREF copy of an image strip. ButtonRect places
 * the entries along the bar. ButtonFromPoint and PressButton rely on it to turn a point into a
 * WM_COMMAND sent to the parent. Setters invalidate the window so that the next paint sees the
 * change. A status bar keeps panes of text and width.
 */
#include "framework/bars.h"

#include "framework/frame.h"
#include "framework/tooltip.h"
#include "win32.h"

// The bar starts with no width and only its own height, because the frame's layout gives it its
// real place. Only a parent that FromHandle finds as a CFrameWindow learns of the bar; under any
// other parent the bar stays where it was made.
BOOL CBarWindow::CreateBar(HWND frame, UINT id) {
    RECT r{0, 0, 0, height_};
    if (!CreateEx(0, nullptr, "", WS_CHILD | WS_VISIBLE, r, frame, id)) return FALSE;
    if (auto* owner = dynamic_cast<CFrameWindow*>(FromHandle(frame))) owner->AddBar(this);
    return TRUE;
}

// An unchanged height returns early, so no relayout happens. Otherwise the owning frame redoes its
// layout, because every strip it hands out depends on each bar's breadth.
void CBarWindow::SetHeight(int height) {
    if (height == height_) return;
    height_ = height;
    if (auto* owner = dynamic_cast<CFrameWindow*>(FromHandle(GetParent()))) owner->RecalcLayout();
}

// The same formula as SetBitmap's, worked for a 15-pixel-high image; loading a strip replaces it
// with the real image height.
CToolBarWindow::CToolBarWindow() : CBarWindow(Edge::Top, 15 + kButtonMargin + 4) {}

CToolBarWindow::~CToolBarWindow() = default;

// Standing on a side, the breadth is the image width plus margin plus 4, which leaves two pixels
// on each side of the buttons that ButtonRect places 2 pixels in; lying, it is the height.
int CToolBarWindow::Breadth() const {
    return IsVertical() ? imageSize_.cx + kButtonMargin + 4 : Height();
}

void CToolBarWindow::OnDocked() { Redraw(); }

void CToolBarWindow::SetButtons(const std::vector<UINT>& commands) {
    buttons_ = commands;
    states_.assign(buttons_.size(), 0);
    Redraw();
}

// For example, a count of 3 needs at least 8 + 6 = 14 bytes. The commands are set even when no
// bitmap of the same id exists; the call still succeeds and keeps the earlier image size.
BOOL CToolBarWindow::LoadToolBar(HINSTANCE resources, UINT id) {
    HRSRC found = FindResourceA(resources, MAKEINTRESOURCEA(id), RT_TOOLBAR);
    DWORD size = found ? SizeofResource(resources, found) : 0;
    auto* words = found ? static_cast<const WORD*>(LockResource(LoadResource(resources, found)))
                        : nullptr;
    // Version 1, button width and height, count, then the commands.
    if (!words || size < 8 || words[0] != 1 || size < 8u + 2u * words[3]) return FALSE;
    resources_ = resources;
    SetButtons(std::vector<UINT>(words + 4, words + 4 + words[3]));
    SIZE imageSize{words[1], words[2]};
    if (HBITMAP strip = LoadBitmapA(resources, MAKEINTRESOURCEA(id))) {
        SetBitmap(strip, imageSize);
        DeleteObject(strip);
    }
    return TRUE;
}

// Reads the top imageSize.cy rows of the strip as 32-bit pixels. A strip shorter than one image is
// refused.
BOOL CToolBarWindow::SetBitmap(HBITMAP strip, SIZE imageSize) {
    BITMAP info{};
    if (!strip || imageSize.cx <= 0 || imageSize.cy <= 0 ||
        !GetObjectA(strip, sizeof info, &info) || info.bmHeight < imageSize.cy)
        return FALSE;
    BITMAPINFO format{};
    format.bmiHeader.biSize = sizeof(BITMAPINFOHEADER);
    format.bmiHeader.biWidth = info.bmWidth;
    format.bmiHeader.biHeight = -imageSize.cy;  // top row first
    format.bmiHeader.biPlanes = 1;
    format.bmiHeader.biBitCount = 32;
    format.bmiHeader.biCompression = BI_RGB;
    // One RGBQUAD for each pixel of the rows read, across the strip's whole width.
    std::vector<RGBQUAD> bits(static_cast<size_t>(info.bmWidth) * imageSize.cy);
    HDC screen = GetDC(nullptr);
    int rows = GetDIBits(screen, strip, 0, imageSize.cy, bits.data(), &format, DIB_RGB_COLORS);
    ReleaseDC(nullptr, screen);
    // A short read returns here, so the earlier pixels and sizes stay as they were.
    if (rows != imageSize.cy) return FALSE;
    pixels_.clear();
    // RGBQUAD holds blue, green, red in that order; RGB reassembles them as a COLORREF.
    for (const RGBQUAD& q : bits) pixels_.push_back(RGB(q.rgbRed, q.rgbGreen, q.rgbBlue));
    stripWidth_ = info.bmWidth;
    imageSize_ = imageSize;
    // The bar's height follows the image height, which also relays out the frame through
    // SetHeight.
    SetHeight(imageSize.cy + kButtonMargin + 4);
    Redraw();
    return TRUE;
}

BOOL CToolBarWindow::SetButtonState(size_t index, UINT state) {
    // Separators (command 0) have no state. Only the disabled, checked and pressed bits are kept;
    // other bits are dropped.
    if (index >= buttons_.size() || buttons_[index] == 0) return FALSE;
    states_[index] = state & (kDisabled | kChecked | kPressed);
    Redraw();
    return TRUE;
}

UINT CToolBarWindow::ButtonState(size_t index) const {
    return index < states_.size() ? states_[index] : 0;
}

void CToolBarWindow::SetFlat(BOOL flat) {
    flat_ = flat;
    Redraw();
}

// Buttons follow one another from 4 pixels in along the bar. Each earlier button adds its image
// length plus kButtonMargin, and each separator adds kSeparatorWidth. For example, with
// 16-pixel-wide images and entries {a, 0, b}, entry 2 starts at 4 + (16 + kButtonMargin) +
// kSeparatorWidth. An index out of range gives an empty rectangle.
RECT CToolBarWindow::ButtonRect(size_t index) const {
    if (index >= buttons_.size()) return {0, 0, 0, 0};
    bool vertical = IsVertical();
    int along = 4;
    int buttonLength = (vertical ? imageSize_.cy : imageSize_.cx) + kButtonMargin;
    for (size_t i = 0; i < index; ++i) along += buttons_[i] ? buttonLength : kSeparatorWidth;
    int length = buttons_[index] ? buttonLength : kSeparatorWidth;
    // Below the etched line that parts the bar from the menu bar; standing,
    // two pixels in from the bar's side.
    if (vertical) return {2, along, 2 + imageSize_.cx + kButtonMargin, along + length};
    return {along, 2, along + length, 2 + imageSize_.cy + kButtonMargin};
}

// Right and bottom edges are excluded, so a point on a shared edge falls in only one entry. A
// separator's index can be returned too; PressButton refuses it.
int CToolBarWindow::ButtonFromPoint(POINT point) const {
    for (size_t i = 0; i < buttons_.size(); ++i) {
        RECT r = ButtonRect(i);
        if (point.x >= r.left && point.x < r.right && point.y >= r.top && point.y < r.bottom)
            return static_cast<int>(i);
    }
    return -1;
}

BOOL CToolBarWindow::PressButton(size_t index) {
    if (index >= buttons_.size() || buttons_[index] == 0 || (states_[index] & kDisabled) ||
        !Handle())
        return FALSE;
    // Sent, not posted, so the command is handled before this returns; a CFrameWindow parent
    // routes it to its active view first.
    SendMessageA(GetParent(), WM_COMMAND, MAKEWPARAM(buttons_[index], 0), 0);
    return TRUE;
}

void CToolBarWindow::Redraw() const {
    // Does nothing before the window exists, so the setters may be called before CreateBar.
    if (Handle()) InvalidateRect(Handle(), nullptr, TRUE);
}

void CStatusBarWindow::SetPaneCount(size_t count) {
    // Resizing keeps the existing panes' text and widths; new panes start default.
    panes_.resize(count);
    if (Handle()) InvalidateRect(Handle(), nullptr, TRUE);
}

BOOL CStatusBarWindow::SetPaneText(size_t index, const std::string& text) {
    if (index >= panes_.size()) return FALSE;
    panes_[index].text = text;
    if (!Handle()) return TRUE;
    // Pane 0's text also becomes the window text. Text set before the window exists is kept in the
    // pane only.
    if (index == 0) SetWindowText(text.c_str());
    InvalidateRect(Handle(), nullptr, TRUE);
    return TRUE;
}

std::string CStatusBarWindow::PaneText(size_t index) const {
    return index < panes_.size() ? panes_[index].text : std::string();
}

BOOL CStatusBarWindow::SetPaneWidth(size_t index, int width) {
    // Pane 0 has no settable width, and a negative width is refused.
    if (index == 0 || index >= panes_.size() || width < 0) return FALSE;
    panes_[index].width = width;
    if (Handle()) InvalidateRect(Handle(), nullptr, TRUE);
    return TRUE;
}

BOOL CStatusBarWindow::HasSizeGrip() const {
    // A grip only when the parent frame can be resized by its border (WS_THICKFRAME).
    return Handle() && (GetWindowLongA(GetParent(), GWL_STYLE) & WS_THICKFRAME) != 0;
}
