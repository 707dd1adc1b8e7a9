/*
 * Reads and writes the registry state the components keep on the machine. ReadConfig takes the
 * version, the restore refusal and the missing-export list from the component's key, and keeps the
 * struct's default for any value that is absent or of another type. ReadItemValue and
 * WriteItemValue keep one string per item below a subkey for each device. FullDeviceName turns a
 * caller's device argument into a full display name, and StateKey cuts that name down to its
 * upper-cased last part, so "\\.\display1" and "\\.\DISPLAY1" share one key.
 */
#include "component_store.h"

#include <cctype>

#include "user32_export.h"
#include "win32.h"

namespace vyx::components {
namespace {

std::string ConfigKey(const ComponentDef& def) {
    return std::string("Software\\Vyx\\Components\\") + def.name;
}

// Values of one device sit below a key named by the device name's last part
// ("\\.\DISPLAY1" keeps its values under "DISPLAY1").
std::string StateKey(const ComponentDef& def, const std::string& device) {
    // When the name has no backslash, find_last_of gives npos, npos + 1 wraps to 0, and the whole
    // name is kept.
    std::string last = device.substr(device.find_last_of('\\') + 1);
    for (char& c : last) c = char(std::toupper(static_cast<unsigned char>(c)));
    return ConfigKey(def) + "\\" + last;
}

bool EqualsIgnoringCase(const std::string& a, const char* b) {
    size_t i = 0;
    for (; i < a.size() && b[i]; ++i)
        if (std::tolower(static_cast<unsigned char>(a[i])) !=
            std::tolower(static_cast<unsigned char>(b[i])))
            return false;
    // True only when both texts end at the same index, so "DISPLAY" does not match "DISPLAY1".
    return i == a.size() && !b[i];
}

bool QueryDword(HKEY key, const char* name, DWORD& out) {
    DWORD type = 0, value = 0, size = sizeof value;
    // A value of another type, such as a REG_SZ "Version", counts as absent.
    if (RegQueryValueExA(key, name, nullptr, &type, reinterpret_cast<BYTE*>(&value), &size) !=
            ERROR_SUCCESS ||
        type != REG_DWORD)
        return false;
    out = value;
    return true;
}

bool QueryString(HKEY key, const char* name, std::string& out) {
    char text[256] = {};
    // One byte is held back, so the zeroed buffer stays terminated even when the stored text has
    // no terminator; longer values fail and read as absent.
    DWORD type = 0, size = sizeof text - 1;
    if (RegQueryValueExA(key, name, nullptr, &type, reinterpret_cast<BYTE*>(text), &size) !=
            ERROR_SUCCESS ||
        type != REG_SZ)
        return false;
    out = text;
    return true;
}

using EnumDevices = BOOL(WINAPI*)(LPCSTR, DWORD, PDISPLAY_DEVICEA, DWORD);

// 95 has no display-device enumeration, and only one display.
std::string PrimaryDeviceName() {
    auto enumerate = User32Export<EnumDevices>("EnumDisplayDevicesA");
    DISPLAY_DEVICEA info{};
    info.cb = sizeof info;
    // The loop stops at the first index the call rejects; with no enumeration call, or no device
    // flagged primary, the first display's name is used.
    for (DWORD i = 0; enumerate && enumerate(nullptr, i, &info, 0); ++i)
        if (info.StateFlags & DISPLAY_DEVICE_PRIMARY_DEVICE) return info.DeviceName;
    return "\\\\.\\DISPLAY1";
}

}  // namespace

ComponentConfig ReadConfig(const ComponentDef& def) {
    ComponentConfig config;
    HKEY key;
    // A missing key leaves every field at its default: version 1.0, restore allowed, no missing
    // exports.
    if (RegOpenKeyExA(HKEY_LOCAL_MACHINE, ConfigKey(def).c_str(), 0, KEY_READ, &key) !=
        ERROR_SUCCESS)
        return config;
    DWORD number = 0;
    if (QueryDword(key, "Version", number)) config.version = number;
    if (QueryDword(key, "RefuseRestore", number)) config.refuseRestore = number != 0;
    QueryString(key, "MissingExports", config.missingExports);
    RegCloseKey(key);
    return config;
}

// The major version sits in the high 16 bits: 0x00020001 (2.1) gives layout two, 0x00010005 (1.5)
// layout one.
unsigned LayoutOf(uint32_t version) { return (version >> 16) >= 2 ? kLayoutTwo : kLayoutOne; }

bool ListsExport(const std::string& missingExports, const char* exportName) {
    size_t start = 0;
    while (start < missingExports.size()) {
        // Each comma, blank or tab ends a name, so "GetVersion, GetCurTree" yields "GetVersion",
        // an empty piece that end > start skips, and "GetCurTree".
        size_t end = missingExports.find_first_of(", \t", start);
        if (end == std::string::npos) end = missingExports.size();
        if (end > start && EqualsIgnoringCase(missingExports.substr(start, end - start), exportName))
            return true;
        start = end + 1;
    }
    return false;
}

std::string FullDeviceName(const char* device) {
    // The match ignores case, so "display" also means the primary display; any other name passes
    // through unchecked.
    if (!device || !*device || EqualsIgnoringCase(device, "DISPLAY")) return PrimaryDeviceName();
    return device;
}

bool ReadItemValue(const ComponentDef& def, const std::string& device, const char* key,
                   std::string& value) {
    HKEY state;
    // A device that never stored anything has no subkey and reads as not found.
    if (RegOpenKeyExA(HKEY_LOCAL_MACHINE, StateKey(def, device).c_str(), 0, KEY_READ, &state) !=
        ERROR_SUCCESS)
        return false;
    bool found = QueryString(state, key, value);
    RegCloseKey(state);
    return found;
}

bool WriteItemValue(const ComponentDef& def, const std::string& device, const char* key,
                    const std::string& value) {
    HKEY state;
    if (RegCreateKeyExA(HKEY_LOCAL_MACHINE, StateKey(def, device).c_str(), 0, nullptr,
                        REG_OPTION_NON_VOLATILE, KEY_ALL_ACCESS, nullptr, &state,
                        nullptr) != ERROR_SUCCESS)
        return false;
    // The size counts the terminating zero.
    LONG status = RegSetValueExA(state, key, 0, REG_SZ, reinterpret_cast<const BYTE*>(value.c_str()),
                                 DWORD(value.size() + 1));
    RegCloseKey(state);
    return status == ERROR_SUCCESS;
}

}  // namespace vyx::components
