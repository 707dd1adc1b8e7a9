// tagwell.dll's entry point: the application object's start-up when the
// library is loaded into a process (FALSE fails the load) and its shut-down
// when it is unloaded.
#include "startup.h"
#include "win32.h"

VYXAPI BOOL WINAPI DllMain(HINSTANCE instance, DWORD reason, LPVOID /*reserved*/) {
    try {
        if (reason == DLL_PROCESS_ATTACH) return TagwellStartup(instance);
        if (reason == DLL_PROCESS_DETACH) TagwellShutdown();
        return TRUE;
    } catch (...) {
        return FALSE;
    }
}
