// vyxupage.dll: the gamma component (export prefix "Gamma") and the video
// component (prefix "Video").
#include "common/component_exports.h"
#include "page_components.h"

VYX_COMPONENT_EXPORTS(Gamma, vyx::components::kGammaDef)
VYX_COMPONENT_EXPORTS(Video, vyx::components::kVideoDef)

DLLEXPORT BOOL WINAPI DllMain(HINSTANCE, DWORD reason, LPVOID) {
    if (reason == DLL_PROCESS_ATTACH) {
        vyx::components::NoteMissingExports(vyx::components::kGammaDef);
        vyx::components::NoteMissingExports(vyx::components::kVideoDef);
    }
    return TRUE;
}
