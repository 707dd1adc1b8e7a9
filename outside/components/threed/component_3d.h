// The 3D component of vyxut3d.dll: Direct3D and OpenGL settings and a hot key,
// kept in the component's registry state.
#pragma once

#include "common/component_spec.h"

namespace vyx::components {

extern const ComponentSpec k3dSpec;

}  // namespace vyx::components
