/*
 * Derives the current monitor layout from the described monitors and each adapter's current
 * display mode, and maps handles and rectangles to monitors. A monitor keeps its top-left corner,
 * while its right and bottom edges, and those of its work area, move by the difference between the
 * current mode and the described size. Handles are a fixed base plus the monitor's index, so
 * FindMonitor finds a monitor by recomputing each handle. MonitorFromRectangle chooses by largest
 * overlap, then falls back according to its flags.
 */
#include "display_state.h"

#include <algorithm>
#include <cstdint>
#include <limits>

#include "machine/machine.h"

namespace vyx::display {
namespace {

constexpr uintptr_t kMonitorHandleBase = 0x4D000000;

// Gives the area of the intersection, and 0 when the rectangles only touch or are apart:
// {0,0,10,10} and {5,5,20,20} give 5 × 5 = 25.
long long Overlap(const RECT& a, const RECT& b) {
    long long w = std::min(a.right, b.right) - std::max(a.left, b.left);
    long long h = std::min(a.bottom, b.bottom) - std::max(a.top, b.top);
    return w > 0 && h > 0 ? w * h : 0;
}

// Distance along each axis from `rect` to the monitor; 0 inside.
long long Distance(const RECT& rect, const RECT& monitor) {
    // Gives the squared gap: a rectangle whose right edge is 0 and a monitor whose left edge is 3
    // give dx = 3 and dy = 0, so 9.
    long long dx = std::max<long long>({0, monitor.left - rect.right, rect.left - monitor.right});
    long long dy = std::max<long long>({0, monitor.top - rect.bottom, rect.top - monitor.bottom});
    return dx * dx + dy * dy;
}

}  // namespace

// Starts from the machine's screen size and depth; the last monitor on the adapter overrides width
// and height.
DisplayMode DescribedDisplayMode(int adapterIndex) {
    const machine::Description& d = machine::Current().Desc();
    DisplayMode mode{d.screenWidth, d.screenHeight, d.bitsPerPixel};
    for (const machine::Monitor& m : d.monitors) {
        if (m.adapter != adapterIndex) continue;
        mode.width = m.rect.right - m.rect.left;
        mode.height = m.rect.bottom - m.rect.top;
    }
    return mode;
}

std::vector<machine::Monitor> CurrentMonitors() {
    std::vector<machine::Monitor> monitors = machine::Current().Desc().monitors;
    for (machine::Monitor& m : monitors) {
        DisplayMode mode = CurrentDisplayMode(m.adapter);
        // Rect 0..1024 wide with a current width of 800 gives dx = 0 + 800 - 1024 = -224, so right
        // becomes 800 and the work area shrinks by the same amount.
        LONG dx = m.rect.left + mode.width - m.rect.right;
        LONG dy = m.rect.top + mode.height - m.rect.bottom;
        m.rect.right += dx;
        m.rect.bottom += dy;
        m.work.right += dx;
        m.work.bottom += dy;
    }
    return monitors;
}

machine::Monitor PrimaryMonitor() {
    for (const machine::Monitor& m : CurrentMonitors())
        if (m.primary) return m;
    // Falls back to the described primary when no current monitor is marked primary.
    return *machine::Current().Desc().PrimaryMonitor();
}

// Reads the description only, not the current monitors.
int PrimaryAdapter() {
    return machine::Current().Desc().PrimaryMonitor()->adapter;
}

HMONITOR MonitorHandle(const machine::Monitor& monitor) {
    return reinterpret_cast<HMONITOR>(kMonitorHandleBase + uintptr_t(monitor.index));
}

bool FindMonitor(HMONITOR handle, machine::Monitor& out) {
    for (const machine::Monitor& m : CurrentMonitors()) {
        if (MonitorHandle(m) == handle) {
            out = m;
            return true;
        }
    }
    return false;
}

HMONITOR MonitorFromRectangle(const RECT& rect, DWORD flags) {
    std::vector<machine::Monitor> monitors = CurrentMonitors();
    const machine::Monitor* best = nullptr;
    long long bestArea = 0;
    for (const machine::Monitor& m : monitors) {
        // The strict comparison keeps the first monitor on ties, and a rectangle touching no
        // monitor leaves best null.
        if (long long area = Overlap(rect, m.rect); area > bestArea) {
            best = &m;
            bestArea = area;
        }
    }
    if (best) return MonitorHandle(*best);
    // With no overlap, MONITOR_DEFAULTTOPRIMARY gives the primary, any flag other than
    // MONITOR_DEFAULTTONEAREST gives null, and nearest picks the smallest squared distance, first
    // on ties.
    if (flags == MONITOR_DEFAULTTOPRIMARY) return MonitorHandle(PrimaryMonitor());
    if (flags != MONITOR_DEFAULTTONEAREST) return nullptr;
    long long bestDistance = std::numeric_limits<long long>::max();
    for (const machine::Monitor& m : monitors) {
        if (long long distance = Distance(rect, m.rect); distance < bestDistance) {
            best = &m;
            bestDistance = distance;
        }
    }
    return MonitorHandle(*best);
}

}  // namespace vyx::display
