// The display-mode component of vyxudisp.dll: resolution, colour depth and
// refresh rate, which live in the adapter's display mode, and a few settings
// of the display page kept in the component's registry state.
#pragma once

#include "common/component_def.h"

namespace vyx::components {

extern const ComponentDef kDisplayDef;

enum DisplayItem : int32_t {
    kDisplayRoot = 100,
    kResolution = 101,
    kColourDepth = 102,
    kRefreshRate = 103,
    kFontSize = 104,        // layout one only
    kDesktopPanning = 105,  // layout two only
};

}  // namespace vyx::components
