/*
 * Implements a component's setting entry points over its ComponentDef: they report the config
 * version, hang a tree of current values under a holder node, describe a stored tree, and check or
 * perform a restore. Current values are taken for each leaf item of the version's layout from the
 * stored item value, falling back to the item's initial value; items owned by def.live come from
 * its Read instead. A restore lays the stored tree's values over the current ones and writes each
 * changed non-live item. It hands the whole wanted set to def.live->Apply once when any live item
 * changed. CanRestoreSetting and DoRestoreSetting build the wanted set the same way, so a check
 * and a later restore agree on what differs.
 */
#include "component.h"

#include <cstdio>

#include "component_store.h"
#include "component_tree.h"
#include "item_values.h"

namespace vyx::components {
namespace {

// Group items are never leaves, and an item belongs to a layout when its layouts bitmask shares a
// bit with it.
bool IsLeafOf(const ItemDef& item, unsigned layout) {
    return item.kind != ValueKind::kGroup && (item.layouts & layout);
}

bool IsLive(const ComponentDef& def, const ItemDef& item) {
    return def.live && def.live->Owns(item.id);
}

std::string VersionText(uint32_t version) {
    char text[16];
    // The high 16 bits are the major number and the low 16 bits the minor, so 0x00020005 gives
    // "2.5". The longest result, "65535.65535", fits in 16 chars.
    std::snprintf(text, sizeof text, "%u.%u", version >> 16, version & 0xffff);
    return text;
}

// What the adapter shows now for every leaf item of the layout.
Values CurrentValues(const ComponentDef& def, unsigned layout, const std::string& device) {
    Values values;
    for (const ItemDef& item : def.items) {
        // Live items are left out here because def.live->Read fills them in after the loop.
        if (!IsLeafOf(item, layout) || IsLive(def, item)) continue;
        std::string value;
        // A stored value that is not valid for its item counts as absent, so the initial value is
        // used.
        bool stored = ReadItemValue(def, device, item.key, value) && IsValidValue(item, value);
        values[item.id] = stored ? value : item.initial;
    }
    if (def.live) def.live->Read(device, values);
    return values;
}

// The current values with the stored ones laid over them. `valid` turns false
// when a stored value of a known item cannot be taken; that value is skipped.
Values WantedValues(const ComponentDef& def, unsigned layout, const Values& current,
                    const SettingNode* root, bool& valid) {
    Values wanted = current;
    valid = true;
    for (const auto& [id, value] : StoredValues(def, root)) {
        const ItemDef* item = FindItem(def, id);
        // Stored items outside this layout are skipped without touching valid.
        if (!IsLeafOf(*item, layout)) continue;
        if (IsValidValue(*item, value))
            wanted[id] = value;
        else
            valid = false;
    }
    return wanted;
}

int HangCurrent(const ComponentDef& def, const std::string& device, SettingNode* holder) {
    if (!holder) return 0;
    uint32_t version = ReadConfig(def).version;
    unsigned layout = LayoutOf(version);
    // The new tree replaces whatever holder->firstChild pointed to, and the version's text goes
    // with it.
    holder->firstChild =
        BuildTree(def, layout, CurrentValues(def, layout, device), VersionText(version));
    return 1;
}

}  // namespace

int GetVersion(const ComponentDef& def, uint32_t* version) {
    // A null version pointer returns 0 without reading the config.
    if (!version) return 0;
    *version = ReadConfig(def).version;
    return 1;
}

int GetCurTree(const ComponentDef& def, SettingNode* holder) {
    return HangCurrent(def, FullDeviceName(nullptr), holder);
}

int GetCurSetting(const ComponentDef& def, const char* device, SettingNode* holder) {
    return HangCurrent(def, FullDeviceName(device), holder);
}

int GetDescription(const ComponentDef& def, const char*, SettingNode* storedRoot,
                   SettingNode* holder) {
    // Returns 0 when there is no holder or the stored tree has no child.
    if (!holder || !storedRoot || !storedRoot->firstChild) return 0;
    holder->firstChild = DescribeTree(def, storedRoot);
    return 1;
}

int CanRestoreSetting(const ComponentDef& def, const char* device, SettingNode* holder,
                      int* nothingToRestore, int* canApply) {
    if (!nothingToRestore || !canApply) return 0;
    const SettingNode* root = holder ? holder->firstChild : nullptr;
    // An empty stored tree is reported as nothing to restore and not applicable, and the check
    // still returns 1.
    if (!root || !root->firstChild) {
        *nothingToRestore = 1;
        *canApply = 0;
        return 1;
    }
    ComponentConfig config = ReadConfig(def);
    unsigned layout = LayoutOf(config.version);
    std::string name = FullDeviceName(device);
    Values current = CurrentValues(def, layout, name);
    bool valid;
    Values wanted = WantedValues(def, layout, current, root, valid);
    *nothingToRestore = wanted == current ? 1 : 0;
    *canApply = valid && !config.refuseRestore && (!def.live || def.live->Accepts(name, wanted));
    return 1;
}

int DoRestoreSetting(const ComponentDef& def, const char* device, SettingNode* holder) {
    const SettingNode* root = holder ? holder->firstChild : nullptr;
    ComponentConfig config = ReadConfig(def);
    // Unlike the check, an invalid stored value does not stop the restore: it is skipped and the
    // other values are written.
    if (!root || config.refuseRestore) return 0;
    unsigned layout = LayoutOf(config.version);
    std::string name = FullDeviceName(device);
    Values current = CurrentValues(def, layout, name);
    bool valid;
    Values wanted = WantedValues(def, layout, current, root, valid);
    bool liveChanged = false;
    int result = 1;
    for (const ItemDef& item : def.items) {
        auto it = wanted.find(item.id);
        // Items with no wanted value (groups and items outside the layout) and unchanged items are
        // left alone.
        if (it == wanted.end() || it->second == current[item.id]) continue;
        if (IsLive(def, item))
            liveChanged = true;
        else if (!WriteItemValue(def, name, item.key, it->second))
            result = 0;
    }
    // Live values are applied together and once, after the non-live writes; if applying fails the
    // result is 0, but the earlier writes stay.
    if (liveChanged && !def.live->Apply(name, wanted)) result = 0;
    return result;
}

}  // namespace vyx::components
