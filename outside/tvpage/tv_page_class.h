// The class identifier of the TV page module's sheet extension, as the
// installation registers it and the module answers to it.
#pragma once

namespace vyx::tvpage {

constexpr const char* kTvPageClassId = "{5659A7E1-2C4B-4D1E-9A37-7456AC1E0026}";

}  // namespace vyx::tvpage
