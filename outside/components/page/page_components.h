// The two components of vyxupage.dll: gamma and video (overlay) settings,
// kept in each component's registry state; the module also shows the TV page.
#pragma once

#include "common/component_def.h"
#include "win32.h"

namespace vyx::components {

extern const ComponentDef kGammaDef;
extern const ComponentDef kVideoDef;

// The module's own handle (its copies load under other names), which holds
// the TV page's template.
HINSTANCE PageModuleInstance();

}  // namespace vyx::components
