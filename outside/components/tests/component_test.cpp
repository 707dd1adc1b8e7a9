/*
 * Checks behaviour that every component shares through its six prefixed exports. It covers the
 * export set of each module, the shape of the current-settings tree and its match with GetCurTree,
 * restores that take known items and skip unknown ones, CanRestore's two outputs, and
 * GetDescription building a named copy of a stored tree. Each test starts from a fresh machine
 * with the modules installed.
 */
#include <cstring>
#include <string>

#include "component_fixture.h"

using namespace components_test;

namespace {

const char* const kExportNames[] = {"GetVersion",    "GetCurTree",        "GetDescription",
                                    "GetCurSetting", "CanRestoreSetting", "DoRestoreSetting"};

// Counts nodes whose item name contains the text, over the node, its siblings and all their
// children.
int CountNamed(const SettingNode* node, const char* part) {
    int count = 0;
    for (; node; node = node->nextSibling) {
        if (std::strstr(SettingNode::Text(node->itemName), part)) ++count;
        count += CountNamed(node->firstChild, part);
    }
    return count;
}

// Every leaf has a name, a value and a value text; groups have none of
// their own values.
void ExpectDescribedItems(const SettingNode* node) {
    // A node is a group when it has a child, so a group with no children is checked as a leaf.
    for (; node; node = node->nextSibling) {
        SCOPED_TRACE(node->identifier);
        EXPECT_STRNE(SettingNode::Text(node->itemName), "");
        if (node->firstChild) {
            EXPECT_STREQ(SettingNode::Text(node->value), "");
            ExpectDescribedItems(node->firstChild);
        } else {
            EXPECT_STRNE(SettingNode::Text(node->value), "");
            EXPECT_STRNE(SettingNode::Text(node->valueText), "");
        }
    }
}

}  // namespace

// Each module must resolve the six names under the prefix of every row it serves, so the page
// module answers to both the Gamma and the Video prefix.
TEST(Components, EachModuleExportsTheSixFunctionsOfItsPrefixes) {
    TestMachine m(ComponentMachine());
    for (const ComponentRow& row : kComponents) {
        SCOPED_TRACE(row.name);
        Module module(row.module);
        for (const char* name : kExportNames)
            EXPECT_NE(GetProcAddress(module.Handle(), (std::string(row.prefix) + name).c_str()),
                      nullptr) << name;
        EXPECT_NE(GetProcAddress(module.Handle(), "DllMain"), nullptr);
        // Poisoned so the next check sees the error that GetProcAddress set for an unknown name.
        SetLastError(0xdeadbeef);
        EXPECT_EQ(GetProcAddress(module.Handle(), "TVGetVersion"), nullptr);
        EXPECT_EQ(GetLastError(), DWORD(ERROR_PROC_NOT_FOUND));
    }
    Module page("vyxupage.dll");
    EXPECT_EQ(GetProcAddress(page.Handle(), "SMGetVersion"), nullptr) << "gamma and video only";
}

TEST(Components, CurrentSettingsAreANamedTreeBelowTheRoot) {
    TestMachine m(ComponentMachine());
    for (const ComponentRow& row : kComponents) {
        SCOPED_TRACE(row.name);
        Module module(row.module);
        // Poisoned so an unwritten output fails. A fresh machine reports 0x00010000, which matches
        // the root's "1.0".
        uint32_t version = 0xdeadbeef;
        EXPECT_NE(module.Export<ComponentGetVersion>(row, "GetVersion")(&version), 0);
        EXPECT_EQ(version, 0x00010000u);

        // Declared after the module, so both trees are freed before it unloads.
        Holder current, tree;
        module.Export<ComponentGetCurSetting>(row, "GetCurSetting")(kDisplay1, &current.node);
        module.Export<ComponentGetCurTree>(row, "GetCurTree")(&tree.node);
        const SettingNode* root = current.Root();
        ASSERT_NE(root, nullptr);
        EXPECT_EQ(root->identifier, row.rootId);
        EXPECT_STREQ(SettingNode::Text(root->value), "1.0");
        // The root is the only top-level node, and every item hangs below it.
        EXPECT_EQ(root->nextSibling, nullptr);
        ASSERT_NE(root->firstChild, nullptr);
        EXPECT_STRNE(SettingNode::Text(root->itemName), "");
        ExpectDescribedItems(root->firstChild);
        // The store's page hides these items; every component but the display
        // mode has one.
        EXPECT_EQ(CountNamed(root, "Define hotkey"), std::strcmp(row.name, "Display") ? 1 : 0);

        ASSERT_NE(tree.Root(), nullptr);
        // GetCurTree takes no device, yet it must match the DISPLAY1 settings identifier by
        // identifier and value by value.
        EXPECT_EQ(Identifiers(tree.Root()), Identifiers(root)) << "the primary display's tree";
        for (int32_t id : Identifiers(root)) EXPECT_EQ(ValueOf(tree.Root(), id), ValueOf(root, id));
    }
}

