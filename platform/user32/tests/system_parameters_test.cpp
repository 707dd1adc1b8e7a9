/*
 * Tests how SystemParametersInfoA reads and writes the non-client and icon metric records, how it
 * checks their sizes, how stored changes land under kMetricsKey in the user's registry, and how a
 * change reaches GetSystemMetrics, other processes and top-level windows. NonClient and Icons
 * fetch a record after filling it with 0xcc. StoredText and StoredFont read back what a set
 * stored, and StoreText writes a value as another process would. Each test builds its own
 * TestMachine first, so each one starts with no stored metrics key, as the "<no key>" checks show.
 */
#include <gtest/gtest.h>

#include <cstring>
#include <string>

#include "testing/test_machine.h"
#include "win32.h"
#include "window_programs.h"

using vyx::testing::DescriptionBuilder;
using vyx::testing::TestMachine;

namespace {

constexpr const char* kMetricsKey = "Control Panel\\Desktop\\WindowMetrics";

NONCLIENTMETRICSA NonClient() {
    NONCLIENTMETRICSA m;
    // The fill keeps any field the call does not write recognisable, instead of leaving stack
    // garbage in it.
    std::memset(&m, 0xcc, sizeof m);
    // cbSize and the size argument both get the full record size; RecordSizesAreChecked shows that
    // smaller, larger and zero sizes are refused.
    m.cbSize = sizeof m;
    EXPECT_TRUE(SystemParametersInfoA(SPI_GETNONCLIENTMETRICS, sizeof m, &m, 0));
    return m;
}

ICONMETRICSA Icons() {
    ICONMETRICSA m;
    std::memset(&m, 0xcc, sizeof m);
    m.cbSize = sizeof m;
    EXPECT_TRUE(SystemParametersInfoA(SPI_GETICONMETRICS, sizeof m, &m, 0));
    return m;
}

std::string StoredText(const char* name) {
    HKEY key;
    if (RegOpenKeyExA(HKEY_CURRENT_USER, kMetricsKey, 0, KEY_READ, &key) != ERROR_SUCCESS)
        return "<no key>";
    char text[64] = "";
    DWORD type = 0, size = sizeof text;
    LONG status = RegQueryValueExA(key, name, nullptr, &type, reinterpret_cast<BYTE*>(text), &size);
    RegCloseKey(key);
    if (status != ERROR_SUCCESS) return "<none>";
    return type == REG_SZ ? std::string(text) : "<type " + std::to_string(type) + ">";
}

// True only when the value exists, is REG_BINARY and is exactly one LOGFONTA long; callers check
// the result before trusting font.
bool StoredFont(const char* name, LOGFONTA& font) {
    HKEY key;
    if (RegOpenKeyExA(HKEY_CURRENT_USER, kMetricsKey, 0, KEY_READ, &key) != ERROR_SUCCESS)
        return false;
    DWORD type = 0, size = sizeof font;
    LONG status = RegQueryValueExA(key, name, nullptr, &type, reinterpret_cast<BYTE*>(&font), &size);
    RegCloseKey(key);
    return status == ERROR_SUCCESS && type == REG_BINARY && size == sizeof font;
}

void StoreText(const char* name, const char* text) {
    HKEY key;
    // RegCreateKeyA makes the key if it is absent, so this also works on a fresh machine where
    // StoredText would answer "<no key>".
    ASSERT_EQ(RegCreateKeyA(HKEY_CURRENT_USER, kMetricsKey, &key), ERROR_SUCCESS);
    // The length counts the terminating zero, as REG_SZ data carries it.
    RegSetValueExA(key, name, 0, REG_SZ, reinterpret_cast<const BYTE*>(text),
                   DWORD(std::strlen(text) + 1));
    RegCloseKey(key);
}

}  // namespace

TEST(SystemParameters, RecordsKeepThePlatformsSizes) {
    // Pins the byte sizes of the A records, which callers pass as both cbSize and the size
    // argument.
    EXPECT_EQ(sizeof(NONCLIENTMETRICSA), 340u);
    EXPECT_EQ(sizeof(ICONMETRICSA), 76u);
}

