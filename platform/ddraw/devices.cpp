/*
 * Builds the DirectDraw device list from the machine description's adapters and the current
 * monitors. Each adapter becomes a device with an identifier derived from its index, and it is
 * marked attached when some monitor shows it. The adapter of the primary monitor is moved to the
 * front and renamed, loses its monitor handle, and on Win95 and NT4 gets the driver name
 * "display".
 */
#include "devices.h"

#include "display/display_state.h"
#include "machine/machine.h"

namespace vyx::ddraw {
namespace {

// The adapter index is added to Data1 and also stored in the last byte of Data4: adapter 2 gives
// the base plus 2 and Data4[7] = 2.
GUID AdapterGuid(int adapter) {
    GUID g{0x5659dd00u + DWORD(adapter), 0x7a31, 0x11d2, {0x9c, 0x4e, 0, 0, 0, 0, 0, 0}};
    g.Data4[7] = BYTE(adapter);
    return g;
}

// Win95 and NT4 are the versions without the multi-monitor functions.
bool HasMultiMonitorFunctions(machine::OsVersion os) {
    return os != machine::OsVersion::Win95 && os != machine::OsVersion::NT4;
}

}  // namespace

std::vector<DirectDrawDevice> DirectDrawDevices() {
    const machine::Description& d = machine::Current().Desc();
    std::vector<machine::Monitor> monitors = display::CurrentMonitors();
    int primaryAdapter = display::PrimaryMonitor().adapter;
    std::vector<DirectDrawDevice> devices;
    for (const machine::Adapter& a : d.adapters) {
        DirectDrawDevice dev;
        dev.adapter = a.index;
        dev.guid = AdapterGuid(a.index);
        dev.primary = a.index == primaryAdapter;
        dev.description = a.description;
        dev.driverName = a.device;
        // If several monitors show one adapter, the last one's handle is kept.
        for (const machine::Monitor& m : monitors) {
            if (m.adapter != a.index) continue;
            dev.attached = true;
            dev.monitor = display::MonitorHandle(m);
        }
        if (dev.primary) {
            // Without the multi-monitor functions the primary device has no
            // device name of its own.
            dev.description = "Primary Display Driver";
            if (!HasMultiMonitorFunctions(d.os.version)) dev.driverName = "display";
            dev.monitor = nullptr;
            // Inserting at the front puts the primary first whatever its place among the adapters.
            devices.insert(devices.begin(), dev);
        } else {
            devices.push_back(dev);
        }
    }
    return devices;
}

}  // namespace vyx::ddraw
