// A module by the zoom hook module's name that cannot be asked about zoom:
// it loads, and exports nothing but its entry point.
#include "win32.h"

DLLEXPORT BOOL WINAPI DllMain(HINSTANCE, DWORD, LPVOID) { return TRUE; }
