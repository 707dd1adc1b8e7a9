// The fonts of the desktop's metrics as font objects, for the platform's own
// painting of captions and menu bars. The objects belong to the process and
// stay valid until the metrics change twice over.
#pragma once

#include "win32.h"

namespace vyx::user32 {

HFONT CaptionFont(DWORD exStyle);  // the small caption's for tool windows
HFONT MenuFont();

}  // namespace vyx::user32
