// Pictures of the screen compared against PNG files in the repository. A test
// target names its folder of expected pictures with VYX_GOLDEN_DIR. With
// VYX_UPDATE_GOLDENS=1 in the environment the picture is written as the
// expected one instead.
#pragma once

#include <string>

#include "win32.h"

namespace vyx::testing {

// Adds a test failure when the screen's `area` differs from DIR/NAME.png.
void ExpectScreenMatchesGolden(const std::string& dir, const RECT& area, const std::string& name);

#ifdef VYX_GOLDEN_DIR
inline void ExpectScreenMatchesGolden(const RECT& area, const std::string& name) {
    ExpectScreenMatchesGolden(VYX_GOLDEN_DIR, area, name);
}
#endif

}  // namespace vyx::testing
