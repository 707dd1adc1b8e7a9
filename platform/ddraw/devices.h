// The DirectDraw devices of the machine: the primary display device (the
// adapter of the primary monitor) and one device per other adapter, each
// known by an identifier derived from its adapter.
#pragma once

#include <string>
#include <vector>

#include "win32.h"

namespace vyx::ddraw {

struct DirectDrawDevice {
    int adapter = 0;
    GUID guid{};
    bool primary = false;
    bool attached = false;  // a monitor shows it
    std::string description;
    std::string driverName;
    HMONITOR monitor = nullptr;
};

// Primary first, then the other adapters in the machine's order.
std::vector<DirectDrawDevice> DirectDrawDevices();

}  // namespace vyx::ddraw
