// The 3D component of vyxut3d.dll: Direct3D and OpenGL settings and a hot key,
// kept in the component's registry state.
#pragma once

#include "common/component_def.h"

namespace vyx::components {

extern const ComponentDef k3dDef;

}  // namespace vyx::components
