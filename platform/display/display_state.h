// What the displays show now: the monitors with their places on the desktop
// and each adapter's mode. The description gives the mode a machine starts
// with; ChangeDisplaySettingsExA keeps a changed one in the machine
// (display_mode_store.cpp), so every layer asks here instead of reading the
// description itself.
#pragma once

#include <vector>

#include "machine/description.h"
#include "win32.h"

namespace vyx::display {

struct DisplayMode {
    int width = 0;
    int height = 0;
    int bitsPerPixel = 0;
    int refreshRate = 60;

    bool operator==(const DisplayMode&) const = default;
};

// The mode an adapter ("[adapter N]") starts with: its monitor's size, or the
// screen's for an adapter without a monitor, at the machine's colour depth.
DisplayMode DescribedDisplayMode(int adapterIndex);

// The mode an adapter shows now: the one last stored, else the described one.
DisplayMode CurrentDisplayMode(int adapterIndex);

// Keeps `mode` as the adapter's mode for every process of the machine;
// ForgetDisplayMode returns it to the described one. False when the machine
// could not keep it.
bool StoreDisplayMode(int adapterIndex, const DisplayMode& mode);
bool ForgetDisplayMode(int adapterIndex);

// The monitors in the machine's order, and the one flagged primary. A monitor
// whose adapter changed its mode keeps its top left corner and the margins of
// its work area, and takes the new size.
std::vector<machine::Monitor> CurrentMonitors();
machine::Monitor PrimaryMonitor();
// The primary monitor's adapter (a mode change does not move it), without
// the cost of working out the monitors' places.
int PrimaryAdapter();

// Monitor handles are stable numbers, the same in every process of a machine.
HMONITOR MonitorHandle(const machine::Monitor& monitor);
bool FindMonitor(HMONITOR handle, machine::Monitor& out);

// The monitor that shares the largest area with `rect`, or by `flags`
// (MONITOR_DEFAULTTO...) when none does; for MonitorFromWindow.
HMONITOR MonitorFromRectangle(const RECT& rect, DWORD flags);

}  // namespace vyx::display
