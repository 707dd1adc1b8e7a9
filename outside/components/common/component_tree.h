// Setting trees as the components make and read them: a root carrying the
// component's version and identifier, groups, and leaf items with values.
#pragma once

#include <string>

#include "component_def.h"
#include "settingnode.h"

namespace vyx::components {

// A tree of the items of `layout`, with `values` (missing ones empty), names
// and value texts. The caller owns it.
SettingNode* BuildTree(const ComponentDef& def, unsigned layout, const Values& values,
                       const std::string& rootValue);

// A copy of a stored tree with the same shape, identifiers, values and key
// paths, the names and value texts filled in from the items this component
// knows (an item it does not know keeps an empty name).
SettingNode* DescribeTree(const ComponentDef& def, const SettingNode* storedRoot);

// The values of the leaf items below a root that the component knows, by
// identifier; the first occurrence of an identifier counts.
Values StoredValues(const ComponentDef& def, const SettingNode* root);

// Frees a tree this module made, link by link.
void FreeTree(SettingNode* node);

}  // namespace vyx::components
