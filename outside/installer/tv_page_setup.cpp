/*
 * Installs and registers the TV page module vyxtv.dll for each display adapter of the maker.
 * InstallTvPage walks the display devices and skips any that cannot be opened, that have no driver
 * key, or whose chip family is another vendor's. It hands each remaining adapter to
 * InstallForAdapter, which copies the module and writes the class and handler keys under
 * HKEY_LOCAL_MACHINE. It then sets the TV page bit in the adapter's PAGE_ENABLE. The first failing
 * adapter ends the loop with 1, and the adapters handled before it keep their changes.
 */
#include "tv_page_setup.h"

#include <cstdio>
#include <vector>

#include "chipfamily.h"
#include "devicecontext.h"
#include "handles.h"
#include "procaddress.h"
#include "tv_page_class.h"

namespace {

using EnumDisplayDevicesFn = BOOL(WINAPI*)(LPCSTR, DWORD, PDISPLAY_DEVICEA, DWORD);

// Returns 1, the value InstallForAdapter and InstallTvPage pass straight up as their failure.
int Fail(const char* what, const std::string& detail) {
    std::fprintf(stderr, "vyxsetup: %s %s (error %lu)\n", what, detail.c_str(),
                 static_cast<unsigned long>(GetLastError()));
    return 1;
}

// Every display device; where the OS cannot list them, the one display.
std::vector<std::string> DisplayDevices() {
    // The export is looked up at run time; without it the single name "DISPLAY" is returned.
    auto enumDevices = FindExport<EnumDisplayDevicesFn>("USER32.DLL", "EnumDisplayDevicesA");
    if (!enumDevices) return {"DISPLAY"};
    std::vector<std::string> names;
    DISPLAY_DEVICEA device = {};
    device.cb = sizeof device;
    // Stops at the first index the call refuses; one structure is reused, its cb stays set, and
    // each name is copied into the vector.
    for (DWORD i = 0; enumDevices(nullptr, i, &device, 0); ++i) names.push_back(device.DeviceName);
    return names;
}

// Always under HKEY_LOCAL_MACHINE; guard closes the key on every return, after the write through
// opened.
bool SetText(const std::string& key, const char* name, const std::string& text) {
    HKEY opened = nullptr;
    if (RegCreateKeyA(HKEY_LOCAL_MACHINE, key.c_str(), &opened) != ERROR_SUCCESS) return false;
    UniqueKey guard(opened);
    return RegSetValueExA(opened, name, 0, REG_SZ, reinterpret_cast<const BYTE*>(text.c_str()),
                          DWORD(text.size() + 1)) == ERROR_SUCCESS;
}

int InstallForAdapter(const DisplayDeviceContext& context, const std::string& source) {
    ChipFamily family = ChipFamilyOf(context.PciId());
    const char* tag = ChipTagOf(family);
    std::string utilityKey = context.DriverKey() + "\\UTILITY";
    std::string utilityDir;
    DWORD pageEnable = 0;
    // An adapter the driver's installation left without utility values gets
    // no utility modules; the others are still served.
    if (!context.ReadValueString("UtilityDir", utilityDir, utilityKey.c_str()) ||
        !context.ReadValueDword("PAGE_ENABLE", pageEnable, utilityKey.c_str())) {
        std::printf("vyxsetup: no TV page for %s: no utility values in %s\n",
                    context.DeviceName().c_str(), utilityKey.c_str());
        // Returns 0, not 1, so one adapter without utility values does not stop the others.
        return 0;
    }
    // The first generation's pages share one module per chip in the system
    // directory, and one handler key.
    bool firstGeneration = IsFirstGeneration(family);
    char system[MAX_PATH] = "";
    GetSystemDirectoryA(system, sizeof system);
    std::string module = firstGeneration ? std::string(system) + "\\vyxpg" + tag + ".dll"
                                         : utilityDir + "\\utility\\vyxtv.dll";
    if (!CopyFileA((source + "\\vyxtv.dll").c_str(), module.c_str(), FALSE))
        return Fail("cannot copy", module);
    // One class id serves both generations; only the handler's name below the driver key differs.
    std::string classKey = std::string("SOFTWARE\\Classes\\CLSID\\") + vyx::tvpage::kTvPageClassId;
    std::string handlerKey = context.DriverKey() + "\\shellex\\PropertySheetHandlers\\" +
                             (firstGeneration ? "Gamma_Video_TV Setting" : "TV Output");
    if (!SetText(classKey, nullptr, "Vyx TV Output Page") ||
        !SetText(classKey + "\\InprocServer32", nullptr, module) ||
        !SetText(handlerKey, nullptr, vyx::tvpage::kTvPageClassId))
        return Fail("cannot register the TV page in", handlerKey);
    // OR keeps the other page bits, so once the bit is set, a repair run writes the same value
    // again.
    if (!context.WriteValueDword("PAGE_ENABLE", pageEnable | MODULE_TV_PAGE, utilityKey.c_str()))
        return Fail("cannot enable the TV page in", utilityKey);
    std::printf("vyxsetup: TV page %s for %s (HKLM\\%s)\n", module.c_str(),
                context.DeviceName().c_str(), handlerKey.c_str());
    return 0;
}

}  // namespace

int InstallTvPage(const std::string& source) {
    for (const std::string& device : DisplayDevices()) {
        DisplayDeviceContext context;
        // Open must succeed before DriverKey and PciId are consulted; the checks run in that
        // order.
        if (!context.Open(device.c_str()) || context.DriverKey().empty() ||
            ChipFamilyOf(context.PciId()) == ChipFamily::OtherVendor)
            continue;
        if (int failed = InstallForAdapter(context, source)) return failed;
    }
    return 0;
}
