// DirectDraw driver enumeration. The primary display device comes first and
// without an identifier; the other devices follow with theirs.
#include <string>

#include "devices.h"
#include "kernel32/entry_guard.h"
#include "win32.h"

namespace {

constexpr DWORD kKnownFlags = DDENUM_ATTACHEDSECONDARYDEVICES | DDENUM_DETACHEDSECONDARYDEVICES |
                              DDENUM_NONDISPLAYDEVICES;

bool Wanted(const vyx::ddraw::DirectDrawDevice& dev, DWORD flags) {
    if (dev.primary) return true;
    return dev.attached ? (flags & DDENUM_ATTACHEDSECONDARYDEVICES) != 0
                        : (flags & DDENUM_DETACHEDSECONDARYDEVICES) != 0;
}

}  // namespace

HRESULT WINAPI DirectDrawEnumerateExA(LPDDENUMCALLBACKEXA callback, LPVOID context,
                                      DWORD flags) try {
    if (!callback || (flags & ~kKnownFlags)) return DDERR_INVALIDPARAMS;
    for (vyx::ddraw::DirectDrawDevice& dev : vyx::ddraw::DirectDrawDevices()) {
        if (!Wanted(dev, flags)) continue;
        std::string description = dev.description, name = dev.driverName;
        if (!callback(dev.primary ? nullptr : &dev.guid, description.data(), name.data(), context,
                      dev.monitor))
            break;
    }
    return DD_OK;
} catch (...) {
    return vyx::kernel32::FailedWithHresult();
}

// Lists the primary device only, as the plain enumeration has done since the
// extended one came: older programs met secondary devices they could not use.
HRESULT WINAPI DirectDrawEnumerateA(LPDDENUMCALLBACKA callback, LPVOID context) try {
    if (!callback) return DDERR_INVALIDPARAMS;
    for (vyx::ddraw::DirectDrawDevice& dev : vyx::ddraw::DirectDrawDevices()) {
        if (!dev.primary) continue;
        std::string description = dev.description, name = dev.driverName;
        callback(nullptr, description.data(), name.data(), context);
    }
    return DD_OK;
} catch (...) {
    return vyx::kernel32::FailedWithHresult();
}
