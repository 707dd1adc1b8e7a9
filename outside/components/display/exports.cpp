// vyxudisp.dll: the display-mode component, export prefix "SM".
#include "common/component_exports.h"
#include "display_component.h"

VYX_COMPONENT_EXPORTS(SM, vyx::components::kDisplayDef)

DLLEXPORT BOOL WINAPI DllMain(HINSTANCE, DWORD reason, LPVOID) {
    if (reason == DLL_PROCESS_ATTACH) vyx::components::NoteMissingExports(vyx::components::kDisplayDef);
    return TRUE;
}
