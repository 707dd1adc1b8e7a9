// The zoom hook module msgtrap.dll, loaded from Magnivue's own folder by its
// full path, so that a module of that name in the current directory or on
// the path is never taken in its place.
#pragma once

#include <string>

#include "win32.h"

namespace magnivue {

// The module's full path: msgtrap.dll beside the running program.
std::string ZoomModulePath();
// Loads it; null when it does not load.
HMODULE LoadZoomModule();

enum class ZoomSupport { Supported, NotSupported, NoModule };

// Asks the module whether TV zoom works on `device`. A module without
// SupportTVZoom counts as supporting it and stays loaded; one that answers
// is unloaded again.
ZoomSupport QueryZoomSupport(const std::string& device);

}  // namespace magnivue
