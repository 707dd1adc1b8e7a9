// What the displays show now: the monitors with their places on the desktop
// and each adapter's mode. Read from the machine description today; the
// display-mode component will change them at run time, so every layer asks
// here instead of reading the description itself.
#pragma once

#include <vector>

#include "machine/description.h"
#include "win32.h"

namespace vyx::user32 {

struct DisplayMode {
    int width = 0;
    int height = 0;
    int bitsPerPixel = 0;
};

// The mode of an adapter ("[adapter N]"): its monitor's size, or the screen's
// for an adapter without a monitor, at the machine's colour depth.
DisplayMode CurrentDisplayMode(int adapterIndex);

// The monitors in the machine's order, and the one flagged primary.
std::vector<machine::Monitor> CurrentMonitors();
machine::Monitor PrimaryMonitor();

// Monitor handles are stable numbers, the same in every process of a machine.
HMONITOR MonitorHandle(const machine::Monitor& monitor);
bool FindMonitor(HMONITOR handle, machine::Monitor& out);

// The monitor that shares the largest area with `rect`, or by `flags`
// (MONITOR_DEFAULTTO...) when none does; for MonitorFromWindow.
HMONITOR MonitorFromRectangle(const RECT& rect, DWORD flags);

}  // namespace vyx::user32
