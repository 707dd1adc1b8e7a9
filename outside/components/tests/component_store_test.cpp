/*
 * Checks where component values live and how the layout changes. A restored Gamma value lands in
 * the registry under the device's sub-key and reads back per device. A registry Version switches
 * each component to its second layout. A RefuseRestore flag stops one component without affecting
 * the other component in its module.
 */
#include <algorithm>

#include "component_fixture.h"

using namespace components_test;

TEST(ComponentStore, ValuesLiveInTheRegistryPerDevice) {
    // The second adapter gives DISPLAY2 its own key for the per-device reads.
    TestMachine m(ComponentMachine().Set("adapter 2", "description", "Second Adapter"));
    const ComponentRow& gamma = Row("Gamma");
    {
        Module module(gamma.module);
        SettingNode* stored = StoredRoot(gamma.rootId, {{320, "70"}});
        DoRestore(module, gamma, "DISPLAY", stored);  // the bare name means the primary
        FreeTree(stored);
    }
    EXPECT_EQ(ComponentText("Gamma\\DISPLAY1", "Brightness"), "70");
    auto brightness = [&](const char* device) {
        auto leaves = CurrentLeaves(gamma, device);
        auto it = std::find_if(leaves.begin(), leaves.end(), [](auto& l) { return l.first == 320; });
        return it == leaves.end() ? std::string("<none>") : it->second;
    };
    EXPECT_EQ(brightness(kDisplay1), "70");
    // A null device reads the primary, just as the bare "DISPLAY" wrote to it.
    EXPECT_EQ(brightness(nullptr), "70");
    EXPECT_EQ(brightness("\\\\.\\DISPLAY2"), "50");

    // A person edits the machine's registry: a good value is taken, a bad one
    // reads as the item's first value.
    SetComponentText("Gamma\\DISPLAY2", "Brightness", "15");
    EXPECT_EQ(brightness("\\\\.\\DISPLAY2"), "15");
    SetComponentText("Gamma\\DISPLAY2", "Brightness", "loud");
    EXPECT_EQ(brightness("\\\\.\\DISPLAY2"), "50");
}

TEST(ComponentStore, AnotherVersionKeepsIdentifiersAddsOneItemAndDropsOne) {
    struct Case {
        const char* component;
        int32_t dropped, added;
    } cases[] = {
        {"Display", 104, 105}, {"3D", 213, 214}, {"Gamma", 321, 322}, {"Video", 420, 421}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.component);
        TestMachine m(ComponentMachine());
        const ComponentRow& row = Row(c.component);
        Module module(row.module);
        auto tree = [&] {
            Holder holder;
            module.Export<ComponentGetCurTree>(row, "GetCurTree")(&holder.node);
            std::vector<int32_t> ids = Identifiers(holder.Root());
            std::string rootValue = SettingNode::Text(holder.Root()->value);
            return std::make_pair(ids, rootValue);
        };
        auto [oldIds, oldVersion] = tree();
        // Writing Version 0x00020001 switches the next GetCurTree to layout two. The root's value
        // text shows it as "2.1", from the high half 2 and the low half 1, and GetVersion returns
        // the number unchanged.
        SetComponentValue(c.component, "Version", 0x00020001);
        auto [newIds, newVersion] = tree();
        EXPECT_EQ(oldVersion, "1.0");
        EXPECT_EQ(newVersion, "2.1");
        uint32_t version = 0;
        module.Export<ComponentGetVersion>(row, "GetVersion")(&version);
        EXPECT_EQ(version, 0x00020001u);

        // Once the dropped identifier is removed from the old list and the added one from the new,
        // the two lists must match in order. So every other identifier keeps its place.
        std::vector<int32_t> want = oldIds;
        std::erase(want, c.dropped);
        std::vector<int32_t> got = newIds;
        std::erase(got, c.added);
        EXPECT_EQ(got, want);
        EXPECT_EQ(std::count(newIds.begin(), newIds.end(), c.added), 1);

        // A stored item of the old layout is one this version does not know.
        SettingNode* stored = StoredRoot(row.rootId, {{c.dropped, "1"}});
        // The result {1, 1} means there is nothing to restore, yet the store may apply.
        EXPECT_EQ(CanRestore(module, row, kDisplay1, stored), std::make_pair(1, 1));
        FreeTree(stored);
    }
}

TEST(ComponentStore, RefusedRestoreIsReportedAndAppliesNothing) {
    TestMachine m(ComponentMachine());
    SetComponentValue("Video", "RefuseRestore", 1);
    const ComponentRow& video = Row("Video");
    const ComponentRow& gamma = Row("Gamma");
    Module module(video.module);
    SettingNode* videoRoot = StoredRoot(video.rootId, {{411, "90"}});
    SettingNode* gammaRoot = StoredRoot(gamma.rootId, {{320, "90"}});
    // With RefuseRestore set, Video reports something to restore but no permission to apply.
    // Gamma, in the same module, still may apply.
    EXPECT_EQ(CanRestore(module, video, kDisplay1, videoRoot), std::make_pair(0, 0));
    EXPECT_EQ(CanRestore(module, gamma, kDisplay1, gammaRoot), std::make_pair(0, 1))
        << "the other component of the module";
    DoRestore(module, video, kDisplay1, videoRoot);
    DoRestore(module, gamma, kDisplay1, gammaRoot);
    FreeTree(videoRoot);
    FreeTree(gammaRoot);
    // "<no key>" shows that the refused DoRestore created no Video device key at all.
    EXPECT_EQ(ComponentText("Video\\DISPLAY1", "Brightness"), "<no key>");
    EXPECT_EQ(ComponentText("Gamma\\DISPLAY1", "Brightness"), "90");
}
