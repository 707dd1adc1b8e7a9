// Regions (lists of rectangles) and the clip region of a device context.
#include <algorithm>

#include "draw_target.h"
#include "gdi32/objects/gdi_objects.h"
#include "gdi32/regions/rect_list.h"
#include "kernel32/entry_guard.h"
#include "win32.h"

namespace gdi32 = vyx::gdi32;

namespace {

// Fails for a handle that is unknown or not a region, and sets ERROR_INVALID_HANDLE.
gdi32::RegionData* FindRegion(HRGN region) {
    auto* r = gdi32::As<gdi32::RegionData>(gdi32::FindObject(region));
    if (!r) SetLastError(ERROR_INVALID_HANDLE);
    return r;
}

// Corners may be given in either order: (10, 10, 0, 0) becomes {0, 0, 10, 10}.
RECT Ordered(int left, int top, int right, int bottom) {
    return {std::min(left, right), std::min(top, bottom), std::max(left, right),
            std::max(top, bottom)};
}

// A region is simple when its rectangles fill their bounds.
int KindOf(const gdi32::RectList& area) {
    if (area.empty()) return NULLREGION;
    RECT b = gdi32::Bounds(area);
    // The rectangles never overlap, so their summed area equals the bounds' area only when they
    // tile them. {0,0,5,5} with {5,0,10,5} sums to 50, exactly the 10-by-5 bounds, and is simple.
    // {0,0,5,5} with {5,5,10,10} sums to 50 against bounds of 100, and is complex. The products
    // are taken in long long so large sides do not overflow.
    long long filled = 0;
    for (const RECT& r : area) filled += (long long)(r.right - r.left) * (r.bottom - r.top);
    return filled == (long long)(b.right - b.left) * (b.bottom - b.top) ? SIMPLEREGION
                                                                        : COMPLEXREGION;
}

}  // namespace

HRGN WINAPI CreateRectRgn(int left, int top, int right, int bottom) try {
    // An empty rectangle gives a region with no rectangles, which KindOf reports as NULLREGION.
    gdi32::RegionData data{gdi32::FromRect(Ordered(left, top, right, bottom))};
    return reinterpret_cast<HRGN>(gdi32::AddObject(std::move(data)));
} catch (...) {
    return vyx::kernel32::Failed(HRGN(nullptr));
}

HRGN WINAPI CreateRectRgnIndirect(const RECT* rect) try {
    if (!rect) {
        SetLastError(ERROR_INVALID_PARAMETER);
        return nullptr;
    }
    return CreateRectRgn(rect->left, rect->top, rect->right, rect->bottom);
} catch (...) {
    return vyx::kernel32::Failed(HRGN(nullptr));
}

BOOL WINAPI SetRectRgn(HRGN region, int left, int top, int right, int bottom) try {
    gdi32::RegionData* r = FindRegion(region);
    if (!r) return FALSE;
    r->rects = gdi32::FromRect(Ordered(left, top, right, bottom));
    return TRUE;
} catch (...) {
    return vyx::kernel32::Failed(FALSE);
}

int WINAPI CombineRgn(HRGN dest, HRGN a, HRGN b, int mode) try {
    gdi32::RegionData* out = FindRegion(dest);
    gdi32::RegionData* first = FindRegion(a);
    if (!out || !first) return ERROR;
    // A copy never looks at `b`, which may then be null or invalid.
    if (mode == RGN_COPY) {
        out->rects = first->rects;
        return KindOf(out->rects);
    }
    // For the other modes `b` is checked before the mode, so an unknown mode with a bad `b`
    // reports the bad handle.
    gdi32::RegionData* second = FindRegion(b);
    if (!second) return ERROR;
    switch (mode) {
        case RGN_AND:
            // Each operation builds a new list from const inputs before assigning it, so `dest`
            // may be the same region as `a` or `b`.
            out->rects = gdi32::Intersect(first->rects, second->rects);
            break;
        case RGN_OR:
            out->rects = gdi32::Union(first->rects, second->rects);
            break;
        case RGN_XOR:
            out->rects = gdi32::Xor(first->rects, second->rects);
            break;
        case RGN_DIFF:
            out->rects = gdi32::Subtract(first->rects, second->rects);
            break;
        default:
            SetLastError(ERROR_INVALID_PARAMETER);
            return ERROR;
    }
    return KindOf(out->rects);
} catch (...) {
    return vyx::kernel32::Failed(ERROR);
}

int WINAPI GetRgnBox(HRGN region, LPRECT rect) try {
    gdi32::RegionData* r = FindRegion(region);
    // A null rect fails without setting the last error.
    if (!r || !rect) return ERROR;
    *rect = gdi32::Bounds(r->rects);
    return KindOf(r->rects);
} catch (...) {
    return vyx::kernel32::Failed(ERROR);
}

BOOL WINAPI PtInRegion(HRGN region, int x, int y) try {
    gdi32::RegionData* r = FindRegion(region);
    // An unknown region answers FALSE.
    return r && gdi32::Contains(r->rects, {x, y});
} catch (...) {
    return vyx::kernel32::Failed(FALSE);
}

int WINAPI OffsetRgn(HRGN region, int dx, int dy) try {
    gdi32::RegionData* r = FindRegion(region);
    if (!r) return ERROR;
    r->rects = gdi32::Offset(r->rects, dx, dy);
    return KindOf(r->rects);
} catch (...) {
    return vyx::kernel32::Failed(ERROR);
}

// The context keeps its own copy: the region may change or go afterwards.
int WINAPI SelectClipRgn(HDC dc, HRGN region) try {
    gdi32::DeviceContext context;
    if (!gdi32::FindDeviceContext(dc, context)) {
        SetLastError(ERROR_INVALID_HANDLE);
        return ERROR;
    }
    if (region) {
        gdi32::RegionData* r = FindRegion(region);
        if (!r) return ERROR;
        context.clipRegion = std::make_shared<const gdi32::RectList>(r->rects);
    } else {
        // A null region removes the context's own clip region.
        context.clipRegion.reset();
    }
    // `context` is a local copy, so the clip takes effect only once it is written back.
    gdi32::UpdateDeviceContext(dc, context);
    gdi32::DrawTarget t;
    // The kind returned is that of the clip list TargetOf derives after the update, not that of
    // the region passed in.
    return gdi32::TargetOf(dc, t) ? KindOf(t.clips) : ERROR;
} catch (...) {
    return vyx::kernel32::Failed(ERROR);
}

// The bounds of what the context may draw on, in its logical coordinates.
int WINAPI GetClipBox(HDC dc, LPRECT rect) try {
    gdi32::DrawTarget t;
    // t.clip is in device coordinates, so the origin is taken off to give logical ones. A context
    // with nothing to draw on reports an all-zero box and NULLREGION.
    if (!rect || !gdi32::TargetOf(dc, t)) return ERROR;
    *rect = t.clips.empty() ? RECT{0, 0, 0, 0}
                            : RECT{t.clip.left - t.dc.origin.x, t.clip.top - t.dc.origin.y,
                                   t.clip.right - t.dc.origin.x, t.clip.bottom - t.dc.origin.y};
    return KindOf(t.clips);
} catch (...) {
    return vyx::kernel32::Failed(ERROR);
}
