// The road of the NT family: a copy of the component module that carries
// the TV page, made per device in the system directory, shows the page as
// a modal dialog.
#include "handles.h"
#include "procaddress.h"
#include "tempmodules.h"
#include "telestart.h"

namespace {

using TvDoModalFn = int(WINAPI*)(HWND owner, LPCSTR deviceName, DWORD reserved);

constexpr DWORD kUtilityDirSize = 128;

}  // namespace

std::string TvModuleCopyName(const std::string& deviceName) {
    // Both separators of a path and the drive colon become underscores, so
    // the name stays one file name inside the folder it is joined to.
    std::string name = deviceName;
    for (char& c : name)
        if (c == '\\' || c == '/' || c == ':') c = '_';
    return name + "_tv.dll";
}

void Telestart::ShowTvPageStandalone() {
    TempModuleList copies;
    std::string copyName = TvModuleCopyName(m_context.DeviceName());
    copies.Add(copyName);
    char utilityDir[kUtilityDirSize] = "";
    // Without the directory there is nothing to copy from: the road ends
    // instead of copying from a path made of an empty name.
    if (!m_context.ReadValueString("Vyx.Utility.Dir", utilityDir, sizeof utilityDir)) return;
    std::string system = SystemDirectoryPath();
    if (system.empty()) return;
    std::string source = std::string(utilityDir) + "\\Utility\\vyxupage.dll";
    std::string target = system + "\\" + copyName;
    CopyFileA(source.c_str(), target.c_str(), FALSE);

    UniqueModule module(LoadLibraryA(target.c_str()));
    if (auto showPage = FindExport<TvDoModalFn>(module.get(), "TVDoModal"))
        showPage(nullptr, m_tvDeviceName.c_str(), 0);
}
