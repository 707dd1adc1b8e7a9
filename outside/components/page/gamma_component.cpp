/*
 * Describes the gamma component, whose values all live in its registry state: a desktop gamma
 * group of three channels in hundredths from 0.30 to 3.00, starting at 1.00, brightness and
 * contrast as percentages, an overlay switch, and two hotkeys starting at none.
 */
#include "page_components.h"

namespace vyx::components {
namespace {

constexpr Choice kOnOff[] = {{"0", "Off"}, {"1", "On"}};

// Layout two drops the contrast (321) and adds the overlay's gamma (322).
constexpr ItemDef kItems[] = {
    {310, 0, "Desktop gamma", nullptr, ValueKind::kGroup},
    {311, 310, "Red", "Red", ValueKind::kHundredths, "100", {}, 30, 300},
    {312, 310, "Green", "Green", ValueKind::kHundredths, "100", {}, 30, 300},
    {313, 310, "Blue", "Blue", ValueKind::kHundredths, "100", {}, 30, 300},
    {320, 0, "Brightness", "Brightness", ValueKind::kNumber, "50", {}, 0, 100, "%d %%"},
    {321, 0, "Contrast", "Contrast", ValueKind::kNumber, "50", {}, 0, 100, "%d %%", kLayoutOne},
    {322, 0, "Apply to video overlay", "OverlayGamma", ValueKind::kChoice, "0", kOnOff, 0, 0, "",
     kLayoutTwo},
    {330, 0, "Define hotkeys", nullptr, ValueKind::kGroup},
    {331, 330, "Brighter", "BrighterHotkey", ValueKind::kHotkey, "0"},
    {332, 330, "Darker", "DarkerHotkey", ValueKind::kHotkey, "0"},
};

}  // namespace

// With no LiveItems pointer, every item's value comes from the registry.
const ComponentDef kGammaDef = {2, "Gamma", "Gamma", 300, kItems};

}  // namespace vyx::components
