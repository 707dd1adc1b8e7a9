#include "window_area.h"

#include <atomic>

namespace vyx::gdi32 {
namespace {

std::atomic<const WindowAreaSource*> g_source{nullptr};

}  // namespace

void SetWindowAreaSource(const WindowAreaSource& source) {
    g_source.store(&source, std::memory_order_release);
}

void RefreshWindowArea(HDC handle, DeviceContext& dc) {
    const WindowAreaSource* source = g_source.load(std::memory_order_acquire);
    if (!dc.window || !source) return;
    // Taken before the area is worked out, so a change meanwhile is seen next time.
    uint64_t changes = source->changes();
    if (changes == dc.windowChanges) return;
    POINT origin = dc.origin;
    RectList visible;
    if (!source->areaOf(dc, origin, visible)) visible.clear();
    if (dc.within) visible = Intersect(visible, Offset(*dc.within, origin.x, origin.y));
    dc.origin = origin;
    dc.visible = std::make_shared<const RectList>(std::move(visible));
    dc.windowChanges = changes;
    UpdateWindowArea(handle, dc);
}

}  // namespace vyx::gdi32
