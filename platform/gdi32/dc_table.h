// The device contexts of this process. A handle stays unique for the life of
// the process, so a stale handle never reaches another context.
#pragma once

#include "win32.h"

namespace vyx::gdi32 {

struct DeviceContext {
    int adapter = 0;  // the "[adapter N]" whose display the context draws on
};

HDC NewDeviceContext(const DeviceContext& dc);
bool FindDeviceContext(HDC handle, DeviceContext& out);
bool FreeDeviceContext(HDC handle);

}  // namespace vyx::gdi32
