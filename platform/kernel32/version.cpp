#include <cstring>

#include "kernel32/entry_guard.h"
#include "machine/machine.h"
#include "win32.h"

namespace {

static_assert(sizeof(OSVERSIONINFOA) == 148, "the platform's version record is 148 bytes");

// The service-pack text each OS reports: empty for the first editions of 9x
// the machine emulates; the NT versions carry their last service pack.
const char* ServicePackText(vyx::machine::OsVersion version) {
    switch (version) {
        case vyx::machine::OsVersion::NT4:
            return "Service Pack 6";
        case vyx::machine::OsVersion::Win2000:
            return "Service Pack 4";
        default:
            return "";
    }
}

}  // namespace

// Only the 148-byte record: the extended record came with NT 4 SP6 and 2000
// and no caller of the suite passes it.
BOOL WINAPI GetVersionExA(LPOSVERSIONINFOA versionInfo) try {
    if (!versionInfo || versionInfo->dwOSVersionInfoSize != sizeof(OSVERSIONINFOA)) {
        SetLastError(ERROR_INSUFFICIENT_BUFFER);
        return FALSE;
    }
    const vyx::machine::OsInfo& os = vyx::machine::Current().Desc().os;
    versionInfo->dwMajorVersion = os.major;
    versionInfo->dwMinorVersion = os.minor;
    versionInfo->dwBuildNumber = os.build;
    versionInfo->dwPlatformId = os.platformId;
    std::memset(versionInfo->szCSDVersion, 0, sizeof versionInfo->szCSDVersion);
    std::strcpy(versionInfo->szCSDVersion, ServicePackText(os.version));
    return TRUE;
} catch (...) {
    return vyx::kernel32::Failed(FALSE);
}

// Major version in the low byte, minor in the next; NT puts its build in the
// high word, 9x sets the top two bits instead.
DWORD WINAPI GetVersion(void) {
    const vyx::machine::OsInfo& os = vyx::machine::Current().Desc().os;
    DWORD low = (os.major & 0xFF) | ((os.minor & 0xFF) << 8);
    return os.IsNtFamily() ? low | ((os.build & 0x7FFF) << 16) : low | 0xC0000000u;
}