TEST(SystemParameters, DefaultsFollowTheMachinesResolution) {
    struct Case {
        int dpi;
        LONG fontHeight;
    } cases[] = {{96, -11}, {120, -13}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.dpi);
        TestMachine m(DescriptionBuilder().Set("screen", "dpi", std::to_string(c.dpi)));
        NONCLIENTMETRICSA n = NonClient();
        EXPECT_EQ(n.iCaptionHeight, 18);
        EXPECT_EQ(n.iSmCaptionHeight, 14);
        EXPECT_EQ(n.iMenuHeight, 18);
        EXPECT_EQ(n.lfCaptionFont.lfHeight, c.fontHeight);
        EXPECT_EQ(n.lfCaptionFont.lfWeight, FW_BOLD);
        EXPECT_EQ(n.lfMessageFont.lfWeight, FW_NORMAL);
        EXPECT_STREQ(n.lfMenuFont.lfFaceName, "MS Sans Serif");
        ICONMETRICSA i = Icons();
        EXPECT_EQ(i.iHorzSpacing, 75);
        EXPECT_EQ(i.iTitleWrap, 1);
        EXPECT_EQ(i.lfFont.lfHeight, c.fontHeight);
        // Each metric is one more than the record's height: 18 in the record gives 19 here. The
        // later tests keep this, so 30 gives 31 and 25 gives 26.
        EXPECT_EQ(GetSystemMetrics(SM_CYCAPTION), 19);
        EXPECT_EQ(GetSystemMetrics(SM_CYSMCAPTION), 15);
        EXPECT_EQ(GetSystemMetrics(SM_CYMENU), 19);
        EXPECT_EQ(StoredText("CaptionHeight"), "<no key>") << "reading stores nothing";
    }
}

TEST(SystemParameters, RecordSizesAreChecked) {
    TestMachine m;
    struct Case {
        UINT action;
        UINT cbSize;
    } cases[] = {
        {SPI_GETNONCLIENTMETRICS, sizeof(NONCLIENTMETRICSA) - 1},
        {SPI_GETNONCLIENTMETRICS, sizeof(NONCLIENTMETRICSA) + 4},
        {SPI_SETNONCLIENTMETRICS, 0},
        {SPI_GETICONMETRICS, sizeof(ICONMETRICSA) + 1},
        {SPI_SETICONMETRICS, sizeof(NONCLIENTMETRICSA)},
        {SPI_GETICONMETRICS, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.action) + " size " + std::to_string(c.cbSize));
        NONCLIENTMETRICSA record;
        std::memset(&record, 0xcc, sizeof record);
        record.cbSize = c.cbSize;
        // A sentinel, so the check after the call sees the error that the call itself set.
        SetLastError(0xdeadbeef);
        // SPIF_UPDATEINIFILE is passed so the last check can also show that a refused set stores
        // nothing.
        EXPECT_FALSE(SystemParametersInfoA(c.action, c.cbSize, &record, SPIF_UPDATEINIFILE));
        EXPECT_EQ(GetLastError(), DWORD(ERROR_INVALID_PARAMETER));
        // The field right after cbSize still holds the fill, so the refusal came before anything
        // was written there.
        EXPECT_EQ(record.iBorderWidth, int(0xcccccccc)) << "nothing written";
    }
    SetLastError(0xdeadbeef);
    // A null record is refused the same way as a bad size.
    EXPECT_FALSE(SystemParametersInfoA(SPI_GETNONCLIENTMETRICS, 0, nullptr, 0));
    EXPECT_EQ(GetLastError(), DWORD(ERROR_INVALID_PARAMETER));
    EXPECT_EQ(StoredText("CaptionHeight"), "<no key>");
}

// Sizes as negative twips, fonts as the record itself: a 30-pixel caption at
// 120 dots per inch is 360 twips.
TEST(SystemParameters, StoredChangesTakeTheUsersRegistryForm) {
    TestMachine m(DescriptionBuilder().Set("screen", "dpi", "120"));
    NONCLIENTMETRICSA n = NonClient();
    n.iCaptionHeight = 30;
    n.iMenuHeight = 25;
    n.lfMenuFont.lfHeight = -23;
    std::strcpy(n.lfMenuFont.lfFaceName, "Tahoma");
    ASSERT_TRUE(SystemParametersInfoA(SPI_SETNONCLIENTMETRICS, sizeof n, &n, SPIF_UPDATEINIFILE));
    ICONMETRICSA i = Icons();
    i.iHorzSpacing = 135;
    i.iTitleWrap = 0;
    ASSERT_TRUE(SystemParametersInfoA(SPI_SETICONMETRICS, sizeof i, &i, SPIF_UPDATEINIFILE));

    // At 120 dpi one pixel is 12 twips. So the 25-pixel menu is stored as -300, the 135-pixel icon
    // spacing as -1620, and the untouched 1-pixel border as -12.
    EXPECT_EQ(StoredText("CaptionHeight"), "-360");
    EXPECT_EQ(StoredText("MenuHeight"), "-300");
    EXPECT_EQ(StoredText("BorderWidth"), "-12");
    EXPECT_EQ(StoredText("IconSpacing"), "-1620");
    // IconTitleWrap is stored as a plain 0 or 1, not in twips.
    EXPECT_EQ(StoredText("IconTitleWrap"), "0");
    EXPECT_EQ(StoredText("Shell Icon Size"), "<none>") << "not the metrics' value";
    LOGFONTA font;
    ASSERT_TRUE(StoredFont("MenuFont", font));
    EXPECT_EQ(font.lfHeight, -23);
    EXPECT_STREQ(font.lfFaceName, "Tahoma");
    // IconFont is stored as well, though only its presence is checked here.
    ASSERT_TRUE(StoredFont("IconFont", font));

    // The new values read back through both paths: the records, and GetSystemMetrics, which still
    // gives one pixel more.
    EXPECT_EQ(NonClient().iCaptionHeight, 30);
    EXPECT_EQ(Icons().iHorzSpacing, 135);
    EXPECT_EQ(GetSystemMetrics(SM_CYCAPTION), 31);
    EXPECT_EQ(GetSystemMetrics(SM_CYMENU), 26);
}

