/*
 * Drives each display-page rule of DisplayDeviceContext through tables of driver facts. Adapter
 * builds a machine in which the primary adapter and a second head sharing its driver key both
 * carry the row's fields. Walk builds a fresh machine per row, opens the primary display and
 * compares the rule's 0 or 1 with the expected value. The later tests loop over their own cases,
 * where the OS, the opened device, a registry value or the installed files vary as well.
 */
#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

#include "devicecontext.h"
#include "machines.h"

namespace {

using namespace utilenv_test;

using Fields = std::vector<std::pair<const char*, const char*>>;

// Adapter 1 of the family with the given driver facts; a second head of it,
// adapter 2 with the same driver key, drives a monitor right of the primary.
DescriptionBuilder Adapter(ChipFamily family, const Fields& fields, const char* os = "98",
                           int index = 0) {
    DescriptionBuilder d = MachineFor(os, family, index);
    d.Set("adapter 2", "device", "\\\\.\\DISPLAY2")
        .Set("adapter 2", "pci_id", Hex(PciOf(family, index)))
        .Set("adapter 2", "driver_key", kDriverKey)
        .Set("monitor 2", "adapter", "2")
        .Set("monitor 2", "rect", "1024 0 2048 768");
    // The fields go to both heads, so a rule reading either adapter sees the same facts.
    for (const auto& [key, value] : fields) d.Set("adapter 1", key, value);
    for (const auto& [key, value] : fields) d.Set("adapter 2", key, value);
    return d;
}

// One table row: the driver facts set on both adapters and the rule result expected with them.
struct RuleCase {
    Fields fields;
    int expected;
};

template <typename Rule>
void Walk(const char* name, ChipFamily family, const std::vector<RuleCase>& cases, Rule rule) {
    for (size_t i = 0; i < cases.size(); ++i) {
        // The machine lives for one row only, so no row's facts carry over into the next.
        TestMachine m(Adapter(family, cases[i].fields));
        DisplayDeviceContext context;
        // Open must report 1 before the rule is asked; a failed open ends the test at this row.
        ASSERT_EQ(context.Open("\\\\.\\DISPLAY1"), 1);
        // Name and row index label a failure, since the rows have no names of their own.
        EXPECT_EQ(rule(context), cases[i].expected) << name << " row " << i;
    }
}

// Path flags give the path mode on this driver: 0x10 mode 1, 0x20 mode 2, ...
TEST(TvPageRule, OutputPairDeviceTypeAndPathModeDecide) {
    // Output code 0x1002 alone passes, while an output pair of 2 0 or device type 0x11 blocks it.
    // With path flags 0x10, one output at 0x2002 or 0x1002 is enough, and both at 0x1001 is not.
    // 0x1001 with a second 0x2002 but no path flags gives 0. Flags of 0x30, or missing flags with
    // path_state_alt 7, also give 0.
    Walk("TvPageRule", ChipFamily::Q1,
         {
             {{{"output_code", "0x1002"}}, 1},
             {{{"output_code", "0x2002"}, {"output_pair", "none"}}, 1},
             {{{"output_code", "0x1002"}, {"output_pair", "2 0"}}, 0},
             {{{"output_code", "0x1002"}, {"output_pair", "1 2"}}, 1},
             {{{"output_code", "0x1002"}, {"device_type", "0x11"}}, 0},
             {{{"output_code", "0x1001"}, {"second_output_code", "0x2002"}, {"path_flags", "0x10"}}, 1},
             {{{"output_code", "0x1002"}, {"second_output_code", "0x1001"}, {"path_flags", "0x10"}}, 1},
             {{{"output_code", "0x1001"}, {"second_output_code", "0x1001"}, {"path_flags", "0x10"}}, 0},
             {{{"output_code", "0x1001"}, {"second_output_code", "0x2002"}}, 0},
             {{{"output_code", "0x1002"}, {"path_flags", "0x20"}}, 1},
             {{{"output_code", "0x1002"}, {"second_output_code", "0x2002"}, {"path_flags", "0x30"}}, 0},
             {{{"output_code", "0x1002"}, {"path_flags", "none"}, {"path_state_alt", "7"}}, 0},
         },
         [](const DisplayDeviceContext& c) { return c.TvPageRule(); });
}

TEST(VideoPageRule, HardwareThenPathModeThenOutputCode) {
    // 0x2001 passes only with 3D acceleration. Path flags 0x10 let 0x1000 pass. Flags 0x40 let
    // 0x1004 pass but not 0x1000 or 0x2001. Without flags, 0x1000 and 0x1002 fail.
    Walk("VideoPageRule", ChipFamily::Q2,
         {
             {{{"output_code", "0x2001"}}, 1},
             {{{"output_code", "0x2001"}, {"accel_3d", "no"}}, 0},
             {{{"output_code", "0x1000"}, {"path_flags", "0x10"}}, 1},
             {{{"output_code", "0x1004"}, {"path_flags", "0x40"}}, 1},
             {{{"output_code", "0x1000"}, {"path_flags", "0x40"}}, 0},
             {{{"output_code", "0x2001"}, {"path_flags", "0x40"}}, 0},
             {{{"output_code", "0x1000"}}, 0},
             {{{"output_code", "0x1002"}}, 0},
         },
         [](const DisplayDeviceContext& c) { return c.VideoPageRule(); });
}

TEST(GammaPageRule, AnyOfItsConditions) {
    // Each passing row meets one condition: path flags containing 0x10 (0x10 or 0x30, not 0x20),
    // output 0x2001, device type 8 or 0x4000000, or device type 1 together with info subtype 2.
    Walk("GammaPageRule", ChipFamily::Q1,
         {
             {{{"output_code", "0x1001"}}, 0},
             {{{"output_code", "0x1001"}, {"path_flags", "0x10"}}, 1},
             {{{"output_code", "0x1001"}, {"path_flags", "0x30"}}, 1},
             {{{"output_code", "0x1004"}, {"path_flags", "0x20"}}, 0},
             {{{"output_code", "0x2001"}}, 1},
             {{{"output_code", "0x1002"}, {"device_type", "8"}}, 1},
             {{{"output_code", "0x1002"}, {"device_type", "0x4000000"}}, 1},
             {{{"output_code", "0x1002"}, {"device_type", "0x10"}}, 0},
             {{{"output_code", "0x1002"}, {"device_type", "1"}, {"info_subtype", "2"}}, 1},
             {{{"output_code", "0x1002"}, {"device_type", "1"}, {"info_subtype", "1"}}, 0},
             {{{"output_code", "0x1002"}, {"device_type", "2"}, {"info_subtype", "2"}}, 0},
         },
         [](const DisplayDeviceContext& c) { return c.GammaPageRule(); });
}

TEST(HardwareAccelRule, FollowsTheDeviceCapabilities) {
    // Default facts report 3D acceleration and give 1; accel_3d set to no gives 0.
    Walk("HardwareAccelRule", ChipFamily::Q1, {{{}, 1}, {{{"accel_3d", "no"}}, 0}},
         [](const DisplayDeviceContext& c) { return c.HardwareAccelRule(); });
    TestMachine m(Adapter(ChipFamily::Q1, {}));
    // A context that was never opened has no device name and gives 0, even though the machine's
    // adapter has acceleration.
    EXPECT_EQ(DisplayDeviceContext().HardwareAccelRule(), 0) << "no device name";
}

TEST(Page3dRule, FirstGenerationConditions) {
    // Q1 and Q3 share one table. With default facts the rule holds. Output 0x1001, info_flag_a 0
    // or path flags 0x10 defeat it. info_flag_b 0 also defeats it unless driver_version is
    // 0x03000000. Path flags 0x30 keep it.
    for (ChipFamily family : {ChipFamily::Q1, ChipFamily::Q3}) {
        Walk("Page3dRule", family,
             {
                 {{}, 1},
                 {{{"output_code", "0x2001"}}, 1},
                 {{{"output_code", "0x1001"}}, 0},
                 {{{"info_flag_b", "0"}}, 0},
                 {{{"info_flag_b", "0"}, {"driver_version", "0x03000000"}}, 1},
                 {{{"info_flag_a", "0"}}, 0},
                 {{{"path_flags", "0x10"}}, 0},
                 {{{"path_flags", "0x30"}}, 1},
             },
             [](const DisplayDeviceContext& c) { return c.Page3dRule(); });
    }
}

TEST(Page3dRule, SecondGenerationAndOtherDevices) {
    // On the second generation, 0x1001 with both info flags 0 still passes, while output 1 or path
    // flags 0x10 fail. On another maker's device, even 0x2001 fails.
    Walk("Page3dRule", ChipFamily::SecondGeneration,
         {
             {{{"output_code", "0x2001"}}, 1},
             {{{"output_code", "0x1001"}, {"info_flag_a", "0"}, {"info_flag_b", "0"}}, 1},
             {{{"output_code", "1"}}, 0},
             {{{"output_code", "0x2001"}, {"path_flags", "0x10"}}, 0},
         },
         [](const DisplayDeviceContext& c) { return c.Page3dRule(); });
    Walk("Page3dRule", ChipFamily::OtherMakerDevice, {{{{"output_code", "0x2001"}}, 0}},
         [](const DisplayDeviceContext& c) { return c.Page3dRule(); });
}

TEST(Page3dRule, NeedsTheEnabledValueAndThePrimaryDisplay) {
    // Each row either writes or deletes the enable value, then asks the rule on the opened device
    // of the given OS.
    struct Case {
        const char* os;
        ChipFamily family;
        const char* device;
        long long value;  // negative: no value at all
        int expected;
    } cases[] = {
        {"98", ChipFamily::Q1, "\\\\.\\DISPLAY1", 4, 1},
        {"98", ChipFamily::Q1, "\\\\.\\DISPLAY1", 3, 0},
        {"98", ChipFamily::Q1, "\\\\.\\DISPLAY1", -1, 0},
        {"98", ChipFamily::Q1, "\\\\.\\DISPLAY2", 4, 0},  // not primary
        {"98", ChipFamily::SecondGeneration, "\\\\.\\DISPLAY2", 4, 1},
        {"2000", ChipFamily::Q2, "\\\\.\\DISPLAY1", 4, 1},
        {"2000", ChipFamily::Q2, "\\\\.\\DISPLAY1", 0xfb, 0},
    };
    for (const Case& c : cases) {
        TestMachine m(Adapter(c.family, {{"output_code", "0x2001"}}, c.os));
        DisplayDeviceContext context;
        ASSERT_EQ(context.Open(c.device), 1);
        // Only the 2000 row starts with '2'. There the value is written without a sub-key, which
        // on the NT family goes to the driver value channel. The 9x rows keep 3DPage under the
        // driver key's Utility sub-key.
        bool nt = c.os[0] == '2';
        std::string subKey = std::string(kDriverKey) + "\\Utility";
        const char* name = nt ? "Vyx.Utility.3DPage" : "3DPage";
        if (c.value >= 0) {
            ASSERT_EQ(context.WriteValueDword(name, DWORD(c.value), nt ? nullptr : subKey.c_str()), 1);
        } else {
            // A negative value means no value at all: the Utility sub-key is opened for writing
            // and the value deleted, so the rule finds it missing.
            HKEY key = nullptr;
            ASSERT_EQ(RegOpenKeyExA(HKEY_LOCAL_MACHINE, subKey.c_str(), 0, KEY_WRITE, &key), ERROR_SUCCESS);
            RegDeleteValueA(key, name);
            RegCloseKey(key);
        }
        // Value 4 enables the page, while 3 and 0xfb do not. DISPLAY2 fails on Q1 as not primary,
        // yet passes on the second generation.
        EXPECT_EQ(context.Page3dRule(), c.expected) << c.os << " " << c.device << " " << c.value;
    }
}

TEST(HudRule, HardwarePrimaryAndThe3dModule) {
    struct Case {
        // Device to open, accel_3d fact, module file put under kUtilityModules, and the tag passed
        // to HudRule.
        const char* device;
        const char* accel;
        const char* file;
        const char* tag;
        int expected;
    } cases[] = {
        {"\\\\.\\DISPLAY1", "yes", "vyxut3d.dll", "", 1},
        {"\\\\.\\DISPLAY1", "yes", "other.dll", "", 0},
        {"\\\\.\\DISPLAY1", "no", "vyxut3d.dll", "", 0},
        {"\\\\.\\DISPLAY2", "yes", "vyxut3d.dll", "", 0},
        {"\\\\.\\DISPLAY1", "yes", "vyx3dq1.dll", "q1", 1},  // the 3D page rule holds
        {"\\\\.\\DISPLAY1", "yes", "vyxut3d.dll", "q1", 0},
    };
    for (const Case& c : cases) {
        TestMachine m(Adapter(ChipFamily::Q1, {{"accel_3d", c.accel}}));
        // Only the one named file exists, so each row tests whether the module HudRule looks for
        // is present.
        PutFile(m, std::string(kUtilityModules) + "\\" + c.file);
        DisplayDeviceContext context;
        ASSERT_EQ(context.Open(c.device), 1);
        // With no tag the rule passes on vyxut3d.dll; with tag q1 only vyx3dq1.dll does. DISPLAY2
        // or missing acceleration gives 0 whatever the file.
        EXPECT_EQ(context.HudRule(std::string(kUtilityModules), c.tag), c.expected) << c.device << " " << c.file;
    }
}

TEST(HotKeyRule, AnyFeatureWithHotKeys) {
    // util and sys are the two folders the module files go into; HotKeyRule itself is given util.
    const std::string util = kUtilityModules, sys = kSystemDir;
    struct Case {
        ChipFamily family;
        int index;
        std::vector<std::string> files;
        DWORD pageEnable;
        const char* zoom;
        int expected;
    } cases[] = {
        {ChipFamily::SecondGeneration, 0, {util + "\\HUD\\hud.exe", util + "\\vyxut3d.dll"}, kAllPages, "0", 1},
        {ChipFamily::SecondGeneration, 0, {util + "\\HUD\\hud.exe", util + "\\vyxut3d.dll"}, 0x6ff, "0", 0},
        {ChipFamily::SecondGeneration, 3, {util + "\\HUD\\hud.exe", util + "\\vyxut3d.dll"}, kAllPages, "0", 0},
        {ChipFamily::Q1, 0, {util + "\\HUD\\hud.exe", sys + "\\vyx3dq1.dll"}, 0x100, "0", 1},
        {ChipFamily::Q2, 0, {sys + "\\vyx3dq2.dll"}, 0, "0", 1},
        {ChipFamily::Q3, 1, {sys + "\\vyx3dq3.dll"}, 0, "0", 1},
        {ChipFamily::Q3, 1, {sys + "\\vyx3dq1.dll"}, 0, "0", 0},
        {ChipFamily::OtherMakerDevice, 0, {util + "\\vyxut3d.dll"}, kAllPages, "0", 0},
        {ChipFamily::OtherMakerDevice, 0, {util + "\\msgtrap.dll", util + "\\magnivue.exe"}, kAllPages, "2", 1},
        {ChipFamily::OtherMakerDevice, 0, {sys + "\\msgtrap.dll", sys + "\\magnivue.exe"}, 0x400, "2", 1},
        {ChipFamily::OtherMakerDevice, 0, {util + "\\msgtrap.dll", util + "\\magnivue.exe"}, kAllPages, "0", 0},
        {ChipFamily::OtherMakerDevice, 0, {util + "\\msgtrap.dll", util + "\\magnivue.exe"}, 0x3ff, "2", 0},
    };
    for (size_t i = 0; i < std::size(cases); ++i) {
        const Case& c = cases[i];
        // index picks the adapter within the family. On the second generation, index 3 fails where
        // index 0 passes with the same files and mask.
        TestMachine m(Adapter(c.family, {{"zoom_support", c.zoom}}, "98", c.index));
        for (const std::string& file : c.files) PutFile(m, file);
        DisplayDeviceContext context;
        ASSERT_EQ(context.Open("\\\\.\\DISPLAY1"), 1);
        // For another maker's device, only msgtrap.dll with magnivue.exe counts, in either folder.
        // That pair needs zoom 2 and a mask of kAllPages or 0x400; 0x3ff fails. The vyx 3D module
        // in sys must match the family, so vyx3dq1.dll fails on Q3.
        EXPECT_EQ(context.HotKeyRule(c.pageEnable, util), c.expected) << "row " << i;
    }
}

}  // namespace
