#include "component.h"

#include <cstdio>

#include "component_store.h"
#include "component_tree.h"
#include "item_values.h"

namespace vyx::components {
namespace {

bool IsLeafOf(const ItemSpec& item, unsigned layout) {
    return item.kind != ValueKind::kGroup && (item.layouts & layout);
}

bool IsLive(const ComponentSpec& spec, const ItemSpec& item) {
    return spec.live && spec.live->Owns(item.id);
}

std::string VersionText(uint32_t version) {
    char text[16];
    std::snprintf(text, sizeof text, "%u.%u", version >> 16, version & 0xffff);
    return text;
}

// What the adapter shows now for every leaf item of the layout.
Values CurrentValues(const ComponentSpec& spec, unsigned layout, const std::string& device) {
    Values values;
    for (const ItemSpec& item : spec.items) {
        if (!IsLeafOf(item, layout) || IsLive(spec, item)) continue;
        std::string value;
        bool stored = ReadItemValue(spec, device, item.key, value) && IsValidValue(item, value);
        values[item.id] = stored ? value : item.initial;
    }
    if (spec.live) spec.live->Read(device, values);
    return values;
}

// The current values with the stored ones laid over them. `valid` turns false
// when a stored value of a known item cannot be taken; that value is skipped.
Values WantedValues(const ComponentSpec& spec, unsigned layout, const Values& current,
                    const SettingNode* root, bool& valid) {
    Values wanted = current;
    valid = true;
    for (const auto& [id, value] : StoredValues(spec, root)) {
        const ItemSpec* item = FindItem(spec, id);
        if (!IsLeafOf(*item, layout)) continue;
        if (IsValidValue(*item, value))
            wanted[id] = value;
        else
            valid = false;
    }
    return wanted;
}

int HangCurrent(const ComponentSpec& spec, const std::string& device, SettingNode* holder) {
    if (!holder) return 0;
    uint32_t version = ReadConfig(spec).version;
    unsigned layout = LayoutOf(version);
    holder->firstChild =
        BuildTree(spec, layout, CurrentValues(spec, layout, device), VersionText(version));
    return 1;
}

}  // namespace

int GetVersion(const ComponentSpec& spec, uint32_t* version) {
    if (!version) return 0;
    *version = ReadConfig(spec).version;
    return 1;
}

int GetCurTree(const ComponentSpec& spec, SettingNode* holder) {
    return HangCurrent(spec, FullDeviceName(nullptr), holder);
}

int GetCurSetting(const ComponentSpec& spec, const char* device, SettingNode* holder) {
    return HangCurrent(spec, FullDeviceName(device), holder);
}

int GetDescription(const ComponentSpec& spec, const char*, SettingNode* storedRoot,
                   SettingNode* holder) {
    if (!holder || !storedRoot || !storedRoot->firstChild) return 0;
    holder->firstChild = DescribeTree(spec, storedRoot);
    return 1;
}

int CanRestoreSetting(const ComponentSpec& spec, const char* device, SettingNode* holder,
                      int* nothingToRestore, int* canApply) {
    if (!nothingToRestore || !canApply) return 0;
    const SettingNode* root = holder ? holder->firstChild : nullptr;
    if (!root || !root->firstChild) {
        *nothingToRestore = 1;
        *canApply = 0;
        return 1;
    }
    ComponentConfig config = ReadConfig(spec);
    unsigned layout = LayoutOf(config.version);
    std::string name = FullDeviceName(device);
    Values current = CurrentValues(spec, layout, name);
    bool valid;
    Values wanted = WantedValues(spec, layout, current, root, valid);
    *nothingToRestore = wanted == current ? 1 : 0;
    *canApply = valid && !config.refuseRestore && (!spec.live || spec.live->Accepts(name, wanted));
    return 1;
}

int DoRestoreSetting(const ComponentSpec& spec, const char* device, SettingNode* holder) {
    const SettingNode* root = holder ? holder->firstChild : nullptr;
    ComponentConfig config = ReadConfig(spec);
    if (!root || config.refuseRestore) return 0;
    unsigned layout = LayoutOf(config.version);
    std::string name = FullDeviceName(device);
    Values current = CurrentValues(spec, layout, name);
    bool valid;
    Values wanted = WantedValues(spec, layout, current, root, valid);
    bool liveChanged = false;
    int result = 1;
    for (const ItemSpec& item : spec.items) {
        auto it = wanted.find(item.id);
        if (it == wanted.end() || it->second == current[item.id]) continue;
        if (IsLive(spec, item))
            liveChanged = true;
        else if (!WriteItemValue(spec, name, item.key, it->second))
            result = 0;
    }
    if (liveChanged && !spec.live->Apply(name, wanted)) result = 0;
    return result;
}

}  // namespace vyx::components
