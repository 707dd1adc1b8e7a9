// Rewrites one setting file in the item layout of the changed components.
#include <cstdio>
#include <string>

#include "merge.h"
#include "profile.h"
#include "settingtree.h"

namespace {

constexpr DWORD kValueSize = 64;

// Takes the stored value of every node that has a key path in the file. A
// value that cannot be read ends the walk of that node: its first child's
// tree and its later siblings keep the values they hold.
void FillValues(SettingNode* node, const char* section, const char* file) {
    for (; node; node = node->nextSibling) {
        if (lstrcmpiA(SettingNode::Text(node->keyPath), "NULL") != 0) {
            std::string key = std::string(SettingNode::Text(node->keyPath)) + "V";
            char value[kValueSize];
            if (!ProfileReadString(section, key.c_str(), "Error", value, sizeof value, file))
                return;
            SettingNode::SetText(node->value, value);
        }
        FillValues(node->firstChild, section, file);
    }
}

int MigrateSection(SettingNode* root, const char* section, const char* file) {
    FillValues(root, section, file);
    if (!ProfileWriteString(section, "000V", SettingNode::Text(root->value), file) ||
        !ProfileWriteInt(section, "000ID", root->identifier, file))
        return 0;
    if (root->firstChild) WriteSettingTree(root->firstChild, 1, 1, "0", section, file);
    return 1;
}

}  // namespace

int MigrateSettingFile(const ComponentUpgrades& components, const char* file) {
    for (int i = 0; i < kComponentCount; ++i) {
        const ComponentUpgrade& component = components[i];
        if (!component.changed || !component.currentTree) continue;
        if (!MigrateSection(component.currentTree, Component(i).name, file)) return 0;
    }
    return 1;
}
