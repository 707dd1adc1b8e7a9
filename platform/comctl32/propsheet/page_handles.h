// Machine-wide page handle values.
#pragma once

#include <cstdint>

namespace vyx::comctl32 {

// A fresh page handle value, unique on the machine; 0 when the session
// folder cannot be written.
uint32_t NextPageHandle();

}  // namespace vyx::comctl32
