/*
 * Tests ChangeDisplaySettingsA/ExA and EnumDisplaySettingsA, and how GetDeviceCaps,
 * GetSystemMetrics, monitor rectangles and WM_DISPLAYCHANGE follow a change. Request builds a
 * DEVMODEA asking for a mode, Current reads the mode back through every layer and fails if they
 * disagree, and ExpectMode compares two modes. A default machine starts in kStart. The saved mode
 * is the registry value Mode under Config\0001\Display\Adapter1, written as four comma-separated
 * numbers.
 */
#include <gtest/gtest.h>

#include <cstddef>
#include <cstring>
#include <string>

#include "display_machines.h"
#include "win32.h"

using vyx::testing::DisplayMachine;
using vyx::testing::TestMachine;

namespace {

// Width and height in pixels, bits per pixel, refresh rate in hertz.
struct Mode {
    DWORD width, height, bits, rate;
};

// Every mode field is filled, but only those named in fields should count, so tests can show that
// the rest are ignored.
DEVMODEA Request(DWORD fields, Mode m) {
    DEVMODEA record{};
    record.dmSize = sizeof record;
    record.dmFields = fields;
    record.dmPelsWidth = m.width;
    record.dmPelsHeight = m.height;
    record.dmBitsPerPel = m.bits;
    record.dmDisplayFrequency = m.rate;
    return record;
}

// The current mode of a device as EnumDisplaySettingsA, GetDeviceCaps and
// (for the primary) GetSystemMetrics report it; all three must agree.
Mode Current(const char* device = nullptr) {
    DEVMODEA record{};
    record.dmSize = sizeof record;
    EXPECT_TRUE(EnumDisplaySettingsA(device, ENUM_CURRENT_SETTINGS, &record));
    Mode m{record.dmPelsWidth, record.dmPelsHeight, record.dmBitsPerPel, record.dmDisplayFrequency};
    // The primary's DC is opened as DISPLAY, and another adapter's by its device name.
    HDC dc = CreateDCA(device ? device : "DISPLAY", nullptr, nullptr, nullptr);
    EXPECT_EQ(DWORD(GetDeviceCaps(dc, HORZRES)), m.width);
    EXPECT_EQ(DWORD(GetDeviceCaps(dc, VERTRES)), m.height);
    EXPECT_EQ(DWORD(GetDeviceCaps(dc, BITSPIXEL)), m.bits);
    DeleteDC(dc);
    // Screen metrics describe the primary only.
    if (!device) {
        EXPECT_EQ(DWORD(GetSystemMetrics(SM_CXSCREEN)), m.width);
        EXPECT_EQ(DWORD(GetSystemMetrics(SM_CYSCREEN)), m.height);
    }
    return m;
}

void ExpectMode(const Mode& got, const Mode& want) {
    EXPECT_EQ(got.width, want.width);
    EXPECT_EQ(got.height, want.height);
    EXPECT_EQ(got.bits, want.bits);
    EXPECT_EQ(got.rate, want.rate);
}

constexpr DWORD kAll = DM_PELSWIDTH | DM_PELSHEIGHT | DM_BITSPERPEL | DM_DISPLAYFREQUENCY;
// The mode every default machine starts in.
constexpr Mode kStart{1024, 768, 32, 60};

}  // namespace

TEST(DisplaySettings, RecordHasThePlatformLayout) {
    // The offsets tie the record to the platform's layout, which callers pass across the boundary.
    EXPECT_EQ(sizeof(DEVMODEA), 156u);
    EXPECT_EQ(offsetof(DEVMODEA, dmFields), 40u);
    EXPECT_EQ(offsetof(DEVMODEA, dmLogPixels), 102u);
    EXPECT_EQ(offsetof(DEVMODEA, dmBitsPerPel), 104u);
    EXPECT_EQ(offsetof(DEVMODEA, dmDisplayFrequency), 120u);
}

