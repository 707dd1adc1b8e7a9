// The in-process servers this process has loaded for the COM library.
#pragma once

#include "win32.h"

namespace vyx::ole32 {

// Loads the server registered for `clsid` (once per module) and answers its
// DllGetClassObject, or the error CoGetClassObject reports.
HRESULT ServerEntry(REFCLSID clsid, LPFNGETCLASSOBJECT& entry);

// Unloads the servers whose DllCanUnloadNow answers S_OK; `all` unloads
// every one, as the last CoUninitialize does.
void FreeServers(bool all);

}  // namespace vyx::ole32
