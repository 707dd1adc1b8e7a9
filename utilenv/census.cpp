// The module census: which utility module file is looked for where, and the
// page-enable bit, OS family and rule that decide whether it is offered.
#include "adapters.h"
#include "chipfamily.h"
#include "devicecontext.h"
#include "fileprobe.h"
#include "handles.h"

namespace {

enum class Where { System, Utility, Hud };

struct ModuleFile {
    const char* pattern;  // "%s" stands for the chip tag
    Where where;
};

// One module type's files: tagged is used when the chip has a family tag, untagged otherwise. A
// second entry of kNone means one file is enough, and win9xOnly refuses the module on the NT
// family.
struct CensusRow {
    unsigned type;
    bool win9xOnly;
    ModuleFile tagged[2];
    ModuleFile untagged[2];
};

// A null pattern marks an empty slot that FilesPresent skips.
constexpr ModuleFile kNone = {nullptr, Where::System};

const CensusRow kCensusTable[] = {
    {MODULE_DISPLAY_PAGE, false, {{"vyxsh%s.dll", Where::System}, kNone},
     {{"vyxudisp.dll", Where::Utility}, kNone}},
    {MODULE_TV_PAGE, false, {{"vyxpg%s.dll", Where::System}, kNone},
     {{"vyxtv.dll", Where::Utility}, kNone}},
    {MODULE_VIDEO_PAGE, false, {{"vyxpg%s.dll", Where::System}, kNone},
     {{"vyxvideo.dll", Where::Utility}, kNone}},
    {MODULE_GAMMA_PAGE, false, {{"vyxpg%s.dll", Where::System}, kNone},
     {{"vyxgamma.dll", Where::Utility}, kNone}},
    {MODULE_PANEL_PAGE, false, {{"panelout.dll", Where::Utility}, kNone},
     {{"panelout.dll", Where::Utility}, kNone}},
    {MODULE_3D_PAGE, false, {{"vyx3d%s.dll", Where::System}, kNone},
     {{"vyxut3d.dll", Where::Utility}, kNone}},
    {MODULE_INFO_PAGE, false, {{"vyxif%s.dll", Where::System}, {"info%s.dll", Where::System}},
     {{"vyxuinfo.dll", Where::Utility}, {"vyxufile.dll", Where::Utility}}},
    {MODULE_SETTING_MANAGER, true, {{"vyxsmgr.dll", Where::System}, kNone},
     {{"tagwell.dll", Where::Utility}, kNone}},
    {MODULE_HUD, true, {{"hud.exe", Where::Hud}, kNone}, {{"hud.exe", Where::Hud}, kNone}},
    {MODULE_HOTKEYS, true, {{"keytable.dll", Where::Utility}, kNone},
     {{"keytable.dll", Where::Utility}, kNone}},
};

// The NT build of the panel page is chip-specific, unlike the 9x one.
constexpr ModuleFile kPanelPageNt = {"panelout%s.dll", Where::System};

const CensusRow* FindRow(unsigned type) {
    for (const CensusRow& row : kCensusTable)
        if (row.type == type) return &row;
    return nullptr;
}

// Only the first "%s" is replaced, and a pattern without one comes back unchanged. For example,
// "vyxpg%s.dll" with tag "q2" gives "vyxpgq2.dll", and with "" gives "vyxpg.dll".
std::string FileName(const char* pattern, const char* tag) {
    std::string name = pattern;
    size_t at = name.find("%s");
    if (at != std::string::npos) name.replace(at, 2, tag);
    return name;
}

struct CensusDirs {
    std::string system;
    std::string utility;
    std::string Of(Where where) const {
        if (where == Where::System) return system;
        // HUD files live in a HUD subdirectory of the utility directory.
        return where == Where::Utility ? utility : utility + "\\HUD";
    }
};

// Every named file must exist in its directory; the first missing one gives false.
bool FilesPresent(const ModuleFile (&files)[2], const char* tag, const CensusDirs& dirs) {
    for (const ModuleFile& file : files) {
        if (file.pattern &&
            !FileExistsInDirectory(FileName(file.pattern, tag), dirs.Of(file.where)))
            return false;
    }
    return true;
}

// Bits per pixel of the device. When no DC can be made the result is 0, which the census rejects
// like a display with too few colours.
int ColourDepth(const std::string& deviceName) {
    UniqueDC dc(CreateDCA(deviceName.c_str(), nullptr, nullptr, nullptr));
    return dc ? GetDeviceCaps(dc.get(), BITSPIXEL) : 0;
}

}  // namespace