// What another process stores is what this one reads next; a value it
// cannot read leaves the default.
TEST(SystemParameters, StoredValuesAreReadFresh) {
    TestMachine m;
    // 18 is the default caption height.
    EXPECT_EQ(NonClient().iCaptionHeight, 18);
    struct Case {
        const char* text;
        int expected;
    } cases[] = {{"-450", 30}, {"25", 25}, {"", 18}, {"-30x", 18}, {"huge", 18}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        // Each store follows the previous read, so each read must go back to the registry rather
        // than reuse what the last one found.
        StoreText("CaptionHeight", c.text);
        EXPECT_EQ(NonClient().iCaptionHeight, c.expected);
    }
}

TEST(SystemParameters, ChangeForThisProcessAloneStoresNothing) {
    TestMachine m;
    NONCLIENTMETRICSA n = NonClient();
    n.iMenuHeight = 40;
    // A flag of 0 makes the change visible to this process's reads but creates no key.
    ASSERT_TRUE(SystemParametersInfoA(SPI_SETNONCLIENTMETRICS, sizeof n, &n, 0));
    EXPECT_EQ(NonClient().iMenuHeight, 40);
    EXPECT_EQ(StoredText("MenuHeight"), "<no key>");
}

TEST(SystemParameters, WindowsOfOtherProcessesTakeTheNewCaption) {
    TestMachine m(vyx::testing::WithWindowFixtures());
    vyx::testing::WindowProgram program("captioned");
    ASSERT_TRUE(program.Started());
    HWND other = nullptr;
    // The window is created in the other process, so this pumps until it exists.
    ASSERT_TRUE(vyx::testing::PumpUntil([&] {
        other = FindWindowA("VyxPlain", "captioned");
        return other != nullptr;
    }));
    RECT client;
    ASSERT_TRUE(vyx::testing::PumpUntil([&] {
        // The client height before the change is 150 less 2 × 4 less 19, where 19 is SM_CYCAPTION
        // for the default 18-pixel caption.
        return GetClientRect(other, &client) && client.bottom == 150 - 2 * 4 - 19;
    }));

    NONCLIENTMETRICSA n = NonClient();
    n.iCaptionHeight = 30;
    // With SPIF_SENDCHANGE the other window is expected to resize. Its client height then shrinks
    // by 12, the step from 19 to 31.
    ASSERT_TRUE(SystemParametersInfoA(SPI_SETNONCLIENTMETRICS, sizeof n, &n,
                                      SPIF_UPDATEINIFILE | SPIF_SENDCHANGE));
    EXPECT_TRUE(vyx::testing::PumpUntil([&] {
        return GetClientRect(other, &client) && client.bottom == 150 - 2 * 4 - 31;
    })) << "client height " << client.bottom;
}

TEST(SystemParameters, SendChangeTellsTopLevelWindows) {
    TestMachine m;
    // A window that uses only DefWindowProcA, to see whether a WM_SETTINGCHANGE is queued for it.
    WNDCLASSA wc{};
    wc.lpfnWndProc = DefWindowProcA;
    wc.lpszClassName = "SettingWatcher";
    RegisterClassA(&wc);
    HWND window = CreateWindowExA(0, wc.lpszClassName, "", WS_OVERLAPPED, 0, 0, 10, 10, nullptr,
                                  nullptr, nullptr, nullptr);
    ASSERT_NE(window, nullptr);
    ICONMETRICSA i = Icons();
    MSG msg;
    ASSERT_TRUE(SystemParametersInfoA(SPI_SETICONMETRICS, sizeof i, &i, SPIF_UPDATEINIFILE));
    // Storing without SPIF_SENDCHANGE queues no notice.
    EXPECT_FALSE(PeekMessageA(&msg, window, WM_SETTINGCHANGE, WM_SETTINGCHANGE, PM_REMOVE));
    ASSERT_TRUE(SystemParametersInfoA(SPI_SETICONMETRICS, sizeof i, &i, SPIF_SENDCHANGE));
    // With SPIF_SENDCHANGE, PeekMessageA finds the notice in the window's queue, with the action
    // in wParam.
    ASSERT_TRUE(PeekMessageA(&msg, window, WM_SETTINGCHANGE, WM_SETTINGCHANGE, PM_REMOVE));
    EXPECT_EQ(msg.wParam, WPARAM(SPI_SETICONMETRICS));
    DestroyWindow(window);
}
