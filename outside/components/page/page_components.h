// The two components of vyxupage.dll: gamma and video (overlay) settings,
// kept in each component's registry state.
#pragma once

#include "common/component_def.h"

namespace vyx::components {

extern const ComponentDef kGammaDef;
extern const ComponentDef kVideoDef;

}  // namespace vyx::components
