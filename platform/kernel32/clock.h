// The machine's clock: it may run faster than real time for tests (its clock
// scale), and every wait of the platform follows it as Sleep does.
#pragma once

#include <chrono>

#include "win32/types.h"

namespace vyx::kernel32 {

// Real time that `milliseconds` of machine time take.
std::chrono::microseconds RealDuration(DWORD milliseconds);

}  // namespace vyx::kernel32
