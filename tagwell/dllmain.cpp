// tagwell.dll's entry point. The store shows its warning from this module's
// string table.
#include "profile.h"
#include "win32.h"

VYXAPI BOOL WINAPI DllMain(HINSTANCE instance, DWORD reason, LPVOID /*reserved*/) {
    if (reason == DLL_PROCESS_ATTACH) SetStoreStringModule(instance);
    return TRUE;
}
