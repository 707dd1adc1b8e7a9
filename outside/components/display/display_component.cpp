/*
 * Describes the display component. Of its five items, DisplayModeItems reads and writes
 * resolution, colour depth and refresh rate in the adapter's current display mode instead of the
 * registry; font size shows only in layout one and desktop panning only in layout two. Read fills
 * values from the current mode, while Accepts and Apply build the same DEVMODEA from the three
 * values and differ only in the flag: CDS_TEST only asks, and CDS_UPDATEREGISTRY changes the mode
 * and records it.
 */
#include "display_component.h"

#include <cstdio>
#include <string>

#include "common/user32_export.h"
#include "win32.h"

namespace vyx::components {
namespace {

constexpr Choice kDepths[] = {{"4", "16 Colors"},
                              {"8", "256 Colors"},
                              {"16", "High Color (16 bit)"},
                              {"24", "True Color (24 bit)"},
                              {"32", "True Color (32 bit)"}};
constexpr Choice kFontSizes[] = {{"96", "Small Fonts"}, {"120", "Large Fonts"}};
constexpr Choice kOnOff[] = {{"0", "Off"}, {"1", "On"}};

// Positional fields follow ItemDef's order: id, group, name, registry key, kind, initial, choices,
// low, high, unit, layouts; the refresh rate takes 0 to 200.
constexpr ItemDef kItems[] = {
    {kResolution, 0, "Resolution", "Resolution", ValueKind::kResolution},
    {kColourDepth, 0, "Colors", "BitsPerPixel", ValueKind::kChoice, "", kDepths},
    {kRefreshRate, 0, "Refresh rate", "RefreshRate", ValueKind::kNumber, "", {}, 0, 200, "%d Hz"},
    {kFontSize, 0, "Font size", "FontSize", ValueKind::kChoice, "96", kFontSizes, 0, 0, "",
     kLayoutOne},
    {kDesktopPanning, 0, "Desktop panning", "Panning", ValueKind::kChoice, "0", kOnOff, 0, 0, "",
     kLayoutTwo},
};

using ChangeEx = LONG(WINAPI*)(LPCSTR, LPDEVMODEA, HWND, DWORD, LPVOID);

// Resolution, colours and refresh rate are the adapter's display mode.
class DisplayModeItems final : public LiveItems {
public:
    bool Owns(int32_t id) const override {
        return id == kResolution || id == kColourDepth || id == kRefreshRate;
    }

    void Read(const std::string& device, Values& values) const override {
        DEVMODEA mode{};
        mode.dmSize = sizeof mode;
        // When the current mode cannot be read, the values are left as they were.
        if (!EnumDisplaySettingsA(device.c_str(), ENUM_CURRENT_SETTINGS, &mode)) return;
        values[kResolution] =
            std::to_string(mode.dmPelsWidth) + "x" + std::to_string(mode.dmPelsHeight);
        // The depth is kept as a plain bit count matching kDepths, so 16 shows "High Color (16
        // bit)"; a depth missing from the list is shown raw.
        values[kColourDepth] = std::to_string(mode.dmBitsPerPel);
        values[kRefreshRate] = std::to_string(mode.dmDisplayFrequency);
    }

    bool Accepts(const std::string& device, const Values& values) const override {
        return Change(device, values, CDS_TEST);
    }

    bool Apply(const std::string& device, const Values& values) const override {
        return Change(device, values, CDS_UPDATEREGISTRY);
    }

private:
    static bool Change(const std::string& device, const Values& values, DWORD flags) {
        DEVMODEA mode{};
        mode.dmSize = sizeof mode;
        mode.dmFields = DM_PELSWIDTH | DM_PELSHEIGHT | DM_BITSPERPEL | DM_DISPLAYFREQUENCY;
        unsigned width = 0, height = 0, bits = 0, rate = 0;
        // All three values must parse, and a missing one reads as empty and fails, so nothing is
        // tested or applied.
        if (std::sscanf(Value(values, kResolution).c_str(), "%ux%u", &width, &height) != 2 ||
            std::sscanf(Value(values, kColourDepth).c_str(), "%u", &bits) != 1 ||
            std::sscanf(Value(values, kRefreshRate).c_str(), "%u", &rate) != 1)
            return false;
        mode.dmPelsWidth = width;
        mode.dmPelsHeight = height;
        mode.dmBitsPerPel = bits;
        mode.dmDisplayFrequency = rate;
        // 95 changes only its one display, and has no call that names it.
        auto changeEx = User32Export<ChangeEx>("ChangeDisplaySettingsExA");
        // Without ChangeDisplaySettingsExA the device name is not passed, and the one display
        // changes.
        LONG result = changeEx ? changeEx(device.c_str(), &mode, nullptr, flags, nullptr)
                               : ChangeDisplaySettingsA(&mode, flags);
        // Any other result, such as DISP_CHANGE_RESTART, counts as failure.
        return result == DISP_CHANGE_SUCCESSFUL;
    }

    static std::string Value(const Values& values, int32_t id) {
        auto found = values.find(id);
        return found == values.end() ? std::string() : found->second;
    }
};

const DisplayModeItems kModeItems;

}  // namespace

// Slot 0, registry key "Display", root identifier 100.
const ComponentDef kDisplayDef = {0, "Display", "Display Mode", kDisplayRoot, kItems, &kModeItems};

}  // namespace vyx::components
