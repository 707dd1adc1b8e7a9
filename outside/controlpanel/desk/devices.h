// The display devices the Display properties show: one per adapter attached
// to the desktop, as display-device enumeration lists them; without the
// multi-monitor functions (95) the one primary display, named "DISPLAY".
#pragma once

#include <string>
#include <vector>

#include "win32.h"

struct DisplayDevice {
    std::string name;         // "\\.\DISPLAY1", or "DISPLAY"
    int number = 1;           // enumeration index + 1: the monitor icon's text
    bool primary = false;
    std::string driverKey;    // below HKEY_LOCAL_MACHINE
    std::string description;  // the driver key's DriverDesc
};

bool HasMultiMonitorFunctions();
std::vector<DisplayDevice> DesktopDevices();