TEST(DisplaySettings, ChangeKeepsTheModeAndEveryLayerReportsIt) {
    struct Case {
        const char* why;
        DWORD fields;
        Mode asked;
        DWORD flags;
        LONG result;
        Mode after;
    } cases[] = {
        {"whole mode", kAll, {800, 600, 16, 75}, 0, DISP_CHANGE_SUCCESSFUL, {800, 600, 16, 75}},
        {"kept in the registry too", kAll, {1280, 1024, 24, 85}, CDS_UPDATEREGISTRY,
         DISP_CHANGE_SUCCESSFUL, {1280, 1024, 24, 85}},
        {"depth only", DM_BITSPERPEL, {1, 1, 8, 1}, 0, DISP_CHANGE_SUCCESSFUL, {1024, 768, 8, 60}},
        {"no fields", 0, {640, 480, 8, 60}, 0, DISP_CHANGE_SUCCESSFUL, kStart},
        {"test only", kAll, {800, 600, 16, 75}, CDS_TEST, DISP_CHANGE_SUCCESSFUL, kStart},
        {"size not offered", kAll, {1000, 700, 32, 60}, 0, DISP_CHANGE_BADMODE, kStart},
        {"depth not offered", DM_BITSPERPEL, {0, 0, 15, 0}, 0, DISP_CHANGE_BADMODE, kStart},
        {"rate not offered", DM_DISPLAYFREQUENCY, {0, 0, 0, 100}, CDS_TEST, DISP_CHANGE_BADMODE,
         kStart},
    };
    // A fresh machine per case keeps changes from leaking. Traced for depth only: just
    // DM_BITSPERPEL is set, so the 1s are ignored and the result is 1024x768 at 8 bits and 60 Hz.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.why);
        TestMachine m;
        DEVMODEA record = Request(c.fields, c.asked);
        // CDS_TEST and refused requests report their result yet leave kStart in place.
        EXPECT_EQ(ChangeDisplaySettingsA(&record, c.flags), c.result);
        ExpectMode(Current(), c.after);
    }
}

TEST(DisplaySettings, BadArgumentsChangeNothing) {
    TestMachine m(DisplayMachine("98", 2));
    DEVMODEA record = Request(kAll, {800, 600, 16, 60});
    // This two-monitor machine has no DISPLAY9.
    EXPECT_EQ(ChangeDisplaySettingsExA("\\\\.\\DISPLAY9", &record, nullptr, 0, nullptr),
              DISP_CHANGE_BADPARAM);
    // A dmSize short of dmICMMethod is refused, and ChangeDisplaySettingsExA reports it as a bad
    // mode, not a bad parameter.
    record.dmSize = offsetof(DEVMODEA, dmICMMethod) - 1;
    EXPECT_EQ(ChangeDisplaySettingsExA(nullptr, &record, nullptr, 0, nullptr),
              DISP_CHANGE_BADMODE);
    ExpectMode(Current(), kStart);

    DEVMODEA out;
    std::memset(&out, 0xcc, sizeof out);
    out.dmSize = offsetof(DEVMODEA, dmICMMethod) - 1;
    SetLastError(0xdeadbeef);
    // The same short size fails EnumDisplaySettingsA, which then writes nothing, as the 0xcc width
    // shows.
    EXPECT_FALSE(EnumDisplaySettingsA(nullptr, ENUM_CURRENT_SETTINGS, &out));
    EXPECT_EQ(GetLastError(), DWORD(ERROR_INVALID_PARAMETER));
    EXPECT_EQ(out.dmPelsWidth, 0xccccccccu);
    out.dmSize = sizeof out;
    SetLastError(0xdeadbeef);
    EXPECT_FALSE(EnumDisplaySettingsA("\\\\.\\DISPLAY9", ENUM_CURRENT_SETTINGS, &out));
    EXPECT_EQ(GetLastError(), DWORD(ERROR_INVALID_PARAMETER));
}

