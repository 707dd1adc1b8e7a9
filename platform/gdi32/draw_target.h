// What a device context draws on, taken once per call: the surface, the clip
// in surface coordinates, the origin of logical coordinates, and what keeps
// the pixels alive while the call draws.
#pragma once

#include <memory>

#include "dc_table.h"
#include "gdi32/objects/gdi_objects.h"
#include "gdi32/screen/screen.h"

namespace vyx::gdi32 {

// A target on the screen notes a change of it when the call is done with it.
struct DrawTarget {
    DrawTarget() = default;
    DrawTarget(const DrawTarget&) = delete;
    DrawTarget& operator=(const DrawTarget&) = delete;
    ~DrawTarget();

    DeviceContext dc;
    Surface surface;
    RECT clip{};      // the bounds of `clips`
    RectList clips;   // where the call may draw, in surface coordinates
    ScreenView screen;                    // a display context's screen
    std::shared_ptr<GdiObject> bitmap;    // a memory context's bitmap

    // Logical coordinates to surface coordinates.
    int X(int x) const { return x + dc.origin.x; }
    int Y(int y) const { return y + dc.origin.y; }
    // A colour of this context (PALETTEINDEX through its palette) as RGB.
    COLORREF Resolve(COLORREF color) const;
    // Runs `draw` once per rectangle of the clip area.
    template <typename F>
    void ForEachClip(F&& draw) const {
        for (const RECT& r : clips) draw(r);
    }
};

// False (ERROR_INVALID_HANDLE) for an unknown handle; a context without a
// surface (a display other than the screen's) has an empty surface.
bool TargetOf(HDC handle, DrawTarget& out);

}  // namespace vyx::gdi32
