// The control panel finds an adapter's driver key where the machine's
// installation put it: the stand-in reads the machine's description for it,
// as the real panel reads the device's hardware entry.
#include "devices.h"

#include "machine/description.h"
#include "machine/machine.h"

namespace {

using EnumDevicesProc = BOOL(WINAPI*)(LPCSTR, DWORD, PDISPLAY_DEVICEA, DWORD);

// EnumDisplayDevicesA is looked up at run time, so the module still loads on a user32 that lacks
// it. A null result is what HasMultiMonitorFunctions and DesktopDevices test.
EnumDevicesProc EnumDevices() {
    return reinterpret_cast<EnumDevicesProc>(reinterpret_cast<void*>(
        GetProcAddress(GetModuleHandleA("user32.dll"), "EnumDisplayDevicesA")));
}

std::string ReadDriverDesc(const std::string& driverKey) {
    HKEY key = nullptr;
    if (RegOpenKeyExA(HKEY_LOCAL_MACHINE, driverKey.c_str(), 0, KEY_READ, &key) != ERROR_SUCCESS)
        return {};
    char text[256] = "";
    // Passing one byte less than the buffer keeps the last byte zero, so the text stays terminated
    // even when the value fills the buffer.
    DWORD type = 0, size = sizeof text - 1;
    RegQueryValueExA(key, "DriverDesc", nullptr, &type, reinterpret_cast<BYTE*>(text), &size);
    RegCloseKey(key);
    // A missing key, a missing value or a value that is not a string all give an empty text.
    return type == REG_SZ ? text : "";
}

void SetAdapterFacts(DisplayDevice& d, const vyx::machine::Adapter& adapter) {
    // The driver key named in the adapter's own fields wins; if it has none, the default key for
    // its index is used.
    d.driverKey = adapter.fields.Get("driver_key", vyx::machine::DefaultDriverKey(adapter.index));
    d.description = ReadDriverDesc(d.driverKey);
    // The machine description's own text is used when the registry gives no DriverDesc.
    if (d.description.empty()) d.description = adapter.description;
}

}  // namespace

bool HasMultiMonitorFunctions() { return EnumDevices() != nullptr; }

std::vector<DisplayDevice> DesktopDevices() {
    const vyx::machine::Description& machine = vyx::machine::Current().Desc();
    std::vector<DisplayDevice> devices;
    EnumDevicesProc enumDevices = EnumDevices();
    if (!enumDevices) {
        // Without the enumeration function, every adapter whose index matches a primary monitor
        // becomes a device named "DISPLAY", and it keeps the default number 1.
        for (const vyx::machine::Monitor& m : machine.monitors) {
            if (!m.primary) continue;
            for (const vyx::machine::Adapter& a : machine.adapters) {
                if (a.index != m.adapter) continue;
                DisplayDevice d;
                d.name = "DISPLAY";
                d.primary = true;
                SetAdapterFacts(d, a);
                devices.push_back(d);
            }
        }
        return devices;
    }
    DISPLAY_DEVICEA info{};
    // The structure is cleared and cb is set again before every call, because the function fills
    // in only a structure whose size is given.
    for (DWORD i = 0; info = DISPLAY_DEVICEA{}, info.cb = sizeof info, enumDevices(nullptr, i, &info, 0);
         ++i) {
        if (!(info.StateFlags & DISPLAY_DEVICE_ATTACHED_TO_DESKTOP)) continue;
        const vyx::machine::Adapter* adapter = machine.FindAdapter(info.DeviceName);
        // A device is skipped unless it is attached to the desktop and the machine description
        // knows its name.
        if (!adapter) continue;
        DisplayDevice d;
        d.name = info.DeviceName;
        // The number counts every enumerated device, skipped ones included, so it can have gaps;
        // for example, attached devices at indices 0 and 2 are numbered 1 and 3.
        d.number = int(i) + 1;
        d.primary = (info.StateFlags & DISPLAY_DEVICE_PRIMARY_DEVICE) != 0;
        SetAdapterFacts(d, *adapter);
        devices.push_back(d);
    }
    return devices;
}
