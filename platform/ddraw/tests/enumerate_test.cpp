/*
 * Tests DirectDraw enumeration on a machine with three monitors and a fourth adapter that shows
 * none. The primary always comes first, without an identifier or monitor and with the fixed
 * description. The flags add attached or detached secondaries, and the plain enumeration gives the
 * primary alone. A callback returning FALSE ends the walk. A second test checks which exports each
 * OS exposes by name and the driver name the primary gets there.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "testing/test_machine.h"
#include "win32.h"

using namespace vyx::testing;

namespace {

// Records what one callback received: whether a GUID came, the strings copied, and the monitor
// handle.
struct Seen {
    bool hasGuid;
    std::string description, name;
    HMONITOR monitor;
};

// Appends every device and returns TRUE, so enumeration continues to the end.
BOOL CALLBACK CollectEx(GUID* guid, LPSTR description, LPSTR name, LPVOID context, HMONITOR mon) {
    static_cast<std::vector<Seen>*>(context)->push_back({guid != nullptr, description, name, mon});
    return TRUE;
}

// Adapts the plain callback by recording a null monitor.
BOOL CALLBACK Collect(GUID* guid, LPSTR description, LPSTR name, LPVOID context) {
    return CollectEx(guid, description, name, context, nullptr);
}

// Returning FALSE must stop enumeration after the first device.
BOOL CALLBACK StopAtFirst(GUID* guid, LPSTR description, LPSTR name, LPVOID context, HMONITOR m) {
    CollectEx(guid, description, name, context, m);
    return FALSE;
}

// Three monitors, the primary on adapter 2, and adapter 4 without a monitor.
DescriptionBuilder ThreeMonitors(const std::string& os) {
    // Monitor 1 lies left of the origin and is not primary; adapter 2 holds the primary monitor;
    // adapter 4 is described but shows no monitor.
    return DescriptionBuilder()
        .Os(os)
        .Set("monitor 1", "primary", "no")
        .Set("monitor 1", "rect", "-1024 0 0 768")
        .Set("adapter 2", "description", "Second")
        .Set("monitor 2", "adapter", "2")
        .Set("monitor 2", "primary", "yes")
        .Set("monitor 2", "rect", "0 0 1024 768")
        .Set("adapter 3", "description", "Third")
        .Set("monitor 3", "adapter", "3")
        .Set("monitor 3", "rect", "1024 0 1824 600")
        .Set("adapter 4", "description", "Spare");
}

// Each driver name is followed by a space, and a device without a GUID gets a leading "*": the
// primary then adapter 1 give "*\\.\DISPLAY2 \\.\DISPLAY1 ".
std::string Names(const std::vector<Seen>& seen) {
    std::string out;
    for (const Seen& s : seen) out += (s.hasGuid ? "" : "*") + s.name + " ";
    return out;
}

}  // namespace

TEST(Enumerate, PrimaryFirstWithoutIdentifier) {
    TestMachine m(ThreeMonitors("98"));
    struct Case {
        DWORD flags;
        const char* names;  // "*": enumerated without an identifier
    } cases[] = {
        {0, "*\\\\.\\DISPLAY2 "},
        {DDENUM_ATTACHEDSECONDARYDEVICES, "*\\\\.\\DISPLAY2 \\\\.\\DISPLAY1 \\\\.\\DISPLAY3 "},
        {DDENUM_DETACHEDSECONDARYDEVICES, "*\\\\.\\DISPLAY2 \\\\.\\DISPLAY4 "},
        {DDENUM_ATTACHEDSECONDARYDEVICES | DDENUM_DETACHEDSECONDARYDEVICES,
         "*\\\\.\\DISPLAY2 \\\\.\\DISPLAY1 \\\\.\\DISPLAY3 \\\\.\\DISPLAY4 "},
    };
    for (const Case& c : cases) {
        std::vector<Seen> seen;
        ASSERT_EQ(DirectDrawEnumerateExA(CollectEx, &seen, c.flags), DD_OK);
        EXPECT_EQ(Names(seen), c.names) << c.flags;
        // The primary has no monitor handle and keeps the fixed description whatever the flags.
        EXPECT_EQ(seen[0].monitor, nullptr);
        EXPECT_EQ(seen[0].description, "Primary Display Driver");
    }
    std::vector<Seen> seen;
    ASSERT_EQ(DirectDrawEnumerateExA(CollectEx, &seen, DDENUM_ATTACHEDSECONDARYDEVICES), DD_OK);
    // The point (-1, 0) lies on monitor 1 (left -1024, right 0), so the second device is adapter
    // 1, which keeps its adapter's description.
    EXPECT_EQ(seen[1].monitor, MonitorFromPoint({-1, 0}, MONITOR_DEFAULTTONULL));
    EXPECT_EQ(seen[1].description, "Vyx Graphics Adapter");

    seen.clear();
    ASSERT_EQ(DirectDrawEnumerateA(Collect, &seen), DD_OK);
    EXPECT_EQ(Names(seen), "*\\\\.\\DISPLAY2 ");

    seen.clear();
    ASSERT_EQ(DirectDrawEnumerateExA(StopAtFirst, &seen, DDENUM_ATTACHEDSECONDARYDEVICES), DD_OK);
    EXPECT_EQ(seen.size(), 1u);
    // A bit outside the three known flags is refused, as is a null callback in either function.
    EXPECT_EQ(DirectDrawEnumerateExA(CollectEx, &seen, 8), DDERR_INVALIDPARAMS);
    EXPECT_EQ(DirectDrawEnumerateExA(nullptr, &seen, 0), DDERR_INVALIDPARAMS);
    EXPECT_EQ(DirectDrawEnumerateA(nullptr, &seen), DDERR_INVALIDPARAMS);
}

// On 95 and NT4 the extended enumeration is not exported and the primary is named "display";
// elsewhere it keeps the device name of adapter 1.
TEST(Enumerate, FoundByNameWhereTheOsHasIt) {
    struct Case {
        const char* os;
        bool extended;
        const char* primaryName;
    } cases[] = {{"95", false, "display"},
                 {"98", true, "\\\\.\\DISPLAY1"},
                 {"Me", true, "\\\\.\\DISPLAY1"},
                 {"NT4", false, "display"},
                 {"2000", true, "\\\\.\\DISPLAY1"}};
    for (const Case& c : cases) {
        TestMachine m(DescriptionBuilder().Os(c.os));
        HMODULE ddraw = GetModuleHandleA("ddraw.dll");
        ASSERT_NE(ddraw, nullptr);
        EXPECT_EQ(GetProcAddress(ddraw, "DirectDrawEnumerateExA") != nullptr, c.extended) << c.os;
        EXPECT_NE(GetProcAddress(ddraw, "DirectDrawEnumerateA"), nullptr) << c.os;
        EXPECT_NE(GetProcAddress(ddraw, "DirectDrawCreate"), nullptr) << c.os;
        std::vector<Seen> seen;
        ASSERT_EQ(DirectDrawEnumerateA(Collect, &seen), DD_OK);
        ASSERT_EQ(seen.size(), 1u);
        EXPECT_EQ(seen[0].name, c.primaryName) << c.os;
    }
}
