// The two components of vyxupage.dll: gamma and video (overlay) settings,
// kept in each component's registry state.
#pragma once

#include "common/component_spec.h"

namespace vyx::components {

extern const ComponentSpec kGammaSpec;
extern const ComponentSpec kVideoSpec;

}  // namespace vyx::components
