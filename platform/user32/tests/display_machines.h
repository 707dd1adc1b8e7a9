// Machines with one, two and three monitors for the display tests.
#pragma once

#include <string>

#include "testing/test_machine.h"

namespace vyx::testing {

// `monitors` monitors side by side: the default 1024x768 primary at (0,0), an
// 800x600 one to its right, a 640x480 one to its left. `spareAdapter` adds an
// adapter that no monitor shows.
inline DescriptionBuilder DisplayMachine(const std::string& os, int monitors,
                                         bool spareAdapter = false) {
    DescriptionBuilder b;
    b.Os(os);
    if (monitors >= 2) {
        b.Set("adapter 2", "description", "Second Adapter")
            .Set("monitor 2", "adapter", "2")
            .Set("monitor 2", "rect", "1024 0 1824 600")
            .Set("monitor 2", "work", "1024 0 1824 570");
    }
    if (monitors >= 3) {
        b.Set("adapter 3", "description", "Third Adapter")
            .Set("monitor 3", "adapter", "3")
            .Set("monitor 3", "rect", "-640 0 0 480");
    }
    if (spareAdapter) b.Set("adapter 4", "description", "Spare Adapter");
    return b;
}

}  // namespace vyx::testing
