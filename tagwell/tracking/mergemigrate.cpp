// Rewrites one setting file in the item layout of the changed components.
#include <cstring>
#include <string>
#include <vector>

#include "merge.h"
#include "profile.h"
#include "settingtree.h"

namespace {

constexpr DWORD kValueSize = 64;
// No profile value holds a line break, so it marks a key the file lacks.
constexpr const char* kMissing = "\n";

// Gives every node the file's value of its item, or the module's current
// value when the file lacks the item (a new item, or a file of an older
// layout): a value read from another file never carries over. Items are read
// without the damaged-files warning, since a missing one is normal here.
void FillValues(SettingNode* node, const char* section, const char* file,
                const std::vector<std::string>& currentValues, size_t& index) {
    for (; node; node = node->nextSibling) {
        const std::string& current = currentValues[index++];
        const char* value = current.c_str();
        char stored[kValueSize];
        if (lstrcmpiA(SettingNode::Text(node->keyPath), "NULL") != 0) {
            std::string key = std::string(SettingNode::Text(node->keyPath)) + "V";
            GetPrivateProfileStringA(section, key.c_str(), kMissing, stored, sizeof stored, file);
            if (std::strcmp(stored, kMissing) != 0 && lstrcmpiA(stored, "Error") != 0)
                value = stored;
        }
        SettingNode::SetText(node->value, value);
        FillValues(node->firstChild, section, file, currentValues, index);
    }
}

int MigrateSection(const ComponentUpgrade& component, const char* section, const char* file) {
    SettingNode* root = component.currentTree;
    size_t index = 0;
    FillValues(root, section, file, component.currentValues, index);
    return WriteComponentSection(root, section, file);
}

}  // namespace

int MigrateSettingFile(const ComponentUpgrades& components, const char* file) {
    for (int i = 0; i < kComponentCount; ++i) {
        const ComponentUpgrade& component = components[i];
        if (!component.changed || !component.currentTree) continue;
        if (!MigrateSection(component, Component(i).name, file)) return 0;
    }
    return 1;
}
