/*
 * Opens the zoom key once for each ZoomKey object and writes DWORD values through it. An object
 * whose open and create both failed holds no key, and every Write on it returns FALSE without
 * touching the registry.
 */
#include "zoom_key.h"

namespace magnivue {
namespace {

constexpr const char* kZoomKeyPath = "software\\vyx\\zoominout";

}  // namespace

ZoomKey::ZoomKey() {
    HKEY key = nullptr;
    // The key is created only when opening it fails; if both fail, key is reset to null so that
    // key_ stays empty.
    if (RegOpenKeyExA(HKEY_LOCAL_MACHINE, kZoomKeyPath, 0, KEY_ALL_ACCESS, &key) != ERROR_SUCCESS &&
        RegCreateKeyExA(HKEY_LOCAL_MACHINE, kZoomKeyPath, 0, nullptr, REG_OPTION_NON_VOLATILE,
                        KEY_ALL_ACCESS, nullptr, &key, nullptr) != ERROR_SUCCESS)
        key = nullptr;
    key_.reset(key);
}

BOOL ZoomKey::Write(const char* name, DWORD value) const {
    return key_ && RegSetValueExA(key_.get(), name, 0, REG_DWORD,
                                  reinterpret_cast<const BYTE*>(&value),
                                  sizeof value) == ERROR_SUCCESS;
}

}  // namespace magnivue
