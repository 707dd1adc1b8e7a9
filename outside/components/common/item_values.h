// Reading an item's value: whether a text is a value the item can take, and
// the text the page shows for it.
#pragma once

#include <string>

#include "component_def.h"

namespace vyx::components {

const ItemDef* FindItem(const ComponentDef& def, int32_t id);

bool IsValidValue(const ItemDef& item, const std::string& value);

// The value as a person reads it; a value the item cannot take is shown as
// it is stored.
std::string ValueText(const ItemDef& item, const std::string& value);

}  // namespace vyx::components
