// The availability rules of the census: the adapter's output configuration,
// DirectDraw capabilities and chip family decide whether a page is offered.
#include <initializer_list>
#include <string>

#include "adapters.h"
#include "chipfamily.h"
#include "devicecontext.h"
#include "fileprobe.h"
#include "handles.h"

namespace {

// Bit of the path-flags reply that selects VideoPageRule's first output-code set.
constexpr DWORD kSecondPathFlag = 0x40;
// Bit of the 3DPage value that Page3dRule requires for both generations.
constexpr DWORD k3dPageEnabled = 0x04;
// Device-type bit that makes TvPageRule answer 0.
constexpr DWORD kDeviceTypeNoTv = 0x10;
// First-generation drivers below this version pass Page3dRule's InfoFlagB test without InfoFlagB
// being 1.
constexpr DWORD kOldFirstGenerationDriver = 0x03000001;

bool IsTvOutput(DWORD code) {
    return code == 0x1002 || code == 0x2002;
}

bool IsAnyOf(DWORD value, std::initializer_list<DWORD> candidates) {
    for (DWORD c : candidates)
        if (value == c) return true;
    return false;
}

// A DirectDraw object for the default display device can be made.
bool DefaultDirectDrawExists() {
    LPDIRECTDRAW object = nullptr;
    if (DirectDrawCreate(nullptr, &object, nullptr) != DD_OK || !object) return false;
    object->Release();
    return true;
}

// The device's own DirectDraw object answers its capabilities with hardware.
bool DeviceHasDirectDrawHardware(const std::string& deviceName) {
    // UniqueDirectDraw releases the device's object on every return path.
    UniqueDirectDraw object(DirectDrawForDevice(deviceName.c_str()));
    if (!object) return false;
    DDCAPS caps = {};
    caps.dwSize = sizeof caps;
    HRESULT hr = object.get()->GetCaps(&caps, nullptr);
    // Hardware means that GetCaps succeeded and did not report DDCAPS_NOHARDWARE.
    return hr == DD_OK && !(caps.dwCaps & DDCAPS_NOHARDWARE);
}

}  // namespace

int DisplayDeviceContext::Read3dPageValue(DWORD& value) const {
    // On 9x the value lives under the driver key's Utility subkey; on NT it is a single prefixed
    // value with no subkey.
    if (m_osFamilyFlags & OS_WIN9X) {
        std::string subKey = DriverKey() + "\\Utility";
        return ReadValueDword("3DPage", value, subKey.c_str());
    }
    return ReadValueDword("Vyx.Utility.3DPage", value);
}

// The checks run in order. A first output word of 2 or the no-TV device-type bit gives 0. Path
// mode 1 with a TV code on the second output gives 1. Modes up to 2 then depend on the first
// output code, and higher modes give 0. A failed pair query leaves both words at 0.
int DisplayDeviceContext::TvPageRule() const {
    WORD first = 0, second = 0;
    QueryOutputPair(0, first, second);
    if (first == 2) return 0;
    if (DeviceTypeCode() & kDeviceTypeNoTv) return 0;
    DWORD mode = QueryPathMode();
    if (mode == 1 && IsTvOutput(SecondOutputCode())) return 1;
    if (mode <= 2) return IsTvOutput(OutputCode());
    return 0;
}

int DisplayDeviceContext::VideoPageRule() const {
    if (!DefaultDirectDrawExists()) return 0;
    if (!DeviceHasDirectDrawHardware(m_deviceName)) return 0;
    // Once both DirectDraw checks pass, any non-zero path mode is enough.
    if (QueryPathMode() != 0) return 1;
    DWORD flags = 0;
    // A failed query leaves flags at 0, so the second output-code set decides.
    QueryPathFlags(flags);
    if (flags & kSecondPathFlag) return IsAnyOf(OutputCode(), {0x1001, 0x1002, 0x1004});
    return !IsAnyOf(OutputCode(), {0x1000, 0x1001, 0x1002, 0x1004});
}

