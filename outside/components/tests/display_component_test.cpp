/*
 * Checks the Display component against GDI. GetCurSetting must report the adapter's current mode,
 * and DoRestore must change the mode that GDI then reports for the named device, across OS
 * versions and on a second adapter. A mode the adapter does not offer must be refused by
 * CanRestore and not applied.
 */
#include "component_fixture.h"

using namespace components_test;

namespace {

const ComponentRow& Display() { return Row("Display"); }

DEVMODEA Mode(DWORD width, DWORD height, DWORD bits, DWORD rate) {
    DEVMODEA mode{};
    mode.dmSize = sizeof mode;
    // All four fields are flagged, so the mode change uses each of them.
    mode.dmFields = DM_PELSWIDTH | DM_PELSHEIGHT | DM_BITSPERPEL | DM_DISPLAYFREQUENCY;
    mode.dmPelsWidth = width;
    mode.dmPelsHeight = height;
    mode.dmBitsPerPel = bits;
    mode.dmDisplayFrequency = rate;
    return mode;
}

struct Caps {
    int width, height, bits;
    bool operator==(const Caps&) const = default;
};

// Asks GDI for the device's mode directly, apart from what the component reports.
Caps DeviceCaps(const char* device) {
    HDC dc = CreateDCA(device, nullptr, nullptr, nullptr);
    Caps caps{GetDeviceCaps(dc, HORZRES), GetDeviceCaps(dc, VERTRES), GetDeviceCaps(dc, BITSPIXEL)};
    DeleteDC(dc);
    return caps;
}

}  // namespace

TEST(DisplayComponent, CaptureReadsTheAdaptersMode) {
    TestMachine m(ComponentMachine());
    DEVMODEA mode = Mode(800, 600, 16, 75);
    ASSERT_EQ(ChangeDisplaySettingsA(&mode, 0), DISP_CHANGE_SUCCESSFUL);
    auto leaves = CurrentLeaves(Display());
    std::vector<std::pair<int32_t, std::string>> want = {
        {101, "800x600"}, {102, "16"}, {103, "75"}, {104, "96"}};
    EXPECT_EQ(leaves, want);
}

TEST(DisplayComponent, RestoreChangesTheModeThatGdiReports) {
    struct Case {
        const char* os;
        const char* device;  // the device the store names, and the one GDI asks
    } cases[] = {
        {"95", "DISPLAY"},          // no ChangeDisplaySettingsExA: the primary only
        {"98", kDisplay1},
        {"2000", kDisplay1},
        {"Me", "\\\\.\\DISPLAY2"},  // a second adapter, the primary stays
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.os) + " " + c.device);
        // The second monitor sits to the right of the primary at x 1024, so the primary is 1024
        // pixels wide before any restore.
        TestMachine m(ComponentMachine(c.os)
                          .Set("adapter 2", "description", "Second Adapter")
                          .Set("monitor 2", "adapter", "2")
                          .Set("monitor 2", "rect", "1024 0 1824 600"));
        Caps primaryBefore = DeviceCaps("DISPLAY");
        Module module(Display().module);
        SettingNode* stored = StoredRoot(100, {{101, "640x480"}, {102, "8"}, {103, "85"}});
        EXPECT_EQ(CanRestore(module, Display(), c.device, stored), std::make_pair(0, 1));
        DoRestore(module, Display(), c.device, stored);
        FreeTree(stored);

        EXPECT_EQ(DeviceCaps(c.device), (Caps{640, 480, 8}));
        bool primary = std::string(c.device) != "\\\\.\\DISPLAY2";
        // The screen metrics describe the primary, so they follow the restore only when the
        // primary was named. Otherwise they keep 1024 by 768, and the primary's GDI caps must not
        // change.
        EXPECT_EQ(GetSystemMetrics(SM_CXSCREEN), primary ? 640 : 1024);
        EXPECT_EQ(GetSystemMetrics(SM_CYSCREEN), primary ? 480 : 768);
        if (!primary) {
            EXPECT_EQ(DeviceCaps("DISPLAY"), primaryBefore);
        }
        auto leaves = CurrentLeaves(Display(), c.device);
        ASSERT_GE(leaves.size(), 3u);
        // The third leaf is the refresh rate, read back from the same device.
        EXPECT_EQ(leaves[2], std::make_pair(103, std::string("85")));
    }
}

TEST(DisplayComponent, ModeTheAdapterDoesNotOfferIsNotApplied) {
    TestMachine m(ComponentMachine());
    Module module(Display().module);
    struct Case {
        const char* why;
        std::vector<Leaf> leaves;
    } cases[] = {
        {"size", {{101, "1000x700"}}},
        {"depth", {{102, "15"}}},
        {"rate", {{103, "100"}}},
        {"not a size", {{101, "wide"}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.why);
        SettingNode* stored = StoredRoot(100, c.leaves);
        // Only can-apply is checked here; whether there is something to restore is left open.
        EXPECT_EQ(CanRestore(module, Display(), kDisplay1, stored).second, 0);
        DoRestore(module, Display(), kDisplay1, stored);
        FreeTree(stored);
        // 1024 by 768 at 32 bits is the mode the fresh machine starts in, so any partial apply
        // would show here.
        EXPECT_EQ(DeviceCaps(kDisplay1), (Caps{1024, 768, 32}));
    }
}