TEST(DisplaySettings, ShortRecordIsFilledUpToItsSize) {
    TestMachine m;
    struct {
        DEVMODEA record;
        unsigned char guard[8];
    } buffer;
    std::memset(&buffer, 0xcc, sizeof buffer);
    // Ending at dmICMMethod, one byte longer than the size refused above, is the shortest record
    // accepted.
    const WORD shortSize = offsetof(DEVMODEA, dmICMMethod);
    buffer.record.dmSize = shortSize;
    ASSERT_TRUE(EnumDisplaySettingsA(nullptr, ENUM_CURRENT_SETTINGS, &buffer.record));
    EXPECT_EQ(buffer.record.dmSize, shortSize);
    EXPECT_STREQ(reinterpret_cast<const char*>(buffer.record.dmDeviceName), "\\\\.\\DISPLAY1");
    // DM_DISPLAYFLAGS is reported alongside the four mode fields.
    EXPECT_EQ(buffer.record.dmFields, DWORD(kAll | DM_DISPLAYFLAGS));
    EXPECT_EQ(buffer.record.dmPelsWidth, 1024u);
    EXPECT_EQ(buffer.record.dmDisplayFrequency, 60u);
    EXPECT_EQ(buffer.record.dmICMMethod, 0xccccccccu) << "written past dmSize";
    // The guard after the record must stay untouched too.
    EXPECT_EQ(buffer.guard[0], 0xcc);
}

TEST(DisplaySettings, EveryListedModeIsAcceptedAndTheStartModeIsListed) {
    // A 95 machine starting at 4 bits per pixel, so the list must include that low depth.
    TestMachine m(DisplayMachine("95", 1).Set("screen", "bits_per_pixel", "4"));
    DEVMODEA record{};
    record.dmSize = sizeof record;
    DWORD count = 0;
    bool startListed = false;
    while (EnumDisplaySettingsA(nullptr, count, &record)) {
        startListed |= record.dmPelsWidth == 1024 && record.dmBitsPerPel == 4;
        // Naming all four fields turns each listed mode into a complete request.
        record.dmFields = kAll;
        EXPECT_EQ(ChangeDisplaySettingsA(&record, CDS_TEST), DISP_CHANGE_SUCCESSFUL) << count;
        ++count;
    }
    EXPECT_GT(count, 10u);
    EXPECT_TRUE(startListed);
}

TEST(DisplaySettings, NullModeReturnsToTheMachinesOwnMode) {
    TestMachine m;
    DEVMODEA record = Request(kAll, {800, 600, 16, 75});
    // Even without CDS_UPDATEREGISTRY, the new mode is kept in the Mode value read below.
    ASSERT_EQ(ChangeDisplaySettingsA(&record, 0), DISP_CHANGE_SUCCESSFUL);
    HKEY key;
    ASSERT_EQ(RegOpenKeyExA(HKEY_LOCAL_MACHINE, "Config\\0001\\Display\\Adapter1", 0, KEY_READ,
                            &key), ERROR_SUCCESS);
    char text[32] = {};
    DWORD size = sizeof text;
    EXPECT_EQ(RegQueryValueExA(key, "Mode", nullptr, nullptr, reinterpret_cast<BYTE*>(text), &size),
              ERROR_SUCCESS);
    EXPECT_STREQ(text, "800,600,16,75");
    // A null mode restores kStart and removes the Mode value.
    EXPECT_EQ(ChangeDisplaySettingsA(nullptr, 0), DISP_CHANGE_SUCCESSFUL);
    ExpectMode(Current(), kStart);
    EXPECT_EQ(RegQueryValueExA(key, "Mode", nullptr, nullptr, nullptr, nullptr),
              ERROR_FILE_NOT_FOUND);
    RegCloseKey(key);
}

// A mode written into the registry by other means (an import, another
// program) shows at once, though every layer keeps the mode it read.
TEST(DisplaySettings, ModeWrittenBehindTheirBackIsSeen) {
    TestMachine m;
    ExpectMode(Current(), kStart);
    EXPECT_EQ(GetSystemMetrics(SM_CXSCREEN), kStart.width);
    HKEY key;
    ASSERT_EQ(RegCreateKeyExA(HKEY_LOCAL_MACHINE, "Config\\0001\\Display\\Adapter1", 0, nullptr,
                              0, KEY_ALL_ACCESS, nullptr, &key, nullptr),
              ERROR_SUCCESS);
    const char mode[] = "640,480,8,60";
    ASSERT_EQ(RegSetValueExA(key, "Mode", 0, REG_SZ, reinterpret_cast<const BYTE*>(mode),
                             sizeof mode),
              ERROR_SUCCESS);
    // The next call sees the written mode without any ChangeDisplaySettings call.
    EXPECT_EQ(GetSystemMetrics(SM_CXSCREEN), 640);
    HDC screen = GetDC(nullptr);
    EXPECT_EQ(GetDeviceCaps(screen, BITSPIXEL), 8);
    ReleaseDC(nullptr, screen);
    RegDeleteValueA(key, "Mode");
    RegCloseKey(key);
    // Deleting the value brings back the machine's start mode.
    EXPECT_EQ(GetSystemMetrics(SM_CXSCREEN), kStart.width);
}

