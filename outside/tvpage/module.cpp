// vyxtv.dll: the TV page module of the adapter's property sheet.
#include "module.h"

namespace {
HINSTANCE g_instance = nullptr;
}  // namespace

HINSTANCE vyx::tvpage::ModuleInstance() { return g_instance; }

DLLEXPORT BOOL WINAPI DllMain(HINSTANCE instance, DWORD reason, LPVOID) {
    if (reason == DLL_PROCESS_ATTACH) g_instance = instance;
    return TRUE;
}
