/*
 * Draws and measures label text through DrawTextA, turning a LabelStyle into DrawText flags. For
 * the call it changes the context's font, background mode and text colour, and puts each back
 * before returning.
 */
#include "label_text.h"

#include "system_fonts.h"

namespace vyx::user32 {
namespace {

UINT FormatOf(const LabelStyle& style) {
    // Prefix handling is off unless asked for; single lines are vertically centred, and other text
    // wraps at words.
    UINT format = style.prefix ? 0 : DT_NOPREFIX;
    if (style.align == LabelAlign::Center) format |= DT_CENTER;
    if (style.align == LabelAlign::Right) format |= DT_RIGHT;
    format |= style.singleLine ? DT_SINGLELINE | DT_VCENTER : DT_WORDBREAK;
    return format;
}

void Draw(HDC dc, const std::string& text, RECT r, UINT format, COLORREF color) {
    SetTextColor(dc, color);
    DrawTextA(dc, text.c_str(), static_cast<int>(text.size()), &r, format);
}

}  // namespace

void UseFontOf(HWND window, HDC dc) {
    if (auto font = reinterpret_cast<HFONT>(SendMessageA(window, WM_GETFONT, 0, 0)))
        SelectObject(dc, font);
}

void DrawLabel(HDC dc, const std::string& text, const RECT& r, const LabelStyle& style) {
    if (text.empty()) return;
    // Bold labels use the caption font for the call; a null oldFont means no font was swapped.
    HGDIOBJ oldFont = style.bold ? SelectObject(dc, CaptionFont(0)) : nullptr;
    int mode = SetBkMode(dc, TRANSPARENT);
    // The entry colour is both the normal drawing colour and what is restored, since the disabled
    // path overwrites it twice.
    COLORREF color = GetTextColor(dc);
    UINT format = FormatOf(style);
    if (style.disabled) {
        // Engraved: a white copy one pixel down and right, grey on top.
        Draw(dc, text, {r.left + 1, r.top + 1, r.right + 1, r.bottom + 1}, format,
             GetSysColor(COLOR_3DHILIGHT));
        Draw(dc, text, r, format, GetSysColor(COLOR_GRAYTEXT));
    } else {
        Draw(dc, text, r, format, color);
    }
    SetTextColor(dc, color);
    SetBkMode(dc, mode);
    if (oldFont) SelectObject(dc, oldFont);
}

SIZE LabelExtent(HDC dc, const std::string& text, const LabelStyle& style) {
    HGDIOBJ oldFont = style.bold ? SelectObject(dc, CaptionFont(0)) : nullptr;
    SIZE size{0, 0};
    // The height comes from one "M", so it is the font's line height even for empty text, which
    // measures 0 wide.
    GetTextExtentPoint32A(dc, "M", 1, &size);  // the line's height
    RECT extent{0, 0, 0, 0};
    if (!text.empty())
        DrawTextA(dc, text.c_str(), static_cast<int>(text.size()), &extent,
                  DT_CALCRECT | DT_SINGLELINE | (style.prefix ? 0 : DT_NOPREFIX));
    if (oldFont) SelectObject(dc, oldFont);
    // Only the width of the measured single line is taken from DrawTextA.
    return {extent.right, size.cy};
}

}  // namespace vyx::user32
