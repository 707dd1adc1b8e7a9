/*
 * Builds the default machine's description with the screen's colour depth set, and drains the
 * thread's message queue.
 */
#include "testing/screen.h"

#include <string>

#include "win32.h"

namespace vyx::testing {

DescriptionBuilder AtDepth(int bitsPerPixel) {
    return DescriptionBuilder().Set("screen", "bits_per_pixel", std::to_string(bitsPerPixel));
}

void PumpMessages() {
    MSG m;
    while (PeekMessageA(&m, nullptr, 0, 0, PM_REMOVE)) DispatchMessageA(&m);
}

}  // namespace vyx::testing
