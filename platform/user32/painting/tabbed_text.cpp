// TabbedTextOutA and GetTabbedTextExtentA: text run by run, each tab moving
// the pen to the next stop.
#include <algorithm>
#include <cstdlib>
#include <cstring>

#include "kernel32/entry_guard.h"
#include "win32.h"

namespace {

constexpr int kTabChars = 8;  // the default stops: every eight average characters

// The first stop past `pen` (both measured from the tab origin); past the
// last of several stops a tab moves the pen no further.
int NextStop(HDC dc, int pen, int tabCount, const INT* tabStops) {
    if (tabCount <= 1 || !tabStops) {
        int every = tabCount == 1 && tabStops ? std::abs(tabStops[0]) : 0;
        if (every <= 0) {
            TEXTMETRICA tm{};
            GetTextMetricsA(dc, &tm);
            every = std::max<int>(1, kTabChars * tm.tmAveCharWidth);
        }
        return (pen / every + 1) * every;
    }
    for (int i = 0; i < tabCount; ++i)
        if (std::abs(tabStops[i]) > pen) return std::abs(tabStops[i]);
    return pen;
}

// Lays the text out from `x`, drawing it when `draw`; the width and height.
SIZE RunText(HDC dc, int x, int y, const char* text, int count, int tabCount, const INT* tabStops,
             int tabOrigin, bool draw) {
    TEXTMETRICA tm{};
    GetTextMetricsA(dc, &tm);
    int pen = x;
    for (int start = 0; start <= count;) {
        const char* tab = static_cast<const char*>(std::memchr(text + start, '\t', count - start));
        int end = tab ? int(tab - text) : count;
        SIZE run{};
        GetTextExtentPoint32A(dc, text + start, end - start, &run);
        if (draw && end > start) TextOutA(dc, pen, y, text + start, end - start);
        pen += run.cx;
        if (!tab) break;
        int stop = tabOrigin + NextStop(dc, pen - tabOrigin, tabCount, tabStops);
        // An opaque background fills the gap a tab leaves, as it fills the text's cells.
        RECT gap{pen, y, stop, y + tm.tmHeight};
        if (draw && GetBkMode(dc) == OPAQUE && stop > pen)
            ExtTextOutA(dc, pen, y, ETO_OPAQUE, &gap, "", 0, nullptr);
        pen = stop;
        start = end + 1;
    }
    return {pen - x, tm.tmHeight};
}

}  // namespace

LONG WINAPI TabbedTextOutA(HDC dc, int x, int y, LPCSTR text, int count, int tabCount,
                           const INT* tabStops, int tabOrigin) try {
    if (count < 0 || (count && !text)) {
        SetLastError(ERROR_INVALID_PARAMETER);
        return 0;
    }
    SIZE size = RunText(dc, x, y, text, count, tabCount, tabStops, tabOrigin, true);
    return MAKELONG(size.cx, size.cy);
} catch (...) {
    return vyx::kernel32::Failed(LONG(0));
}

DWORD WINAPI GetTabbedTextExtentA(HDC dc, LPCSTR text, int count, int tabCount,
                                  const INT* tabStops) try {
    if (count < 0 || (count && !text)) {
        SetLastError(ERROR_INVALID_PARAMETER);
        return 0;
    }
    SIZE size = RunText(dc, 0, 0, text, count, tabCount, tabStops, 0, false);
    return MAKELONG(size.cx, size.cy);
} catch (...) {
    return vyx::kernel32::Failed(DWORD(0));
}
