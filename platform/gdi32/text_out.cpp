// Drawing text: glyphs in the text colour, the character cells in the
// background colour when the background mode is opaque, underline and
// strike-out lines; all clipped through the context's draw target.
#include <algorithm>

#include "draw_target.h"
#include "gdi32/surface/blit.h"
#include "gdi32/surface/pixel_format.h"
#include "gdi32/text/text_run.h"

#include "kernel32/entry_guard.h"

namespace gdi32 = vyx::gdi32;

namespace {

RECT Intersect(const RECT& a, const RECT& b) {
    RECT r{std::max(a.left, b.left), std::max(a.top, b.top), std::min(a.right, b.right),
           std::min(a.bottom, b.bottom)};
    // An empty intersection collapses to zero width or height, so the loops and fills that take it
    // draw nothing.
    if (r.right < r.left) r.right = r.left;
    if (r.bottom < r.top) r.bottom = r.top;
    return r;
}

void Fill(const gdi32::DrawTarget& t, const RECT& clip, int x, int y, int width, int height,
          COLORREF color) {
    gdi32::FillArea(t.surface, clip, {x, y, width, height}, PATCOPY, {t.Resolve(color), true});
}

void DrawGlyph(const gdi32::Surface& s, const RECT& clip, const gdi32::Glyph& g, int penX,
               int baseline, uint32_t raw) {
    // `top` counts rows above the baseline, hence the subtraction.
    int left = penX + g.left, top = baseline - g.top;
    // Clamping to both the glyph and the clip keeps `ink` indexes inside the glyph and pixels
    // inside the clip.
    int x0 = std::max<int>(left, clip.left), x1 = std::min<int>(left + g.width, clip.right);
    int y0 = std::max<int>(top, clip.top), y1 = std::min<int>(top + g.height, clip.bottom);
    for (int y = y0; y < y1; ++y) {
        const uint8_t* ink = g.ink.data() + size_t(y - top) * g.width;
        for (int x = x0; x < x1; ++x)
            if (ink[x - left]) s.SetRaw(x, y, raw);
    }
}

// The pen's start and the baseline on the surface, from the reference
// point and the context's text alignment.
POINT Origin(const gdi32::DrawTarget& t, const gdi32::TextRun& run, int x, int y) {
    const TEXTMETRICA& tm = run.font->Metrics();
    UINT align = t.dc.textAlign;
    // By default the reference point is the top of the cell, so the baseline lies one ascent below
    // it.
    int penX = t.X(x), baseline = t.Y(y) + tm.tmAscent;
    // TA_CENTER includes TA_RIGHT's bit, so it is compared whole and tested first; likewise
    // TA_BASELINE against TA_BOTTOM. A run 40 wide at surface x 100 starts at 80 centred, 60
    // right-aligned.
    if ((align & TA_CENTER) == TA_CENTER)
        penX -= run.width / 2;
    else if (align & TA_RIGHT)
        penX -= run.width;
    if ((align & TA_BASELINE) == TA_BASELINE)
        baseline = t.Y(y);
    else if (align & TA_BOTTOM)
        baseline = t.Y(y) - tm.tmDescent;
    return {penX, baseline};
}

void DrawRun(const gdi32::DrawTarget& t, const RECT& clip, const gdi32::TextRun& run, POINT at) {
    const TEXTMETRICA& tm = run.font->Metrics();
    if (t.dc.backMode == OPAQUE)
        Fill(t, clip, at.x, at.y - tm.tmAscent, run.width, tm.tmHeight, t.dc.backColor);
    // The text colour is encoded once for the whole run.
    uint32_t raw = gdi32::EncodeColor(t.surface, t.Resolve(t.dc.textColor));
    int penX = at.x;
    for (size_t i = 0; i < run.glyphs.size(); ++i) {
        DrawGlyph(t.surface, clip, *run.glyphs[i], penX, at.y, raw);
        // The pen moves by the run's advances, which may be the caller's widths rather than the
        // glyphs' own.
        penX += run.advances[i];
    }
    const gdi32::Decorations& lines = run.font->Lines();
    if (tm.tmUnderlined)
        Fill(t, clip, at.x, at.y + lines.underlineOffset, run.width, lines.underlineThickness,
             t.dc.textColor);
    if (tm.tmStruckOut)
        Fill(t, clip, at.x, at.y + lines.strikeOffset, run.width, lines.strikeThickness,
             t.dc.textColor);
}

}  // namespace

BOOL WINAPI ExtTextOutA(HDC dc, int x, int y, UINT options, const RECT* rect, LPCSTR text,
                        UINT count, const INT* widths) try {
    gdi32::DrawTarget t;
    if ((count && !text) || !gdi32::TargetOf(dc, t)) {
        SetLastError(ERROR_INVALID_PARAMETER);
        return FALSE;
    }
    RECT box{};
    // The rectangle is taken to surface coordinates once, like the reference point.
    if (rect) box = {t.X(rect->left), t.Y(rect->top), t.X(rect->right), t.Y(rect->bottom)};
    gdi32::TextRun run;
    // With no characters the run stays empty; only the opaque rectangle can still be drawn.
    if (count) gdi32::LayOut(t.dc, text, int(count), widths, run);
    POINT at = count ? Origin(t, run, x, y) : POINT{};
    // Each rectangle of the clip area in turn: what covers the window is left out.
    t.ForEachClip([&](const RECT& area) {
        // The opaque rectangle is filled in each clip area before the text, so the text lands on
        // top of it.
        if (rect && (options & ETO_OPAQUE))
            Fill(t, area, box.left, box.top, box.right - box.left, box.bottom - box.top,
                 t.dc.backColor);
        bool clipped = rect && (options & ETO_CLIPPED);
        // ETO_CLIPPED narrows each clip area to the rectangle; without it the text may spill past
        // it.
        if (count) DrawRun(t, clipped ? Intersect(area, box) : area, run, at);
    });
    return TRUE;
} catch (...) {
    return vyx::kernel32::Failed(FALSE);
}

BOOL WINAPI TextOutA(HDC dc, int x, int y, LPCSTR text, int count) try {
    // A negative count is refused here because the cast to UINT would otherwise turn it into a
    // huge one.
    if (count < 0) {
        SetLastError(ERROR_INVALID_PARAMETER);
        return FALSE;
    }
    return ExtTextOutA(dc, x, y, 0, nullptr, text, UINT(count), nullptr);
} catch (...) {
    return vyx::kernel32::Failed(FALSE);
}
