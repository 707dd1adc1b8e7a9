// The update areas of windows, kept in the machine-wide window table so any
// process can invalidate any window; the owning thread is told to look for
// work to paint. Callers hold the table's lock and wake the owners after
// letting it go (a queue's lock is never taken under the table's).
#pragma once

#include <cstdint>
#include <utility>
#include <vector>

#include "win32.h"
#include "window_areas.h"

namespace vyx::user32 {

// The threads to tell, gathered under the lock and told after it.
class PaintWakes {
public:
    void Add(const WindowRecord& r);
    ~PaintWakes();  // tells them

private:
    std::vector<std::pair<uint32_t, uint32_t>> owners_;
};

RectList ReadUpdate(const WindowRecord& r);
void WriteUpdate(WindowRecord& r, const RectList& area);
bool PaintPending(const WindowRecord& r);

// Which children an invalidation reaches where they overlap: all, none, or
// (by style) those of a window that paints over them (no WS_CLIPCHILDREN).
enum class ChildRule { ByStyle, All, None };

// Adds `client` (client coordinates, cut to the client area) and `flags`
// (kEraseDue, kFrameDue) to the window's update state, and to its children's
// as `children` says.
void Invalidate(StoreLock& s, WindowRecord& r, const RectList& client, uint32_t flags,
                ChildRule children, PaintWakes& wakes);
// Every window's visible part within `area` (screen coordinates) becomes
// invalid; what no window covers is painted the desktop colour at once.
void RepaintScreen(const RectList& area);

}  // namespace vyx::user32
