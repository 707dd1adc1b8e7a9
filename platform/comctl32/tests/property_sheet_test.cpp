/*
 * Tests property sheets built from sheet_helpers page templates, whose pages append a Heard entry
 * (page number and event) to g_heard and can be told by g_answers to refuse a notification.
 * TwoPages creates two page handles and builds modeless or modal sheets from them, and Take drains
 * what was heard. The tests check the order of notifications as pages are created, turned,
 * applied, cancelled and released, and tab texts and icons. They also cover the driver's steps,
 * bad input, a sheet turned by another process and allocation failure. Because the helpers share
 * global state, each sheet is built after TwoPages clears it.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <string>

#include "sheet_helpers.h"
#include "testing/failing_allocations.h"
#include "testing/screen.h"
#include "testing/test_machine.h"
#include "user32/harness/ui_driver.h"
#include "user32/harness/ui_record.h"
#include "win32.h"

using namespace sheet_test;
using vyx::testing::TestMachine;
namespace ui = vyx::user32::ui;

namespace {

// Two pages: "First" by title, the second titled by its template.
struct TwoPages {
    // The first page's template title is replaced by the title "First" given below; the second
    // keeps "Second" from its template and holds the control 1068 that later tests find as its
    // edit.
    PageTemplate first{"unused", 200, 100}, second{"Second", 220, 120, 1068};
    // Header points the sheet at this array, so a TwoPages must outlive any sheet made from it.
    HPROPSHEETPAGE handles[2] = {};
    TwoPages() {
        g_heard.clear();
        g_answers.clear();
        // The second argument is the number the page's notifications are heard under: 0 and 1
        // here.
        PROPSHEETPAGEA a = Description(first, 0, "First"), b = Description(second, 1, nullptr);
        handles[0] = CreatePropertySheetPageA(&a);
        handles[1] = CreatePropertySheetPageA(&b);
    }
    PROPSHEETHEADERA Header(DWORD flags) {
        PROPSHEETHEADERA h{};
        h.dwSize = sizeof h;
        h.dwFlags = flags;
        h.pszCaption = "Display";
        h.nPages = 2;
        h.phpage = handles;
        return h;
    }
    HWND Modeless() {
        // PSH_PROPTITLE makes the caption "Display Properties".
        PROPSHEETHEADERA h = Header(PSH_MODELESS | PSH_PROPTITLE);
        return reinterpret_cast<HWND>(PropertySheetA(&h));
    }
};

// Reads a tab's text into a 64-char buffer; a failed read leaves it empty.
std::string TabText(HWND tab, int index) {
    char text[64] = "";
    TCITEMA item{};
    item.mask = TCIF_TEXT;
    item.pszText = text;
    item.cchTextMax = sizeof text;
    SendMessageA(tab, TCM_GETITEMA, static_cast<WPARAM>(index), reinterpret_cast<LPARAM>(&item));
    return text;
}

// Acts as a button click: BN_CLICKED from the given identifier, with no control window.
void Press(HWND sheet, int id) { SendMessageA(sheet, WM_COMMAND, MAKEWPARAM(id, BN_CLICKED), 0); }

// What the pages heard since the last call.
std::vector<Heard> Take() {
    std::vector<Heard> heard;
    heard.swap(g_heard);
    return heard;
}

}  // namespace

TEST(PropertySheet, ModelessSheetTellsPagesInOrderWhileTheMessageIsSent) {
    TestMachine m;
    TwoPages p;
    HWND sheet = p.Modeless();
    ASSERT_NE(sheet, nullptr);
    char caption[64] = "";
    GetWindowTextA(sheet, caption, sizeof caption);
    EXPECT_STREQ(caption, "Display Properties");
    // Only the shown page is created; the second is made when first turned to.
    EXPECT_EQ(Take(), (std::vector<Heard>{{0, "create"}, {0, "init"}, {0, "setactive"}}));

    HWND tab = PropSheet_GetTabControl(sheet);
    ASSERT_EQ(GetDlgCtrlID(tab), ID_SHEET_TABS);
    EXPECT_EQ(TabCtrl_GetItemCount(tab), 2);
    EXPECT_EQ(TabText(tab, 0), "First");
    EXPECT_EQ(TabText(tab, 1), "Second");

    // Each step's notifications have all arrived when the send returns.
    ASSERT_TRUE(PropSheet_SetCurSel(sheet, nullptr, 1));
    EXPECT_EQ(Take(), (std::vector<Heard>{{0, "killactive"}, {1, "create"}, {1, "init"},
                                          {1, "setactive"}}));
    HWND second = PropSheet_GetCurrentPageHwnd(sheet);
    EXPECT_EQ(GetParent(second), sheet);
    EXPECT_TRUE(IsWindowVisible(second));
    EXPECT_EQ(TabCtrl_GetCurSel(tab), 1);

    HWND apply = GetDlgItem(sheet, ID_APPLY_NOW);
    EXPECT_FALSE(IsWindowEnabled(apply));
    PropSheet_Changed(sheet, second);
    EXPECT_TRUE(IsWindowEnabled(apply));
    Press(sheet, ID_APPLY_NOW);
    // Apply first sends killactive to the current page, then PSN_APPLY to every created page in
    // page order; the number after apply is 0 for Apply Now and 1 for OK.
    EXPECT_EQ(Take(), (std::vector<Heard>{{1, "killactive"}, {0, "apply:0"}, {1, "apply:0"}}));
    // Applying disables Apply Now again until the next PSN_CHANGED.
    EXPECT_FALSE(IsWindowEnabled(apply));

    // A page that refuses to be left keeps the sheet where it is.
    g_answers.push_back({1, PSN_KILLACTIVE, TRUE});
    EXPECT_FALSE(PropSheet_SetCurSel(sheet, nullptr, 0));
    EXPECT_EQ(PropSheet_GetCurrentPageHwnd(sheet), second);
    // Discards the refused killactive so the next check starts empty.
    Take();

    // A click on the first tab turns the page.
    RECT r{};
    ASSERT_TRUE(SendMessageA(tab, TCM_GETITEMRECT, 0, reinterpret_cast<LPARAM>(&r)));
    // The midpoint of the first tab; y 5 is inside the tab row.
    SendMessageA(tab, WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM((r.left + r.right) / 2, 5));
    // The first page already exists, so it is only made active again, without create or init.
    EXPECT_EQ(Take(), (std::vector<Heard>{{1, "killactive"}, {0, "setactive"}}));
    EXPECT_FALSE(IsWindowVisible(second));

    Press(sheet, IDOK);
    EXPECT_EQ(Take(), (std::vector<Heard>{{0, "killactive"}, {0, "apply:1"}, {1, "apply:1"}}));
    EXPECT_EQ(PropSheet_GetCurrentPageHwnd(sheet), nullptr);  // done: the caller destroys it
    ASSERT_TRUE(IsWindow(sheet));
    DestroyWindow(sheet);
    // Destroying the sheet releases each page once, in page order.
    EXPECT_EQ(Take(), (std::vector<Heard>{{0, "release"}, {1, "release"}}));
}

TEST(PropertySheet, PageIconsShowLeftOfTheirTitles) {
    TestMachine m;
    g_heard.clear();
    PageTemplate t{"Page", 200, 100};
    std::string file = std::string("Z:") + VYX_FIXTURE_DIR + "/page.ico";
    HICON icon = static_cast<HICON>(
        LoadImageA(nullptr, file.c_str(), IMAGE_ICON, 16, 16, LR_LOADFROMFILE));
    ASSERT_NE(icon, nullptr);
    // All three titles have four letters, so tab widths differ only by an icon.
    PROPSHEETPAGEA pages[] = {Description(t, 0, "Aaaa"), Description(t, 1, "Bbbb"),
                              Description(t, 2, "Cccc")};
    pages[0].dwFlags |= PSP_USEHICON;
    pages[0].hIcon = icon;
    // With no such icon resource the third tab is drawn without an image.
    pages[2].dwFlags |= PSP_USEICONID;  // a resource the module does not have
    pages[2].pszIcon = MAKEINTRESOURCEA(4242);
    PROPSHEETHEADERA h{};
    h.dwSize = sizeof h;
    h.dwFlags = PSH_MODELESS | PSH_PROPSHEETPAGE;
    h.pszCaption = "Icons";
    h.nPages = 3;
    h.ppsp = pages;
    HWND sheet = reinterpret_cast<HWND>(PropertySheetA(&h));
    ASSERT_NE(sheet, nullptr);
    HWND tab = PropSheet_GetTabControl(sheet);
    int images[3];
    RECT rects[3];
    for (int i = 0; i < 3; ++i) {
        TCITEMA item{};
        item.mask = TCIF_IMAGE;
        ASSERT_TRUE(SendMessageA(tab, TCM_GETITEMA, WPARAM(i), reinterpret_cast<LPARAM>(&item)));
        images[i] = item.iImage;
        SendMessageA(tab, TCM_GETITEMRECT, WPARAM(i), reinterpret_cast<LPARAM>(&rects[i]));
    }
    // Only the page given an icon has an image, the first in the tab's image list; the others read
    // -1.
    EXPECT_EQ(images[0], 0);
    EXPECT_EQ(images[1], -1);
    EXPECT_EQ(images[2], -1);
    // The same length of title: the tab with an icon is wider by the icon and its gap.
    EXPECT_EQ((rects[0].right - rects[0].left) - (rects[1].right - rects[1].left), 16 + 3);
    DestroyWindow(sheet);
    DestroyIcon(icon);
}

TEST(PropertySheet, RefusedApplyAndCancelKeepTheSheetOpen) {
    TestMachine m;
    TwoPages p;
    HWND sheet = p.Modeless();
    PropSheet_SetCurSel(sheet, nullptr, 1);
    PropSheet_SetCurSel(sheet, nullptr, 0);
    Take();
    // The second page finds its values bad: the sheet turns to it and stays.
    g_answers.push_back({1, PSN_APPLY, PSNRET_INVALID_NOCHANGEPAGE});
    Press(sheet, IDOK);
    EXPECT_EQ(Take(), (std::vector<Heard>{{0, "killactive"}, {0, "apply:1"}, {1, "apply:1"},
                                          {1, "setactive"}}));
    HWND second = PropSheet_GetCurrentPageHwnd(sheet);
    ASSERT_NE(second, nullptr);
    // The current page is the second, by the number kept in its DWL_USER.
    EXPECT_EQ(GetWindowLongA(second, DWL_USER), 1);

    // The refusal is used once: the first Cancel is refused, the second closes the sheet with
    // reset to both pages.
    g_answers.push_back({1, PSN_QUERYCANCEL, TRUE});
    Press(sheet, IDCANCEL);
    EXPECT_EQ(PropSheet_GetCurrentPageHwnd(sheet), second);
    Press(sheet, IDCANCEL);
    EXPECT_EQ(Take(), (std::vector<Heard>{{1, "querycancel"}, {1, "querycancel"}, {0, "reset"},
                                          {1, "reset"}}));
    EXPECT_EQ(PropSheet_GetCurrentPageHwnd(sheet), nullptr);
    DestroyWindow(sheet);
}

TEST(PropertySheet, EveryPageIsReleasedOnceWhoeverDestroysIt) {
    TestMachine m;
    enum Way { CallerBeforeSheet, SheetNeverShown, CallerWhileInSheet, RemovedFromSheet };
    // Each way of ending a page must still release it exactly once, and create it only if it was
    // shown.
    for (Way way : {CallerBeforeSheet, SheetNeverShown, CallerWhileInSheet, RemovedFromSheet}) {
        SCOPED_TRACE(way);
        TwoPages p;
        if (way == CallerBeforeSheet) {
            // Destroyed before any sheet: released, never created, and the handle is then refused
            // with ERROR_INVALID_HANDLE.
            EXPECT_TRUE(DestroyPropertySheetPage(p.handles[1]));
            EXPECT_EQ(Count(1, "create"), 0);
            EXPECT_EQ(Count(1, "release"), 1);
            SetLastError(0);
            EXPECT_FALSE(DestroyPropertySheetPage(p.handles[1]));
            EXPECT_EQ(GetLastError(), DWORD(ERROR_INVALID_HANDLE));
            // Destroys the first page too, so it does not outlive the machine.
            EXPECT_TRUE(DestroyPropertySheetPage(p.handles[0]));
            continue;
        }
        HWND sheet = p.Modeless();
        ASSERT_NE(sheet, nullptr);
        // Turning to page 1 creates its window; SheetNeverShown skips this so it is never created.
        if (way != SheetNeverShown) PropSheet_SetCurSel(sheet, nullptr, 1);
        if (way == CallerWhileInSheet) {
            // Destroying a page the sheet still holds succeeds, yet the sheet's own destruction
            // does not release it again.
            EXPECT_TRUE(DestroyPropertySheetPage(p.handles[1]));
        }
        if (way == RemovedFromSheet) {
            // Removed by handle with index 0; the sheet releases it then and not again on
            // destruction.
            EXPECT_TRUE(SendMessageA(sheet, PSM_REMOVEPAGE, 0, LPARAM(p.handles[1])));
        }
        DestroyWindow(sheet);
        EXPECT_EQ(Count(0, "release"), 1);
        EXPECT_EQ(Count(1, "release"), 1);
        EXPECT_EQ(Count(1, "create"), way == SheetNeverShown ? 0 : 1);
        // After any of these ways the handle is no longer valid.
        EXPECT_FALSE(DestroyPropertySheetPage(p.handles[1]));
    }
}

TEST(PropertySheet, ModalSheetIsPressedByTheDriverAndRecorded) {
    TestMachine m;
    struct Case {
        const char* steps;
        INT_PTR result;
        // Click 2 cancels, giving 0 and a last "reset"; click 1 is OK, giving 1 and a last
        // "apply:1". Release comes after, page 0 then page 1.
        const char* lastHeard;
    } cases[] = {{"click 2", 0, "reset"}, {"click 1", 1, "apply:1"}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.steps);
        TwoPages p;
        std::string error;
        ASSERT_TRUE(ui::AddSteps(c.steps, error)) << error;
        PROPSHEETHEADERA h = p.Header(PSH_NOAPPLYNOW);
        EXPECT_EQ(PropertySheetA(&h), c.result);
        std::vector<Heard> heard = Take();
        ASSERT_GE(heard.size(), 3u);
        EXPECT_EQ(heard[heard.size() - 3].what, c.lastHeard);
        EXPECT_EQ(heard[heard.size() - 2], (Heard{0, "release"}));
        EXPECT_EQ(heard.back(), (Heard{1, "release"}));
    }
    bool found = false;
    for (const ui::Shown& s : ui::ReadShown()) {
        if (s.caption != "Display") continue;
        found = true;
        EXPECT_EQ(s.by, "test");
        EXPECT_EQ(s.controls.at(IDOK), "OK");
        // The recorded controls include Apply Now even under PSH_NOAPPLYNOW.
        EXPECT_EQ(s.controls.count(ID_APPLY_NOW), 1u);
    }
    EXPECT_TRUE(found);
}

TEST(PropertySheet, DriverTurnsTabsAndAsksForHelpOnAPageControl) {
    TestMachine m;
    TwoPages p;
    std::string error;
    // Turns to page 1, asks help on its control 1068, types into it, then presses OK.
    ASSERT_TRUE(ui::AddSteps("tab 1\nhelp 1068\ntype 1068 \"x\"\nclick 1", error)) << error;
    PROPSHEETHEADERA h = p.Header(0);
    EXPECT_EQ(PropertySheetA(&h), 1);
    std::vector<Heard> heard = Take();
    auto at = [&](const Heard& wanted) {
        // A missing entry gives the size of heard, which is larger than any index found.
        return std::find(heard.begin(), heard.end(), wanted) - heard.begin();
    };
    EXPECT_LT(at({1, "setactive"}), at({1, "help:1068"}));
    EXPECT_LT(at({1, "help:1068"}), at({1, "apply:1"}));
    // Shows that apply:1 was heard at all.
    EXPECT_LT(at({1, "apply:1"}), static_cast<long>(heard.size()));
}

TEST(PropertySheet, BadRequestsAreRefused) {
    TestMachine m;
    // A null header is refused with -1.
    EXPECT_EQ(PropertySheetA(nullptr), -1);
    PROPSHEETPAGEA d{};
    // 40 matches no page record size, so the page is refused with ERROR_INVALID_PARAMETER.
    d.dwSize = 40;
    SetLastError(0);
    EXPECT_EQ(CreatePropertySheetPageA(&d), nullptr);
    EXPECT_EQ(GetLastError(), DWORD(ERROR_INVALID_PARAMETER));

    // The shorter record without header titles is taken; handles fit 32 bits.
    TwoPages p;
    PageTemplate t("Third", 100, 50);
    PROPSHEETPAGEA shorter = Description(t, 2, nullptr);
    // PROPSHEETPAGEA_V1_SIZE, the shorter record, is accepted.
    shorter.dwSize = PROPSHEETPAGEA_V1_SIZE;
    HPROPSHEETPAGE third = CreatePropertySheetPageA(&shorter);
    ASSERT_NE(third, nullptr);
    for (HPROPSHEETPAGE h : {p.handles[0], p.handles[1], third}) {
        UINT_PTR value = reinterpret_cast<UINT_PTR>(h);
        EXPECT_NE(value, 0u);
        // Every handle is nonzero and below 0xFFFFFFFF, so it survives a trip through a 32-bit
        // value as the registry test below needs.
        EXPECT_LT(value, 0xFFFFFFFFu);
    }
    EXPECT_NE(p.handles[0], p.handles[1]);

    HWND sheet = p.Modeless();
    // PSM_SETCURSEL by handle fails for a page the sheet does not hold; once added it succeeds and
    // its tab shows the template title.
    EXPECT_FALSE(SendMessageA(sheet, PSM_SETCURSEL, 0, LPARAM(third)));  // not in this sheet
    EXPECT_TRUE(SendMessageA(sheet, PSM_ADDPAGE, 0, LPARAM(third)));
    EXPECT_TRUE(SendMessageA(sheet, PSM_SETCURSEL, 0, LPARAM(third)));
    EXPECT_EQ(TabText(PropSheet_GetTabControl(sheet), 2), "Third");
    DestroyWindow(sheet);
    // Pages added later are released by the sheet when it is destroyed.
    EXPECT_EQ(Count(2, "release"), 1);
}

TEST(PropertySheet, APageHandleStoredInTheRegistryTurnsTheSheetFromAnotherProcess) {
    TestMachine m(vyx::testing::DescriptionBuilder().Install("C:\\VYXTEST\\sheettest.exe",
                                                             "sheettest.exe"));
    TwoPages p;
    PROPSHEETHEADERA h = p.Header(PSH_MODELESS);
    h.pszCaption = "Far sheet";
    HWND sheet = reinterpret_cast<HWND>(PropertySheetA(&h));
    ASSERT_NE(sheet, nullptr);
    HKEY key = nullptr;
    ASSERT_EQ(RegCreateKeyExA(HKEY_LOCAL_MACHINE, "Software\\VyxTest", 0, nullptr, 0,
                              KEY_ALL_ACCESS, nullptr, &key, nullptr),
              ERROR_SUCCESS);
    // Cut to 32 bits to fit a REG_DWORD; the handle checks above show nothing is lost.
    DWORD handle = static_cast<DWORD>(reinterpret_cast<UINT_PTR>(p.handles[1]));
    RegSetValueExA(key, "Page", 0, REG_DWORD, reinterpret_cast<BYTE*>(&handle), sizeof handle);

    // The other process gets the sheet's caption on its command line.
    std::string line = "C:\\VYXTEST\\sheettest.exe \"Far sheet\"";
    STARTUPINFOA startup{};
    startup.cb = sizeof startup;
    PROCESS_INFORMATION info{};
    ASSERT_TRUE(CreateProcessA(nullptr, line.data(), nullptr, nullptr, FALSE, 0, nullptr, nullptr,
                               &startup, &info));
    // The sheet answers the other process's sends while this thread pumps.
    while (WaitForSingleObject(info.hProcess, 5) == WAIT_TIMEOUT) {
        MSG msg;
        while (PeekMessageA(&msg, nullptr, 0, 0, PM_REMOVE)) DispatchMessageA(&msg);
    }
    CloseHandle(info.hProcess);
    CloseHandle(info.hThread);

    DWORD selected = 0, tabs = 0, size = sizeof selected;
    // Values the other process left in the key: the selected index and the tab count it read from
    // the sheet.
    RegQueryValueExA(key, "Selected", nullptr, nullptr, reinterpret_cast<BYTE*>(&selected), &size);
    size = sizeof tabs;
    RegQueryValueExA(key, "Tabs", nullptr, nullptr, reinterpret_cast<BYTE*>(&tabs), &size);
    RegCloseKey(key);
    EXPECT_EQ(selected, 1u);
    EXPECT_EQ(tabs, 2u);
    // The sheet was turned to the second page, by the number kept in its DWL_USER.
    EXPECT_EQ(GetWindowLongA(PropSheet_GetCurrentPageHwnd(sheet), DWL_USER), 1);
    EXPECT_EQ(Take().back(), (Heard{1, "setactive"}));
    DestroyWindow(sheet);
}

TEST(PropertySheet, RunningOutOfMemoryMakesNoPage) {
    TestMachine m;
    PageTemplate t("Page", 100, 50);
    PROPSHEETPAGEA d = Description(t, 0, nullptr);
    // The call runs with allocations failing: no page, and ERROR_NOT_ENOUGH_MEMORY as the last
    // error.
    auto out = vyx::testing::CallWithoutMemory([&] { return CreatePropertySheetPageA(&d); });
    EXPECT_EQ(out.result, nullptr);
    EXPECT_EQ(out.error, DWORD(ERROR_NOT_ENOUGH_MEMORY));
    // Afterwards a page is made as usual, so the failure left nothing behind.
    HPROPSHEETPAGE page = CreatePropertySheetPageA(&d);
    ASSERT_NE(page, nullptr);
    EXPECT_TRUE(DestroyPropertySheetPage(page));
}

// Page templates are written disabled; the sheet enables the page, so that a
// person's click reaches its controls.
TEST(PropertySheet, APersonsClickReachesTheControlsOfAPage) {
    TestMachine m;
    TwoPages p;
    HWND sheet = p.Modeless();
    // wParam 1 with no handle selects the page by index.
    SendMessageA(sheet, PSM_SETCURSEL, 1, 0);
    HWND page = reinterpret_cast<HWND>(SendMessageA(sheet, PSM_GETCURRENTPAGEHWND, 0, 0));
    ASSERT_NE(page, nullptr);
    EXPECT_TRUE(IsWindowEnabled(page));
    HWND edit = GetDlgItem(page, 1068);
    RECT r{};
    // The window rectangle is in screen coordinates, as SetCursorPos expects.
    GetWindowRect(edit, &r);
    SetCursorPos((r.left + r.right) / 2, (r.top + r.bottom) / 2);
    mouse_event(MOUSEEVENTF_LEFTDOWN, 0, 0, 0, 0);
    mouse_event(MOUSEEVENTF_LEFTUP, 0, 0, 0, 0);
    // The mouse events are queued input; pumping delivers them before focus is checked.
    vyx::testing::PumpMessages();
    EXPECT_EQ(GetFocus(), edit);
    DestroyWindow(sheet);
}

