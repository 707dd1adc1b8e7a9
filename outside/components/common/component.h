// The six operations every component answers, worked out from its tables:
// the store calls them through the module's exports (component_exports.h).
#pragma once

#include <cstdint>

#include "component_def.h"
#include "settingnode.h"

namespace vyx::components {

// The version the machine gives the component (1.0 unless configured).
int GetVersion(const ComponentDef& def, uint32_t* version);

// Hang a root with the component's current values at the holder's first
// child, in the layout of its version; GetCurTree reads the primary display.
int GetCurTree(const ComponentDef& def, SettingNode* holder);
int GetCurSetting(const ComponentDef& def, const char* device, SettingNode* holder);

// Hangs a described copy of a stored root at the holder; 0 when there is
// nothing to describe.
int GetDescription(const ComponentDef& def, const char* device, SettingNode* storedRoot,
                   SettingNode* holder);

// nothingToRestore: the stored root has no items, or they hold what the
// adapter shows now. canApply: every stored value of an item the component
// knows can be taken, and the machine does not refuse restores.
int CanRestoreSetting(const ComponentDef& def, const char* device, SettingNode* holder,
                      int* nothingToRestore, int* canApply);

// Applies the stored root at the holder's first child: items the component
// does not know are ignored, items the root lacks and values the items cannot
// take leave them as they are. 0 when nothing could be applied.
int DoRestoreSetting(const ComponentDef& def, const char* device, SettingNode* holder);

}  // namespace vyx::components
