// vyxut3d.dll: the 3D component, export prefix "SM".
#include "common/component_exports.h"
#include "component_3d.h"

VYX_COMPONENT_EXPORTS(SM, vyx::components::k3dDef)

DLLEXPORT BOOL WINAPI DllMain(HINSTANCE, DWORD reason, LPVOID) {
    if (reason == DLL_PROCESS_ATTACH) vyx::components::NoteMissingExports(vyx::components::k3dDef);
    return TRUE;
}
