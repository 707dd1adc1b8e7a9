// vyxupage.dll: the gamma component (export prefix "Gamma") and the video
// component (prefix "Video"); TVDoModal is in tv_export.cpp.
#include "common/component_exports.h"
#include "page_components.h"

VYX_COMPONENT_EXPORTS(Gamma, vyx::components::kGammaDef)
VYX_COMPONENT_EXPORTS(Video, vyx::components::kVideoDef)

namespace {
HINSTANCE g_instance = nullptr;
}  // namespace

HINSTANCE vyx::components::PageModuleInstance() { return g_instance; }

DLLEXPORT BOOL WINAPI DllMain(HINSTANCE instance, DWORD reason, LPVOID) {
    if (reason == DLL_PROCESS_ATTACH) {
        g_instance = instance;
        vyx::components::NoteMissingExports(vyx::components::kGammaDef);
        vyx::components::NoteMissingExports(vyx::components::kVideoDef);
    }
    return TRUE;
}
