// Memory device contexts, what a context has selected, and its colours and
// modes.
#include "dc_state.h"

#include <utility>

#include "display/display_state.h"
#include "gdi32/objects/gdi_objects.h"
#include "kernel32/entry_guard.h"

namespace vyx::gdi32 {

// Overwrites brush, pen, font and palette with the stock defaults whatever the caller put there,
// and keeps adapter, kind and the other fields as given.
DeviceContext WithDefaultObjects(DeviceContext dc) {
    dc.brush = reinterpret_cast<HBRUSH>(StockObject(WHITE_BRUSH));
    dc.pen = reinterpret_cast<HPEN>(StockObject(BLACK_PEN));
    dc.font = DefaultFont();
    dc.palette = reinterpret_cast<HPALETTE>(StockObject(DEFAULT_PALETTE));
    // Only a memory context gets the default bitmap, and its selection count rises by one here;
    // ReleaseSelections takes one back when DeleteDC frees the context.
    if (dc.kind == DeviceContext::Kind::Memory) {
        dc.bitmap = DefaultBitmap();
        CountSelection(dc.bitmap, 1);
    }
    return dc;
}

void ReleaseSelections(const DeviceContext& dc) {
    // A display context holds no counted bitmap; for a memory context this lowers the count of
    // whichever bitmap is selected now, the default one or one chosen by SelectObject.
    if (dc.kind == DeviceContext::Kind::Memory) CountSelection(dc.bitmap, -1);
}

}  // namespace vyx::gdi32

namespace gdi32 = vyx::gdi32;

namespace {

// Reads and changes one field of a context; `fallback` for a bad handle.
template <typename T>
T Swap(HDC handle, T gdi32::DeviceContext::*field, T value, T fallback) {
    // Works on a copy, so the change reaches the table only when UpdateDeviceContext writes the
    // whole copy back; on a fresh context SetTextColor returns 0, the default text colour, and
    // stores the new one.
    gdi32::DeviceContext dc;
    if (!gdi32::FindDeviceContext(handle, dc)) {
        SetLastError(ERROR_INVALID_HANDLE);
        return fallback;
    }
    T old = dc.*field;
    dc.*field = value;
    gdi32::UpdateDeviceContext(handle, dc);
    return old;
}

template <typename T>
T Read(HDC handle, T gdi32::DeviceContext::*field, T fallback) {
    gdi32::DeviceContext dc;
    if (!gdi32::FindDeviceContext(handle, dc)) {
        SetLastError(ERROR_INVALID_HANDLE);
        return fallback;
    }
    return dc.*field;
}

}  // namespace

HDC WINAPI CreateCompatibleDC(HDC dc) try {
    gdi32::DeviceContext like;
    // A null handle stands for the primary monitor; a non-null one must name a known context,
    // whose adapter the new one shares, and `like` is read only then.
    if (dc && !gdi32::FindDeviceContext(dc, like)) {
        SetLastError(ERROR_INVALID_HANDLE);
        return nullptr;
    }
    gdi32::DeviceContext made;
    made.adapter = dc ? like.adapter : vyx::display::PrimaryMonitor().adapter;
    // Memory kind must be set before WithDefaultObjects, which gives only memory contexts the
    // default bitmap.
    made.kind = gdi32::DeviceContext::Kind::Memory;
    return gdi32::NewDeviceContext(gdi32::WithDefaultObjects(made));
} catch (...) {
    return vyx::kernel32::Failed(HDC(nullptr));
}

