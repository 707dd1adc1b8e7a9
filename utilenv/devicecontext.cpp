/*
 * Opens a display device context by recording the device name and OS family and sizing the adapter
 * information block by family. Open then copies the driver version and PciId out of the parsed
 * block into the escape channel's fields. QueryPathMode uses the family flags and driver version
 * to pick which path query to trust.
 */
#include "devicecontext.h"

#include <vector>

namespace {

// Drivers of these two interface versions report the path mode in the path
// flags on NT; every other NT driver only through the old path-state query.
constexpr DWORD kNtPathFlagsVersionA = 0x03000001;
constexpr DWORD kNtPathFlagsVersionB = 0x20000001;
constexpr DWORD kDefaultPathMode = 2;

DWORD PathModeFromFlags(DWORD flags) {
    // Takes bits 4 and 5 of the flags; for example 0x25 gives (0x25 >> 4) & 3 = 2.
    return (flags >> 4) & 3;
}

}  // namespace

DWORD GetOsFamilyFlags() {
    OSVERSIONINFOA version = {};
    version.dwOSVersionInfoSize = sizeof version;
    // A failed version query or an unknown platform gives 0 with no family bit. On 9x, minor
    // version 0 counts as 95 and anything else as 98; on NT, major 5 or above counts as NT5.
    if (!GetVersionExA(&version)) return 0;
    if (version.dwPlatformId == VER_PLATFORM_WIN32_WINDOWS)
        return version.dwMinorVersion == 0 ? OS_WIN95 | OS_WIN9X : OS_WIN98 | OS_WIN9X;
    if (version.dwPlatformId == VER_PLATFORM_WIN32_NT)
        return version.dwMajorVersion < 5 ? OS_NT4 | OS_NT : OS_NT5 | OS_NT;
    return 0;
}

int DisplayDeviceContext::Open(const char* deviceName) {
    m_deviceName = deviceName ? deviceName : "";
    m_osFamilyFlags = GetOsFamilyFlags();
    bool win9x = (m_osFamilyFlags & OS_WIN9X) != 0;
    std::vector<BYTE> block(win9x ? kInfoBlockSize9x : kInfoBlockSizeNt);
    // On failure m_info and the copied fields keep their earlier values; only the name and OS
    // flags have changed.
    if (QueryAdapterInfo(block.data(), int(block.size())) <= 0) return 0;
    m_info = ReadAdapterInfoBlock(block.data(), win9x);
    m_driverVersion = m_info.driverVersion;
    m_pciId = m_info.pciId;
    return 1;
}

DWORD DisplayDeviceContext::QueryPathMode() const {
    DWORD flags = 0;
    DWORD state = 0;
    if (m_osFamilyFlags & OS_WIN9X) {
        if (QueryPathFlags(flags) > 0) return PathModeFromFlags(flags);
        // On 9x each query is tried in turn and the first answer wins, with 2 as the fallback when
        // none answers.
        if (QueryPathState9x(state) != 0) return state;
        if (QueryPathState(state) != 0) return state;
        return kDefaultPathMode;
    }
    if (m_driverVersion == kNtPathFlagsVersionA || m_driverVersion == kNtPathFlagsVersionB)
        return QueryPathFlags(flags) > 0 ? PathModeFromFlags(flags) : kDefaultPathMode;
    return QueryPathState(state) != 0 ? state : kDefaultPathMode;
}