// The page is offered unless the mode is 0 or 2, the output code is in the set and the device type
// is none of the listed codes. In that remaining case, only type 1 with a subtype other than 0 or
// 1 offers it.
int DisplayDeviceContext::GammaPageRule() const {
    DWORD mode = QueryPathMode();
    if (mode != 0 && mode != 2) return 1;
    if (!IsAnyOf(OutputCode(), {0x1001, 0x1002, 0x1004})) return 1;
    if (IsAnyOf(DeviceTypeCode(), {4, 8, 0x40000, 0x80000, 0x4000000})) return 1;
    return DeviceTypeCode() == 1 && InfoSubtype() != 0 && InfoSubtype() != 1;
}

int DisplayDeviceContext::HardwareAccelRule() const {
    if (m_deviceName.empty() || !DefaultDirectDrawExists()) return 0;
    return DeviceHasDirectDrawHardware(m_deviceName);
}

int DisplayDeviceContext::Page3dRule() const {
    DWORD mode = QueryPathMode();
    DWORD value = 0;
    // A missing 3DPage value gives 0 for every family.
    if (!Read3dPageValue(value)) return 0;
    ChipFamily family = ChipFamilyOf(m_pciId);
    // First-generation chips need all of the following: InfoFlagB equal to 1 or an old driver,
    // output code 1 or 0x2001, the primary device, the enabled bit, a path mode other than 1, and
    // a non-zero InfoFlagA. Families outside both generations get 0.
    if (IsFirstGeneration(family)) {
        return (InfoFlagB() == 1 || m_driverVersion < kOldFirstGenerationDriver) &&
               IsAnyOf(OutputCode(), {1, 0x2001}) && IsPrimaryDevice(m_deviceName.c_str()) &&
               (value & k3dPageEnabled) && mode != 1 && InfoFlagA() != 0;
    }
    if (family == ChipFamily::SecondGeneration)
        return IsAnyOf(OutputCode(), {0x2001, 0x1001}) && (value & k3dPageEnabled) && mode != 1;
    return 0;
}

int DisplayDeviceContext::HudRule(const std::string& directory, const char* chipTag) const {
    if (!DeviceHasDirectDrawHardware(m_deviceName)) return 0;
    if (!IsPrimaryDevice(m_deviceName.c_str())) return 0;
    // With a chip tag, the tagged 3D module must exist in the given directory and Page3dRule
    // decides. Without a tag, the presence of vyxut3d.dll alone answers.
    if (*chipTag) {
        std::string module = std::string("vyx3d") + chipTag + ".dll";
        return FileExistsInDirectory(module, directory) ? Page3dRule() : 0;
    }
    return FileExistsInDirectory("vyxut3d.dll", directory.c_str());
}

// Gives 1 when any of three checks holds: the HUD rule, which needs hud.exe in the HUD subfolder
// and the MODULE_HUD bit; the 3D page rule, where the family's 3D module exists; or non-zero zoom
// support, with both zoom modules present and the MODULE_ZOOM bit set.
int DisplayDeviceContext::HotKeyRule(DWORD pageEnable, const std::string& utilityDirectory) const {
    int result = 0;
    ChipFamily family = ChipFamilyOf(m_pciId);
    std::string systemDirectory = SystemDirectory();
    if (FileExistsInDirectory("hud.exe", (utilityDirectory + "\\HUD").c_str()) &&
        (pageEnable & MODULE_HUD)) {
        if (family == ChipFamily::Q1) result = HudRule(systemDirectory, "q1");
        else if (HasSecondGenerationHud(m_pciId)) result = HudRule(utilityDirectory, "");
    }
    const char* tag = ChipTagOf(family);
    std::string module3d;
    std::string directory3d = systemDirectory;
    if (IsFirstGeneration(family)) {
        module3d = std::string("vyx3d") + tag + ".dll";
    } else if (family == ChipFamily::SecondGeneration) {
        module3d = "vyxut3d.dll";
        directory3d = utilityDirectory;
    }
    if (!module3d.empty() && FileExistsInDirectory(module3d, directory3d))
        result = Page3dRule() || result;
    if (ZoomModulesPresent(utilityDirectory, systemDirectory) && (pageEnable & MODULE_ZOOM))
        result = QueryZoomSupport() != 0 || result;
    return result;
}
