// What the page's tests set on their machine: the picture and icon values
// the installation writes under the adapter's utility key.
#pragma once

#include <string>

#include "paths.h"
#include "win32.h"

// Sets (text) or removes (null) one value under the utility key of the
// current device's driver key; InitStatusPaths must have run.
inline void SetUtilityValue(const char* name, const char* text) {
    HKEY key = nullptr;
    std::string path = DriverKeyCopy() + "\\UTILITY";
    if (RegOpenKeyExA(HKEY_LOCAL_MACHINE, path.c_str(), 0, KEY_ALL_ACCESS, &key) != ERROR_SUCCESS)
        return;
    if (text)
        RegSetValueExA(key, name, 0, REG_SZ, reinterpret_cast<const BYTE*>(text),
                       DWORD(std::string(text).size() + 1));
    else
        RegDeleteValueA(key, name);
    RegCloseKey(key);
}
