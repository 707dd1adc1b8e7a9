// What the parts of the TV page module share.
#pragma once

#include "win32.h"

namespace vyx::tvpage {

// The module's own handle, which holds the page's template.
HINSTANCE ModuleInstance();

}  // namespace vyx::tvpage
