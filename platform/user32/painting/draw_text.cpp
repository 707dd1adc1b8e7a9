// DrawTextA: formatted text in a rectangle, drawn with the context's font,
// colours and background mode.
#include <algorithm>
#include <cstring>

#include "kernel32/entry_guard.h"
#include "user32/painting/text_lines.h"

namespace {

// Draws one line with its tabs at their stops and its prefix underlined.
void DrawLine(HDC dc, const vyx::user32::TextLine& line, int x, int y, UINT format,
              const RECT& rect, int ascent) {
    // Unless DT_NOCLIP is set, every run is clipped to the caller's rectangle.
    UINT clip = (format & DT_NOCLIP) ? 0 : ETO_CLIPPED;
    std::vector<int> at = vyx::user32::Positions(dc, line.text, format);
    size_t start = 0;
    // The loop runs one past the end so the last run is flushed. With DT_EXPANDTABS each tab ends
    // a run and is not drawn, and the next run starts at its stop: "a\tb" draws "a" at at[0] and
    // "b" at at[2].
    for (size_t i = 0; i <= line.text.size(); ++i) {
        bool tab = i < line.text.size() && line.text[i] == '\t' && (format & DT_EXPANDTABS);
        if (!tab && i < line.text.size()) continue;
        if (i > start)
            ExtTextOutA(dc, x + at[start], y, clip, &rect, line.text.c_str() + start,
                        UINT(i - start), nullptr);
        start = i + 1;
    }
    if (line.underline < 0 || (format & DT_HIDEPREFIX)) return;
    size_t u = size_t(line.underline);
    // An underlined DBCS lead byte underlines both bytes of its character.
    size_t n = IsDBCSLeadByte(BYTE(line.text[u])) && u + 1 < line.text.size() ? 2 : 1;
    // The bar is one pixel high and sits one pixel below the baseline (y + ascent).
    RECT bar{x + at[u], y + ascent + 1, x + at[u + n], y + ascent + 2};
    // With clipping, the bar is trimmed to the rectangle sideways and dropped if it lies above or
    // below it.
    if (!(format & DT_NOCLIP)) {
        bar.left = std::max(bar.left, rect.left);
        bar.right = std::min(bar.right, rect.right);
        if (bar.top >= rect.bottom || bar.bottom <= rect.top) return;
    }
    HBRUSH brush = CreateSolidBrush(GetTextColor(dc));
    FillRect(dc, &bar, brush);
    DeleteObject(brush);
}

}  // namespace

int WINAPI DrawTextA(HDC dc, LPCSTR text, int count, LPRECT rect, UINT format) try {
    TEXTMETRICA tm{};
    // Fails on a missing rectangle, on a count given with no text, or on a context without text
    // metrics.
    if (!rect || (count && !text) || !GetTextMetricsA(dc, &tm)) {
        SetLastError(ERROR_INVALID_PARAMETER);
        return 0;
    }
    // A negative count means the text ends at its NUL; a zero count with null text gives an empty
    // string.
    std::string s(text ? text : "", count < 0 ? std::strlen(text) : size_t(count));
    int width = rect->right - rect->left;
    std::vector<vyx::user32::TextLine> lines = vyx::user32::BreakText(dc, s, format, width);
    // For example, tmHeight 13 with DT_EXTERNALLEADING and leading 3 gives 16-pixel lines, so
    // three lines take 48.
    int lineHeight = tm.tmHeight + ((format & DT_EXTERNALLEADING) ? tm.tmExternalLeading : 0);
    int height = lineHeight * int(lines.size());
    // DT_CALCRECT only measures: the rectangle takes the widest line and the total height, and
    // nothing is drawn.
    if (format & DT_CALCRECT) {
        int widest = 0;
        for (const auto& line : lines) widest = std::max(widest, line.width);
        rect->right = rect->left + widest;
        rect->bottom = rect->top + height;
        return height;
    }
    int y = rect->top;
    // Only single-line text is centred or bottom-aligned. For example, a 40-high rectangle with
    // 16-high text starts drawing at top + 12.
    if (format & DT_SINGLELINE) {
        if (format & DT_VCENTER)
            y = rect->top + (rect->bottom - rect->top - height) / 2;
        else if (format & DT_BOTTOM)
            y = rect->bottom - height;
    }
    // Lines are placed by their top-left corner, so the context's alignment is forced here and
    // restored after drawing.
    UINT align = SetTextAlign(dc, TA_LEFT | TA_TOP);
    for (const auto& line : lines) {
        int x = (format & DT_CENTER)  ? rect->left + (width - line.width) / 2
                : (format & DT_RIGHT) ? rect->right - line.width
                                      : rect->left;
        DrawLine(dc, line, x, y, format, *rect, tm.tmAscent);
        y += lineHeight;
    }
    SetTextAlign(dc, align);
    // Returns the distance from the rectangle's top to below the last line, so a vertically
    // shifted block counts its offset too.
    return y - rect->top;
} catch (...) {
    return vyx::kernel32::Failed(0);
}
