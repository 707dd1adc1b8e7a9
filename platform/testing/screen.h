// What tests of painting share: a machine whose screen has a given colour
// depth, and a message loop run until nothing is left to paint.
#pragma once

#include "testing/test_machine.h"

namespace vyx::testing {

// A description of the default machine with its screen at `bitsPerPixel`.
DescriptionBuilder AtDepth(int bitsPerPixel);

// Dispatches the calling thread's messages (paints included) until none is left.
void PumpMessages();

}  // namespace vyx::testing
