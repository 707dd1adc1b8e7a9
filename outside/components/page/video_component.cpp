/*
 * Describes the Video component as a table of items below root identifier 400. It holds a group of
 * four numeric overlay-color settings, each with a range and a printf-style value text, a mirror
 * or full-screen choice that depends on the layout, and a hotkey item.
 */
#include "page_components.h"

namespace vyx::components {
namespace {

constexpr Choice kOnOff[] = {{"0", "Off"}, {"1", "On"}};
// The first string of each choice is the stored value and the second is its display text, so a
// stored "2" is shown as "Secondary display".
constexpr Choice kFullScreen[] = {{"0", "Off"}, {"1", "Primary display"}, {"2", "Secondary display"}};

// Layout two drops the mirror (420) and adds full-screen video (421).
constexpr ItemDef kItems[] = {
    {410, 0, "Overlay color", nullptr, ValueKind::kGroup},
    {411, 410, "Brightness", "Brightness", ValueKind::kNumber, "50", {}, 0, 100, "%d %%"},
    {412, 410, "Contrast", "Contrast", ValueKind::kNumber, "50", {}, 0, 100, "%d %%"},
    {413, 410, "Saturation", "Saturation", ValueKind::kNumber, "50", {}, 0, 100, "%d %%"},
    {414, 410, "Hue", "Hue", ValueKind::kNumber, "0", {}, -180, 180, "%d degrees"},
    {420, 0, "Video mirror", "Mirror", ValueKind::kChoice, "0", kOnOff, 0, 0, "", kLayoutOne},
    {421, 0, "Full-screen video", "FullScreen", ValueKind::kChoice, "0", kFullScreen, 0, 0, "",
     kLayoutTwo},
    {430, 0, "Define hotkey for video mirror", "MirrorHotkey", ValueKind::kHotkey, "0"},
};

}  // namespace

// Root identifier 400 is the one the test fixture's Video row expects from GetCurSetting and
// GetDescription.
const ComponentDef kVideoDef = {3, "Video", "Video", 400, kItems};

}  // namespace vyx::components