int DisplayDeviceContext::ReadUtilityValues(DWORD& pageEnable,
                                            std::string& utilityDirectory) const {
    std::string directory;
    if (m_osFamilyFlags & OS_WIN9X) {
        // On 9x both values come from the UTILITY sub-key under the driver key. On NT the null
        // sub-key sends the reads through the driver value channel. A missing value gives 0 with
        // utilityDirectory untouched.
        std::string subKey = DriverKey() + "\\UTILITY";
        if (!ReadValueDword("PAGE_ENABLE", pageEnable, subKey.c_str())) return 0;
        if (!ReadValueString("UtilityDir", directory, subKey.c_str())) return 0;
    } else {
        if (!ReadValueDword("Vyx.Utility.PAGE_ENABLE", pageEnable)) return 0;
        if (!ReadValueString("Vyx.Utility.Dir", directory)) return 0;
    }
    utilityDirectory = directory + "\\utility";
    return 1;
}

int DisplayDeviceContext::ModuleCensus(unsigned moduleType) const {
    const CensusRow* row = FindRow(moduleType);
    // Zoom has no table row and is the only type allowed past here without one; every other
    // unknown type gives 0.
    if (!row && moduleType != MODULE_ZOOM) return 0;
    // Each of these checks, in order, gives 0 on failure: not a clean boot, a device name set,
    // more than 4 bits per pixel, and the table's vendor identifier in the low word.
    if (GetSystemMetrics(SM_CLEANBOOT) != 0) return 0;
    if (m_deviceName.empty()) return 0;
    int depth = ColourDepth(m_deviceName);
    if (depth <= 4) return 0;
    if (LOWORD(m_pciId) != ChipTable().vendorId) return 0;
    // First-generation chips get "q1" to "q3". Every other adapter gets "", which selects the
    // untagged files below.
    const char* tag = ChipTagOf(ChipFamilyOf(m_pciId));
    DWORD pageEnable = 0;
    CensusDirs dirs;
    if (!ReadUtilityValues(pageEnable, dirs.utility)) return 0;
    dirs.system = SystemDirectory();
    bool win9x = (m_osFamilyFlags & OS_WIN9X) != 0;

    if (moduleType == MODULE_ZOOM) {
        if (!ZoomModulesPresent(dirs.utility, dirs.system)) return 0;
        // Zoom needs its files, the 9x family and its page-enable bit. The driver's zoom reply
        // word is then returned as it stands.
        if (!win9x || !(pageEnable & MODULE_ZOOM)) return 0;
        return int(QueryZoomSupport());
    }
    bool hasTag = *tag != '\0';
    // row is non-null here, because only zoom could get past without a row.
    const ModuleFile(&chosen)[2] = hasTag ? row->tagged : row->untagged;
    // Copying the pair lets the NT panel substitution change this call's files without touching
    // the shared table.
    ModuleFile files[2] = {chosen[0], chosen[1]};
    // On NT a tagged adapter needs the chip-specific panel file in the system directory;
    // "panelout%s.dll" with "q1" becomes "paneloutq1.dll".
    if (hasTag && !win9x && moduleType == MODULE_PANEL_PAGE) files[0] = kPanelPageNt;
    if (!FilesPresent(files, tag, dirs)) return 0;
    if (row->win9xOnly && !win9x) return 0;
    // Each module type doubles as its PAGE_ENABLE bit, so the 3D page needs bit 0x020 set.
    if (!(pageEnable & moduleType)) return 0;

    switch (moduleType) {
    case MODULE_DISPLAY_PAGE:
        // On 9x the display page needs the device attached to the desktop. On NT it needs a
        // nonzero device type code from the adapter information block.
        return win9x ? IsAttachedToDesktop(m_deviceName.c_str()) : DeviceTypeCode() != 0;
    case MODULE_TV_PAGE:
    case MODULE_PANEL_PAGE: return TvPageRule();
    case MODULE_VIDEO_PAGE: return VideoPageRule();
    case MODULE_GAMMA_PAGE: return GammaPageRule();
    // The 3D page also needs more than 8 bits per pixel, so a 256-colour mode refuses it.
    case MODULE_3D_PAGE: return depth > 8 && HardwareAccelRule();
    // The bit was already tested above, so this returns 0x40 rather than 1.
    case MODULE_INFO_PAGE: return int(pageEnable & MODULE_INFO_PAGE);
    case MODULE_SETTING_MANAGER: return IsPrimaryDevice(m_deviceName.c_str());
    case MODULE_HUD:
        // Tagged adapters search the system directory with their tag; untagged ones search the
        // utility directory with an empty tag.
        return hasTag ? HudRule(dirs.system, tag) : HudRule(dirs.utility, "");
    case MODULE_HOTKEYS: return HotKeyRule(pageEnable, dirs.utility);
    default: return 0;
    }
}