TEST(Components, RestoreTakesKnownItemsAndLeavesTheOthers) {
    struct Case {
        const char* component;
        Leaf first, second;  // two items restored one after the other
    } cases[] = {
        {"Display", {104, "120"}, {101, "800x600"}},
        {"3D", {211, "4"}, {230, "70"}},
        {"Gamma", {311, "150"}, {320, "80"}},
        {"Video", {414, "-30"}, {420, "1"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.component);
        TestMachine m(ComponentMachine());
        const ComponentRow& row = Row(c.component);
        // Read before the module is loaded here; CurrentLeaves loads and unloads its own copy.
        auto before = CurrentLeaves(row);
        Module module(row.module);

        // No component knows identifier 9999. CanRestore still reports {0, 1}, and DoRestore must
        // apply only the known item.
        SettingNode* first = StoredRoot(row.rootId, {c.first, {9999, "7"}});
        EXPECT_EQ(CanRestore(module, row, kDisplay1, first), std::make_pair(0, 1));
        DoRestore(module, row, kDisplay1, first);
        FreeTree(first);
        // A second restore that carries only the other item must leave the first item as restored.
        // So a restore changes only the items it carries.
        SettingNode* second = StoredRoot(row.rootId, {c.second});
        DoRestore(module, row, kDisplay1, second);
        FreeTree(second);

        auto after = CurrentLeaves(row);
        ASSERT_EQ(after.size(), before.size());
        for (size_t i = 0; i < after.size(); ++i) {
            int32_t id = after[i].first;
            // For Gamma, item 311 must read "150", item 320 "80", and every other leaf its value
            // from before. Comparing by position relies on the leaf order staying the same, which
            // the size assertion supports.
            std::string want = id == c.first.id    ? c.first.value
                               : id == c.second.id ? c.second.value
                                                   : before[i].second;
            EXPECT_EQ(after[i].second, want) << "item " << id;
        }
    }
}

TEST(Components, CanRestoreTellsWhatTheStoreMayDo) {
    TestMachine m(ComponentMachine());
    const ComponentRow& gamma = Row("Gamma");
    Module module(gamma.module);
    struct Case {
        const char* why;
        std::vector<Leaf> leaves;
        bool noRoot;
        std::pair<int, int> outputs;  // nothing to restore, can apply
    } cases[] = {
        {"no root at the holder", {}, true, {1, 0}},
        {"a root without items", {}, false, {1, 0}},
        {"the values in force", {{320, "50"}, {311, "100"}}, false, {1, 1}},
        {"only items it does not know", {{9999, "1"}}, false, {1, 1}},
        {"a new value", {{320, "51"}}, false, {0, 1}},
        {"a value out of range", {{320, "101"}}, false, {1, 0}},
        {"a good and a bad value", {{311, "120"}, {312, "x"}}, false, {0, 0}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.why);
        // A null root tests a holder with nothing below it, and FreeTree accepts null.
        SettingNode* root = c.noRoot ? nullptr : StoredRoot(gamma.rootId, c.leaves);
        EXPECT_EQ(CanRestore(module, gamma, kDisplay1, root), c.outputs);
        FreeTree(root);
    }
}

TEST(Components, DescriptionNamesTheStoredItemsForThePage) {
    TestMachine m(ComponentMachine());
    struct Case {
        const char* component;
        Leaf stored;
        const char* name;
        const char* text;
    } cases[] = {
        {"Display", {101, "800x600"}, "Resolution", "800 by 600 pixels"},
        {"Display", {102, "16"}, "Colors", "High Color (16 bit)"},
        {"Display", {103, "75"}, "Refresh rate", "75 Hz"},
        {"Display", {105, "1"}, "Desktop panning", "On"},  // an item of the other layout
        {"3D", {230, "70"}, "Define hotkey for anti-aliasing", "Ctrl+Alt+F"},
        {"3D", {230, "113"}, "Define hotkey for anti-aliasing", "Ctrl+Alt+F2"},
        {"3D", {212, "9"}, "Texture quality", "9"},  // not a value it takes: shown as stored
        {"Gamma", {311, "125"}, "Red", "1.25"},
        {"Gamma", {320, "40"}, "Brightness", "40 %"},
        {"Gamma", {331, "0"}, "Brighter", "None"},
        {"Video", {414, "-20"}, "Hue", "-20 degrees"},
        {"Video", {9999, "5"}, "", "5"},  // an item it does not know
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.component) + " " + std::to_string(c.stored.id));
        const ComponentRow& row = Row(c.component);
        Module module(row.module);
        SettingNode* stored = StoredRoot(row.rootId, {c.stored});
        {
            Holder holder;
            // GetDescription reads the stored root and hangs a new, described tree below the
            // holder, returning nonzero when it does.
            ASSERT_NE(module.Export<ComponentGetDescription>(row, "GetDescription")(
                          kDisplay1, stored, &holder.node), 0);
            const SettingNode* root = holder.Root();
            ASSERT_NE(root, nullptr);
            // The description is a separate root, not the stored one handed back.
            EXPECT_NE(root, stored);
            EXPECT_EQ(root->identifier, row.rootId);
            EXPECT_STREQ(SettingNode::Text(root->keyPath), "000");
            EXPECT_STREQ(SettingNode::Text(root->value), "1.0");
            EXPECT_STRNE(SettingNode::Text(root->itemName), "");
            const SettingNode* item = root->firstChild;
            ASSERT_NE(item, nullptr);
            EXPECT_EQ(item->identifier, c.stored.id);
            EXPECT_STREQ(SettingNode::Text(item->value), c.stored.value);
            EXPECT_STREQ(SettingNode::Text(item->itemName), c.name);
            EXPECT_STREQ(SettingNode::Text(item->valueText), c.text);
            EXPECT_STREQ(SettingNode::Text(stored->firstChild->itemName), "") << "stored root untouched";
        }
        FreeTree(stored);
    }
}

