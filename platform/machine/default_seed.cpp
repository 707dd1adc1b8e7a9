#include "description.h"

namespace vyx::machine {

// The registry of the default machine as the driver's and the suite's
// installations leave it.
std::string_view DefaultSeedRegistryText() {
    return R"(REGEDIT4

)";
}

}  // namespace vyx::machine
