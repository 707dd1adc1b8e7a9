// Pictures of the screen compared against PNG files in the repository
// (tests/goldens). With VYX_UPDATE_GOLDENS=1 in the environment the picture
// is written as the expected one instead.
#pragma once

#include <string>

#include "win32.h"

namespace vyx::testing {

// Adds a test failure when the screen's `area` differs from goldens/NAME.png.
void ExpectScreenMatchesGolden(const RECT& area, const std::string& name);

}  // namespace vyx::testing