TEST(Components, DescriptionKeepsGroupsAndNeedsItems) {
    TestMachine m(ComponentMachine());
    const ComponentRow& gamma = Row("Gamma");
    Module module(gamma.module);
    auto describe = module.Export<ComponentGetDescription>(gamma, "GetDescription");

    // Item 310 is given red as a child by hand, with its own keyPath, so the stored tree holds a
    // group.
    SettingNode* stored = StoredRoot(gamma.rootId, {{310, ""}, {320, "60"}});
    SettingNode* red = new SettingNode;
    red->identifier = 311;
    SettingNode::SetText(red->value, "110");
    SettingNode::SetText(red->keyPath, "0110022");
    stored->firstChild->firstChild = red;
    {
        Holder holder;
        ASSERT_NE(describe(kDisplay1, stored, &holder.node), 0);
        const SettingNode* group = holder.Root()->firstChild;
        EXPECT_STREQ(SettingNode::Text(group->itemName), "Desktop gamma");
        ASSERT_NE(group->firstChild, nullptr);
        EXPECT_STREQ(SettingNode::Text(group->firstChild->itemName), "Red");
        EXPECT_STREQ(SettingNode::Text(group->firstChild->valueText), "1.10");
        // The keyPath comes over from the stored node.
        EXPECT_STREQ(SettingNode::Text(group->firstChild->keyPath), "0110022");
        ASSERT_NE(group->nextSibling, nullptr);
        EXPECT_EQ(group->nextSibling->identifier, 320);
    }
    FreeTree(stored);

    SettingNode* empty = StoredRoot(gamma.rootId, {});
    Holder holder;
    // A root with no items gives no description: the call returns zero and hangs nothing below the
    // holder.
    EXPECT_EQ(describe(kDisplay1, empty, &holder.node), 0);
    EXPECT_EQ(holder.Root(), nullptr);
    FreeTree(empty);
}
