// The shell-link object (CLSID_ShellLink): a shortcut held in memory, set
// and read through IShellLinkA, written to and read from a shortcut file
// through IPersistFile.
#pragma once

#include "win32.h"

namespace vyx::shell32 {

// The class object of CLSID_ShellLink, as shell32's DllGetClassObject hands it out.
HRESULT ShellLinkClassObject(REFIID iid, void** out);

}  // namespace vyx::shell32