TEST(DisplaySettings, SecondAdapterChangesItsMonitorOnly) {
    TestMachine m(DisplayMachine("98", 2));
    // Bits and rate are not named in fields, so the adapter keeps 32 bits and 60 Hz.
    DEVMODEA record = Request(DM_PELSWIDTH | DM_PELSHEIGHT, {640, 480, 0, 0});
    // Device names match without regard to case: display2 finds DISPLAY2.
    ASSERT_EQ(ChangeDisplaySettingsExA("\\\\.\\display2", &record, nullptr, 0, nullptr),
              DISP_CHANGE_SUCCESSFUL);
    ExpectMode(Current("\\\\.\\DISPLAY2"), {640, 480, 32, 60});
    ExpectMode(Current(), kStart);
    MONITORINFO info{};
    info.cbSize = sizeof info;
    // (1100, 10) lies on the second monitor, which starts at x 1024.
    ASSERT_TRUE(GetMonitorInfoA(MonitorFromPoint({1100, 10}, MONITOR_DEFAULTTONULL), &info));
    // The monitor keeps its left edge and shrinks to 640x480. Its work area was 30 pixels short of
    // 600 and is now 30 short of 480.
    EXPECT_EQ(info.rcMonitor.left, 1024);
    EXPECT_EQ(info.rcMonitor.right, 1024 + 640);
    EXPECT_EQ(info.rcMonitor.bottom, 480);
    EXPECT_EQ(info.rcWork.bottom, 450) << "the work area keeps its margin";
}

TEST(DisplaySettings, WindowsAreToldOfAChange) {
    TestMachine m;
    WNDCLASSA wc{};
    wc.lpfnWndProc = DefWindowProcA;
    wc.lpszClassName = "DisplayChangeWatcher";
    RegisterClassA(&wc);
    HWND window = CreateWindowExA(0, wc.lpszClassName, "", WS_OVERLAPPED, 0, 0, 10, 10, nullptr,
                                  nullptr, nullptr, nullptr);
    ASSERT_NE(window, nullptr);
    MSG msg;
    DEVMODEA record = Request(kAll, {800, 600, 16, 75});
    // A test-only change posts no WM_DISPLAYCHANGE.
    ASSERT_EQ(ChangeDisplaySettingsA(&record, CDS_TEST), DISP_CHANGE_SUCCESSFUL);
    EXPECT_FALSE(PeekMessageA(&msg, window, WM_DISPLAYCHANGE, WM_DISPLAYCHANGE, PM_REMOVE));

    ASSERT_EQ(ChangeDisplaySettingsA(&record, 0), DISP_CHANGE_SUCCESSFUL);
    ASSERT_TRUE(PeekMessageA(&msg, window, WM_DISPLAYCHANGE, WM_DISPLAYCHANGE, PM_REMOVE));
    // wParam carries bits per pixel; lParam carries width in the low word and height in the high
    // word.
    EXPECT_EQ(msg.wParam, WPARAM(16));
    EXPECT_EQ(msg.lParam, MAKELPARAM(800, 600));

    ASSERT_EQ(ChangeDisplaySettingsA(&record, 0), DISP_CHANGE_SUCCESSFUL);
    EXPECT_FALSE(PeekMessageA(&msg, window, WM_DISPLAYCHANGE, WM_DISPLAYCHANGE, PM_REMOVE))
        << "the same mode again changes nothing";
    DestroyWindow(window);
}

TEST(DisplaySettings, FoundByNameOnEveryOs) {
    // Each OS's user32 must export both names.
    for (const char* os : {"95", "NT4", "2000"}) {
        TestMachine m(DisplayMachine(os, 1));
        HMODULE user32 = GetModuleHandleA("user32.dll");
        EXPECT_NE(GetProcAddress(user32, "ChangeDisplaySettingsA"), nullptr) << os;
        EXPECT_NE(GetProcAddress(user32, "EnumDisplaySettingsA"), nullptr) << os;
    }
}
