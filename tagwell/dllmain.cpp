// tagwell.dll's entry point: its application object starts up when the
// library is loaded into a process (FALSE fails the load) and shuts down when
// it is unloaded.
#include "startup.h"

VYXAPI BOOL WINAPI DllMain(HINSTANCE instance, DWORD reason, LPVOID /*reserved*/) {
    return TagwellApp().RunEntry(instance, reason);
}
