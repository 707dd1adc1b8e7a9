#include "description.h"

namespace vyx::machine {

// The registry of the default machine as the driver's and the suite's
// installations leave it.
std::string_view DefaultSeedRegistryText() {
    return R"(REGEDIT4

[HKEY_LOCAL_MACHINE\System\CurrentControlSet\Services\Class\Display\0000]
"DriverDesc"="Vyx Graphics Adapter"

[HKEY_LOCAL_MACHINE\System\CurrentControlSet\Services\Class\Display\0000\UTILITY]
"PAGE_ENABLE"=dword:000007ff
"UtilityDir"="C:\\Program Files\\Vyx"
"3DPage"=dword:00000004

)";
}

}  // namespace vyx::machine
