// Windows lie above gdi32, so user32 tells it how a window's context follows
// its window: a context made while the windows stood one way is brought up to
// date before it draws, once they have moved, shown, hidden, been reordered
// or gone (what a held context draws never lands on a new neighbour).
#pragma once

#include <cstdint>

#include "dc_table.h"

namespace vyx::gdi32 {

struct WindowAreaSource {
    // Moves whenever any window of the machine changes where it shows.
    uint64_t (*changes)();
    // The origin and visible area of a window context now (the rest of `dc`
    // as it is); false when its window is gone.
    bool (*areaOf)(const DeviceContext& dc, POINT& origin, RectList& visible);
};

void SetWindowAreaSource(const WindowAreaSource& source);

// Brings `dc`, the context `handle`, up to date when it is a window's and
// windows changed since its area was worked out; costs a counter read
// otherwise. A context whose window is gone draws nothing.
void RefreshWindowArea(HDC handle, DeviceContext& dc);

}  // namespace vyx::gdi32
