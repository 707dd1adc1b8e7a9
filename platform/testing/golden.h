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

// For a modal dialog the caller is about to run (a message box, a common
// dialog): once the dialog titled `caption` is painted, its picture is
// compared with DIR/NAME.png and it is sent WM_COMMAND `closing`.
void ExpectModalDialogMatchesGolden(const std::string& dir, const std::string& caption,
                                    const std::string& name, int closing);

#ifdef VYX_GOLDEN_DIR
inline void ExpectScreenMatchesGolden(const RECT& area, const std::string& name) {
    ExpectScreenMatchesGolden(VYX_GOLDEN_DIR, area, name);
}
inline void ExpectModalDialogMatchesGolden(const std::string& caption, const std::string& name,
                                           int closing) {
    ExpectModalDialogMatchesGolden(VYX_GOLDEN_DIR, caption, name, closing);
}
#endif

}  // namespace vyx::testing
