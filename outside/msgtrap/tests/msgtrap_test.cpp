// The zoom hook module's answer follows the machine: the adapter's driver, its
// current mode and the modes its description lists.
#include <gtest/gtest.h>

#include <string>

#include "testing/test_machine.h"
#include "win32.h"
#include "zoom_modes.h"

using vyx::testing::DescriptionBuilder;
using vyx::testing::TestMachine;

namespace {

using SupportTVZoomFn = int (*)(const char*);

// The module is installed at the same path that AskModule loads.
DescriptionBuilder WithModule() {
    DescriptionBuilder d;
    d.Install("C:\\Vyx\\msgtrap.dll", "msgtrap.dll");
    return d;
}

// SupportTVZoom of the module installed in the machine, asked once.
int AskModule(const char* device) {
    // The module is loaded and freed on every call, so each case asks it against the machine of
    // that case; -1 marks a missing module or export, apart from the answers 0 and 1.
    HMODULE module = LoadLibraryA("C:\\Vyx\\msgtrap.dll");
    if (!module) return -1;
    // GetProcAddress gives a generic procedure pointer; going through void(*)() turns it into the
    // one-argument signature.
    auto ask = reinterpret_cast<SupportTVZoomFn>(
        reinterpret_cast<void (*)()>(GetProcAddress(module, "SupportTVZoom")));
    int answer = ask ? ask(device) : -1;
    FreeLibrary(module);
    return answer;
}

std::string ReadText(HKEY key, const char* name) {
    char text[64] = "";
    DWORD size = sizeof text;
    // A non-zero status means the value could not be read, which shows as "(missing)" rather than
    // as an empty name.
    if (RegQueryValueExA(key, name, nullptr, nullptr, reinterpret_cast<BYTE*>(text), &size))
        return "(missing)";
    return text;
}

}  // namespace

TEST(ZoomModes, ListsParseOrAreRefusedWhole) {
    using vyx::msgtrap::ParseZoomModes;
    struct Case {
        const char* text;
        // The table shows the rules: tabs and spaces around modes are allowed, a depth is
        // optional, "none" alone gives an empty list, and an empty text, a zero size, a dangling
        // or extra part, or "none" beside modes refuses the whole text.
        int count;  // -1: refused
    } cases[] = {
        {"640x480 800x600 1024x768", 3}, {"  800x600\t1024x768x16 ", 2}, {"none", 0},
        {"", -1}, {"800x", -1}, {"x600", -1}, {"800x600x", -1}, {"800x600x16x2", -1},
        {"800by600", -1}, {"0x600", -1}, {"800x-600", -1}, {"800x600 none", -1},
    };
    for (const Case& c : cases) {
        auto modes = ParseZoomModes(c.text);
        EXPECT_EQ(modes ? int(modes->size()) : -1, c.count) << "'" << c.text << "'";
    }
    auto modes = ParseZoomModes("800x600 1024x768x16");
    ASSERT_TRUE(modes);
    // A mode listed without a depth matches any depth; 1024x768x16 matches only depth 16, so the
    // same size at 32 bits fails.
    EXPECT_TRUE(vyx::msgtrap::IsZoomable(*modes, 800, 600, 8)) << "any depth";
    EXPECT_TRUE(vyx::msgtrap::IsZoomable(*modes, 1024, 768, 16));
    EXPECT_FALSE(vyx::msgtrap::IsZoomable(*modes, 1024, 768, 32));
    EXPECT_FALSE(vyx::msgtrap::IsZoomable(*modes, 640, 480, 16));
}

TEST(SupportTVZoom, FollowsTheAdaptersDriverAndItsCurrentMode) {
    // Each case changes one field of the default machine; the default answers 1, so its driver
    // reports zoom and its current mode is listed by default.
    struct Case {
        const char* what;
        const char* key;  // a field of [adapter 1], or of [screen]
        const char* value;
        const char* device;
        int answer;
    } cases[] = {
        {"the default machine", nullptr, nullptr, "\\\\.\\Display1", 1},
        {"names ignore case", nullptr, nullptr, "\\\\.\\DISPLAY1", 1},
        {"no such device", nullptr, nullptr, "\\\\.\\Display2", 0},
        {"a name with more after it", nullptr, nullptr, "\\\\.\\Display1 now", 0},
        {"no zoomable mode", "tv_zoom_modes", "none", "\\\\.\\Display1", 0},
        {"the mode not listed", "tv_zoom_modes", "640x480 800x600", "\\\\.\\Display1", 0},
        {"listed at its depth", "tv_zoom_modes", "1024x768x32", "\\\\.\\Display1", 1},
        {"listed at another depth", "tv_zoom_modes", "1024x768x16", "\\\\.\\Display1", 0},
        {"a damaged list", "tv_zoom_modes", "1024 by 768", "\\\\.\\Display1", 0},
        {"the driver reports no zoom", "zoom_support", "0", "\\\\.\\Display1", 0},
        {"the driver leaves the query unanswered", "zoom_support", "none", "\\\\.\\Display1", 0},
        {"a remapping driver", "escape_remap", "yes", "\\\\.\\Display1", 1},
        {"the standard driver", "maker_driver", "no", "\\\\.\\Display1", 0},
        {"a smaller screen", "width", "800", "\\\\.\\Display1", 1},
    };
    // Rows with a device other than Display1, even one that only has text after that name, must
    // answer 0: names match whole, ignoring case. A remapping driver answers 1 through the second
    // query code.
    for (const Case& c : cases) {
        DescriptionBuilder d = WithModule();
        // The width case resizes the screen and the monitor's rectangles together, making the
        // current mode 800x600, which must then be in the default list for the answer 1.
        if (c.key && std::string(c.key) == "width") {
            d.Set("screen", "width", "800").Set("screen", "height", "600");
            d.Set("monitor 1", "rect", "0 0 800 600").Set("monitor 1", "work", "0 0 800 580");
        } else if (c.key) {
            d.Set("adapter 1", c.key, c.value);
        }
        // A fresh machine per case keeps one case's override out of the next.
        TestMachine m(d);
        EXPECT_EQ(AskModule(c.device), c.answer) << c.what;
    }
}

TEST(SupportTVZoom, PublishesTheDeviceAndAnswerOnlyUnderAnExistingZoomKey) {
    // With "none" the answer is 0, so the test also shows that a refusal is published.
    TestMachine m(WithModule().Set("adapter 1", "tv_zoom_modes", "none"));
    const char* path = "Software\\Vyx\\ZoomInOut";
    HKEY key = nullptr;
    ASSERT_EQ(AskModule("\\\\.\\Display1"), 0);
    // The module's key is written in lower case; registry key names compare ignoring case, so this
    // path reaches it.
    EXPECT_EQ(RegOpenKeyExA(HKEY_LOCAL_MACHINE, path, 0, KEY_READ, &key), ERROR_FILE_NOT_FOUND)
        << "the module makes no key";

    ASSERT_EQ(RegCreateKeyA(HKEY_LOCAL_MACHINE, path, &key), ERROR_SUCCESS);
    ASSERT_EQ(AskModule("\\\\.\\Display1"), 0);
    EXPECT_EQ(ReadText(key, "ZoomDevice"), "\\\\.\\Display1");
    // The answer starts at 7, so a read that left it untouched could not pass as 0.
    DWORD answer = 7, size = sizeof answer;
    EXPECT_EQ(RegQueryValueExA(key, "ZoomSupported", nullptr, nullptr,
                               reinterpret_cast<BYTE*>(&answer), &size),
              ERROR_SUCCESS);
    EXPECT_EQ(answer, 0u);
    RegCloseKey(key);
}