HGDIOBJ WINAPI SelectObject(HDC handle, HGDIOBJ object) try {
    gdi32::DeviceContext dc;
    auto found = gdi32::FindObject(object);
    if (!found || !gdi32::FindDeviceContext(handle, dc)) {
        SetLastError(ERROR_INVALID_HANDLE);
        return nullptr;
    }
    HGDIOBJ old = nullptr;
    if (auto* bitmap = gdi32::As<gdi32::BitmapData>(found)) {
        // A bitmap goes into one memory context at a time (the default one
        // of new memory contexts into all of them).
        if (dc.kind != gdi32::DeviceContext::Kind::Memory ||
            (found->selections && !found->stock && object != dc.bitmap))
            return nullptr;
        (void)bitmap;
        // Reselecting this context's own bitmap passes the check above and lowers then raises its
        // count, so it stays at one; a non-stock bitmap selected elsewhere returns null and
        // changes neither context.
        old = dc.bitmap;
        gdi32::CountSelection(old, -1);
        gdi32::CountSelection(object, 1);
        dc.bitmap = reinterpret_cast<HBITMAP>(object);
    } else if (gdi32::As<gdi32::BrushData>(found)) {
        // Brushes, pens and fonts are not counted, so one may sit in any number of contexts;
        // std::exchange hands back the previous handle as the result.
        old = std::exchange(dc.brush, reinterpret_cast<HBRUSH>(object));
    } else if (gdi32::As<gdi32::PenData>(found)) {
        old = std::exchange(dc.pen, reinterpret_cast<HPEN>(object));
    } else if (gdi32::As<gdi32::FontData>(found)) {
        old = std::exchange(dc.font, reinterpret_cast<HFONT>(object));
    } else {
        return nullptr;  // palettes go through SelectPalette
    }
    // Nothing reaches the table until this write, so each early return above leaves the context as
    // it was.
    gdi32::UpdateDeviceContext(handle, dc);
    return old;
} catch (...) {
    return vyx::kernel32::Failed(HGDIOBJ(nullptr));
}

HGDIOBJ WINAPI GetCurrentObject(HDC handle, UINT type) try {
    gdi32::DeviceContext dc;
    // An unknown handle or type gives null without setting the last error, unlike SelectObject.
    if (!gdi32::FindDeviceContext(handle, dc)) return nullptr;
    switch (type) {
    case OBJ_BITMAP: return dc.bitmap;
    case OBJ_BRUSH: return dc.brush;
    case OBJ_PEN: return dc.pen;
    case OBJ_FONT: return dc.font;
    case OBJ_PAL: return dc.palette;
    default: return nullptr;
    }
} catch (...) {
    return vyx::kernel32::Failed(HGDIOBJ(nullptr));
}

int WINAPI SetStretchBltMode(HDC dc, int mode) try {
    // A mode outside BLACKONWHITE..HALFTONE returns 0 with no change and no last error; an unknown
    // handle also returns 0, with ERROR_INVALID_HANDLE.
    if (mode < BLACKONWHITE || mode > HALFTONE) return 0;
    return Swap(dc, &gdi32::DeviceContext::stretchMode, mode, 0);
} catch (...) {
    return vyx::kernel32::Failed(0);
}
int WINAPI GetStretchBltMode(HDC dc) try {
    return Read(dc, &gdi32::DeviceContext::stretchMode, 0);
} catch (...) {
    return vyx::kernel32::Failed(0);
}
COLORREF WINAPI SetTextColor(HDC dc, COLORREF c) try {
    return Swap(dc, &gdi32::DeviceContext::textColor, c, CLR_INVALID);
} catch (...) {
    return vyx::kernel32::Failed(CLR_INVALID);
}
COLORREF WINAPI GetTextColor(HDC dc) try {
    return Read(dc, &gdi32::DeviceContext::textColor, CLR_INVALID);
} catch (...) {
    return vyx::kernel32::Failed(CLR_INVALID);
}
COLORREF WINAPI SetBkColor(HDC dc, COLORREF c) try {
    return Swap(dc, &gdi32::DeviceContext::backColor, c, CLR_INVALID);
} catch (...) {
    return vyx::kernel32::Failed(CLR_INVALID);
}
COLORREF WINAPI GetBkColor(HDC dc) try {
    return Read(dc, &gdi32::DeviceContext::backColor, CLR_INVALID);
} catch (...) {
    return vyx::kernel32::Failed(CLR_INVALID);
}
int WINAPI SetBkMode(HDC dc, int mode) try {
    // Only TRANSPARENT and OPAQUE are stored; any other mode returns 0 and changes nothing.
    if (mode != TRANSPARENT && mode != OPAQUE) return 0;
    return Swap(dc, &gdi32::DeviceContext::backMode, mode, 0);
} catch (...) {
    return vyx::kernel32::Failed(0);
}
int WINAPI GetBkMode(HDC dc) try {
    return Read(dc, &gdi32::DeviceContext::backMode, 0);
} catch (...) {
    return vyx::kernel32::Failed(0);
}
