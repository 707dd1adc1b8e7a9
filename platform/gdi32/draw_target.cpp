/*
 * Builds the DrawTarget for one drawing call: a memory context draws on its selected bitmap, held
 * by a shared reference, and a display context of the primary adapter on the screen. The clip list
 * is the context's clip rectangle cut to the surface, then narrowed by the window's visible area
 * and by the SelectClipRgn region moved into surface coordinates.
 */
#include "draw_target.h"

#include <algorithm>

#include "display/display_state.h"
#include "window_area.h"

namespace vyx::gdi32 {

DrawTarget::~DrawTarget() {
    // Only screen targets set `screen`, so drawing on a memory bitmap reports no screen change.
    if (screen) NoteScreenChange(screen);
}

COLORREF DrawTarget::Resolve(COLORREF color) const {
    // A top byte of 0x01 marks a palette index in the low word, looked up in the selected palette,
    // with black for no palette or an index past its end; any other top byte is dropped, so
    // 0x02FF0000 becomes 0xFF0000.
    if ((color >> 24) == 0x01) {
        auto palette = As<PaletteData>(FindObject(dc.palette));
        WORD index = LOWORD(color);
        if (!palette || index >= palette->entries.size()) return 0;
        const PALETTEENTRY& e = palette->entries[index];
        return RGB(e.peRed, e.peGreen, e.peBlue);
    }
    return color & 0xFFFFFF;
}

bool TargetOf(HDC handle, DrawTarget& out) {
    if (!FindDeviceContext(handle, out.dc)) {
        SetLastError(ERROR_INVALID_HANDLE);
        return false;
    }
    // The window's origin and visible area are brought up to date before the clip is built from
    // them.
    RefreshWindowArea(handle, out.dc);
    if (out.dc.kind == DeviceContext::Kind::Memory) {
        out.bitmap = FindObject(out.dc.bitmap);
        if (auto* b = As<BitmapData>(out.bitmap)) out.surface = b->View();
    } else if (out.dc.adapter == display::PrimaryAdapter()) {
        out.screen = TheScreen();
        out.surface = out.screen.surface;
    }
    // The default clip {0, 0, 0x7FFFFFFF, 0x7FFFFFFF} on a 640x480 surface becomes {0, 0, 640,
    // 480}.
    RECT bounds{std::max<LONG>(out.dc.clip.left, 0), std::max<LONG>(out.dc.clip.top, 0),
                std::min<LONG>(out.dc.clip.right, out.surface.width),
                std::min<LONG>(out.dc.clip.bottom, out.surface.height)};
    out.clips = FromRect(bounds);
    if (out.dc.visible) out.clips = Intersect(out.clips, *out.dc.visible);
    if (out.dc.clipRegion)
        out.clips = Intersect(out.clips, Offset(*out.dc.clipRegion, out.dc.origin.x, out.dc.origin.y));
    out.clip = Bounds(out.clips);
    return true;
}

}  // namespace vyx::gdi32
