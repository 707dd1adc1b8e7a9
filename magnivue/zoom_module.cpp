#include "zoom_module.h"

namespace magnivue {
namespace {

constexpr const char* kZoomModuleName = "msgtrap.dll";

// SupportTVZoom: the device name in, non-zero out when zoom is possible;
// C calling convention.
using SupportTVZoomProc = int (*)(const char* device);

}  // namespace

std::string ZoomModulePath() {
    char path[MAX_PATH] = "";
    DWORD length = GetModuleFileNameA(nullptr, path, sizeof path);
    std::string folder(path, length);
    size_t slash = folder.find_last_of('\\');
    folder.erase(slash == std::string::npos ? 0 : slash + 1);
    return folder + kZoomModuleName;
}

HMODULE LoadZoomModule() { return LoadLibraryA(ZoomModulePath().c_str()); }

ZoomSupport QueryZoomSupport(const std::string& device) {
    HMODULE module = LoadZoomModule();
    if (!module) return ZoomSupport::NoModule;
    auto support = reinterpret_cast<SupportTVZoomProc>(
        reinterpret_cast<void (*)()>(GetProcAddress(module, "SupportTVZoom")));
    // Without the export the module is taken as it is, and left loaded.
    if (!support) return ZoomSupport::Supported;
    int answer = support(device.c_str());
    FreeLibrary(module);
    return answer ? ZoomSupport::Supported : ZoomSupport::NotSupported;
}

}  // namespace magnivue
