/*
 * Builds and reads the SettingNode trees the exports exchange, where each node links to its first
 * child and its next sibling. BuildChain and CopyDescribed grow a chain through a pointer to the
 * link the next node goes into, so siblings keep the order of the item table or of the stored
 * tree. BuildTree lays out a fresh tree from the item table and a value map, DescribeTree mirrors
 * a stored tree and adds names and value texts, StoredValues flattens a stored tree back into
 * values, and FreeTree releases any of them.
 */
#include "component_tree.h"

#include "item_values.h"

namespace vyx::components {
namespace {

SettingNode* NewNode(int32_t id, const char* name, const std::string& value,
                     const std::string& valueText) {
    // Nodes come from new, which is why FreeTree releases them with delete.
    auto* node = new SettingNode;
    node->identifier = id;
    SettingNode::SetText(node->itemName, name);
    SettingNode::SetText(node->value, value.c_str());
    SettingNode::SetText(node->valueText, valueText.c_str());
    return node;
}

// The items of one group (0: the top level) as a sibling chain.
SettingNode* BuildChain(const ComponentDef& def, unsigned layout, const Values& values,
                        int32_t group) {
    SettingNode* first = nullptr;
    SettingNode** link = &first;
    for (const ItemDef& item : def.items) {
        // Children are found by scanning the whole table for their group, so an item only appears
        // when its group passed this layout test; in layout two, gamma's Contrast (321) is
        // skipped.
        if (item.group != group || !(item.layouts & layout)) continue;
        SettingNode* node;
        if (item.kind == ValueKind::kGroup) {
            node = NewNode(item.id, item.name, "", "");
            node->firstChild = BuildChain(def, layout, values, item.id);
        } else {
            auto found = values.find(item.id);
            std::string value = found == values.end() ? std::string() : found->second;
            node = NewNode(item.id, item.name, value, ValueText(item, value));
        }
        *link = node;
        link = &node->nextSibling;
    }
    return first;
}

SettingNode* CopyDescribed(const ComponentDef& def, const SettingNode* from) {
    SettingNode* first = nullptr;
    SettingNode** link = &first;
    for (; from; from = from->nextSibling) {
        const ItemDef* item = FindItem(def, from->identifier);
        std::string value = SettingNode::Text(from->value);
        // An item the component does not know gets its raw value as text and an empty name.
        std::string text = item ? ValueText(*item, value) : value;
        SettingNode* node = NewNode(from->identifier, item ? item->name : "", value,
                                    from->firstChild ? "" : text);
        SettingNode::SetText(node->keyPath, from->keyPath);
        node->firstChild = CopyDescribed(def, from->firstChild);
        *link = node;
        link = &node->nextSibling;
    }
    return first;
}

void CollectValues(const ComponentDef& def, const SettingNode* node, Values& values) {
    for (; node; node = node->nextSibling) {
        const ItemDef* item = FindItem(def, node->identifier);
        // emplace keeps the first value for an identifier, so a later duplicate in the tree is
        // ignored.
        if (item && item->kind != ValueKind::kGroup && !node->firstChild)
            values.emplace(node->identifier, SettingNode::Text(node->value));
        // Children are visited in any case, so a known leaf under an unknown group still counts.
        CollectValues(def, node->firstChild, values);
    }
}

}  // namespace

SettingNode* BuildTree(const ComponentDef& def, unsigned layout, const Values& values,
                       const std::string& rootValue) {
    SettingNode* root = NewNode(def.rootId, def.title, rootValue, "");
    root->firstChild = BuildChain(def, layout, values, 0);
    return root;
}

SettingNode* DescribeTree(const ComponentDef& def, const SettingNode* storedRoot) {
    // The root's name always comes from the component's title; its identifier, value and key path
    // come from the stored root.
    SettingNode* root = NewNode(storedRoot->identifier, def.title,
                                SettingNode::Text(storedRoot->value), "");
    SettingNode::SetText(root->keyPath, storedRoot->keyPath);
    root->firstChild = CopyDescribed(def, storedRoot->firstChild);
    return root;
}

Values StoredValues(const ComponentDef& def, const SettingNode* root) {
    Values values;
    // A null root gives an empty map.
    if (root) CollectValues(def, root->firstChild, values);
    return values;
}

void FreeTree(SettingNode* node) {
    while (node) {
        // The next sibling is taken before the node is deleted; children are freed recursively,
        // siblings in this loop.
        SettingNode* next = node->nextSibling;
        FreeTree(node->firstChild);
        delete node;
        node = next;
    }
}

}  // namespace vyx::components
