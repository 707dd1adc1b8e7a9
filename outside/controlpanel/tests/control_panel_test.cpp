// The Display control panel with real processes: rundll32.exe started as a
// person (or Telestart) starts it, its windows found and clicked from this
// process as another program finds and clicks them.
#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

#include "gamerun_machine.h"
#include "user32/harness/ui_remote.h"

using gamerun_test::DescriptionBuilder;
using gamerun_test::GameRunDescription;
using gamerun_test::GameRunMachine;
using gamerun_test::WaitUntil;
namespace ui = vyx::user32::ui;

namespace {

// The command line each test starts; every test then expects the sheet to come up showing tab
// index 3, which WaitForTab(sheet, 3) checks.
constexpr const char* kOpenOnSettings = "rundll32.exe shell32.dll,Control_RunDLL desk.cpl,,3";
// The title that WaitForDialog looks for after control 1802 on the Settings page is clicked.
constexpr const char* kAdapterSheet = "Vyx Graphics Adapter Properties";

using Fingerprint = std::vector<std::pair<const char*, int>>;  // class, id (-1: any)

// Each fingerprint lists direct children a window must have. Matches looks for each pair in the
// whole child list, so the order of pairs does not matter, and an id of -1 accepts any control id.
const Fingerprint kSettings = {{"Button", 1217}, {"ComboBox", 1807}, {"Static", 1206},
                               {"Button", 1218}, {"msctls_trackbar32", 1808}, {"Button", 1805}};
// The Background page checked when Case::newerBackground is false (95 and 98).
const Fingerprint kOlderBackground = {
    {"BackgroundPreview", 1108}, {"ListBox", 1100}, {"ListBox", 1101}};
// The Background page for Me and 2000; only the class names are checked here.
const Fingerprint kNewerBackground = {{"BackgroundPreview2", -1}, {"SysListView32", -1}};
// Controls of the sheet frame, matched on the sheet window rather than on a page; 1 and 2 are IDOK
// and IDCANCEL.
const Fingerprint kSheetFrame = {{"Button", 1}, {"Button", 2}, {"Button", 12321}, {"Button", 9},
                                 {"SysTabControl32", 12320}};

// Whether every pair has a direct child of that class (and id) in the window.
bool Matches(HWND window, const Fingerprint& print) {
    // Each pair is searched for on its own, so one child can satisfy two pairs.
    for (const auto& [cls, id] : print) {
        bool found = false;
        // Only first-level children are visited (GW_CHILD, then GW_HWNDNEXT). Controls nested
        // inside a child, such as the monitor icons inside 1800, are never seen here.
        for (HWND c = GetWindow(window, GW_CHILD); c && !found; c = GetWindow(c, GW_HWNDNEXT)) {
            char name[64] = "";
            // The buffer takes 63 characters plus NUL; the comparison after this is exact and
            // case-sensitive.
            GetClassNameA(c, name, sizeof name);
            found = std::string(name) == cls && (id < 0 || GetDlgCtrlID(c) == id);
        }
        if (!found) return false;
    }
    return true;
}

// Polls ui::FindDialog until it returns a window. If WaitUntil gives up, null is returned, and
// callers assert on that.
HWND WaitForDialog(const std::string& title) {
    HWND found = nullptr;
    WaitUntil([&] { return (found = ui::FindDialog(title)) != nullptr; });
    return found;
}

// Null until the sheet has created the current page, which is why WaitForTab also waits on it.
HWND ShownPage(HWND sheet) { return PropSheet_GetCurrentPageHwnd(sheet); }

// True only once the tab control reports the index and the page window exists, so a caller can
// read the page's controls straight away.
bool WaitForTab(HWND sheet, int index) {
    return WaitUntil([&] { return ui::ShownTab(sheet) == index && ShownPage(sheet); });
}

// rundll32.exe goes to WINDOWS and desk.cpl to SYSTEM. Tests chain Set calls on the result before
// they build the machine from it.
DescriptionBuilder ControlPanelMachine(const char* os) {
    return GameRunDescription()
        .Os(os)
        .Install("C:\\WINDOWS\\rundll32.exe", "rundll32.exe")
        .Install("C:\\WINDOWS\\SYSTEM\\desk.cpl", "desk.cpl");
}

// Posts a click on Cancel, then waits until the window is destroyed, so the next case or the next
// Close starts with it gone. The adapter sheet is closed before its parent.
void Close(HWND sheet) {
    ui::PostClick(GetDlgItem(sheet, IDCANCEL));
    WaitUntil([&] { return !IsWindow(sheet); });
}

}  // namespace

TEST(ControlPanel, DisplayPropertiesOpenOnSettingsWithTheirOsPages) {
    struct Case {
        const char* os;
        int pages;            // Me and 2000 have one after Settings; on 95 the handler's joins
        bool newerBackground;
        bool monitorIcons;
        bool installed;  // the suite's installation is for the 9x family
    } cases[] = {
        {"95", 5, false, false, true},
        {"98", 4, false, true, true},
        {"Me", 5, true, true, true},
        {"2000", 5, true, true, false},
    };
    // Each case builds a fresh machine; SCOPED_TRACE tags any failure with the OS name.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.os);
        GameRunMachine m(ControlPanelMachine(c.os));
        // Only the 9x-family cases run the suite's installation. On 2000 the sheet must come up
        // from what ControlPanelMachine installed alone.
        if (c.installed) {
            ASSERT_TRUE(m.Install());
        }
        ASSERT_NE(m.Start(kOpenOnSettings, "wait"), 0u);
        HWND sheet = WaitForDialog("Display Properties");
        ASSERT_NE(sheet, nullptr);
        EXPECT_TRUE(Matches(sheet, kSheetFrame));
        ASSERT_TRUE(WaitForTab(sheet, 3));
        HWND settings = ShownPage(sheet);
        EXPECT_TRUE(Matches(settings, kSettings));
        EXPECT_EQ(TabCtrl_GetItemCount(PropSheet_GetTabControl(sheet)), c.pages);
        // The first monitor icon (2001) is a child of control 1800, not of the page, so it is
        // found in two steps. On 95 it must be absent.
        EXPECT_EQ(GetDlgItem(GetDlgItem(settings, 1800), 2001) != nullptr, c.monitorIcons);

        // Waits for tab 0 again before matching, because ShownPage can be null until the page
        // window exists.
        ASSERT_TRUE(ui::SwitchTab(sheet, 0));
        ASSERT_TRUE(WaitForTab(sheet, 0));
        EXPECT_TRUE(Matches(ShownPage(sheet), c.newerBackground ? kNewerBackground
                                                                 : kOlderBackground));
        Close(sheet);
    }
}

TEST(ControlPanel, AdvancedOpensTheAdapterSheetWithTheSettingManagerPage) {
    GameRunMachine m(ControlPanelMachine("98"));
    ASSERT_TRUE(m.Install());
    ASSERT_NE(m.Start(kOpenOnSettings, "wait"), 0u);
    HWND sheet = WaitForDialog("Display Properties");
    ASSERT_TRUE(sheet && WaitForTab(sheet, 3));
    // The messages Telestart posts: a monitor icon, then Advanced...
    HWND page = ShownPage(sheet);
    // Selects a monitor before Advanced..., in the same order Telestart uses.
    ASSERT_TRUE(ui::ChooseMonitor(page, 1));
    // Posted, not sent, as a pair of button messages to 1802; the page must react to that pair
    // alone.
    PostMessageA(GetDlgItem(page, 1802), WM_LBUTTONDOWN, MK_LBUTTON, 0);
    PostMessageA(GetDlgItem(page, 1802), WM_LBUTTONUP, 0, 0);
    HWND adapter = WaitForDialog(kAdapterSheet);
    ASSERT_NE(adapter, nullptr);
    // The adapter sheet must be owned by the Display Properties sheet.
    EXPECT_EQ(GetParent(adapter), sheet);
    HWND tabs = PropSheet_GetTabControl(adapter);
    ASSERT_EQ(TabCtrl_GetItemCount(tabs), 2);
    ASSERT_TRUE(ui::SwitchTab(adapter, 1));
    ASSERT_TRUE(WaitForTab(adapter, 1));
    EXPECT_NE(GetDlgItem(ShownPage(adapter), 1049), nullptr);  // the Setting Manager page
    // The child sheet is closed first, then its owner.
    Close(adapter);
    Close(sheet);
}

TEST(ControlPanel, MonitorIconsSelectTheirDisplay) {
    // Adds a second adapter with maker_driver set to no, and a second monitor on it with its own
    // rect, so the page offers two icons.
    GameRunMachine m(ControlPanelMachine("98")
                         .Set("adapter 2", "description", "Second Adapter")
                         .Set("adapter 2", "maker_driver", "no")
                         .Set("monitor 2", "adapter", "2")
                         .Set("monitor 2", "rect", "1024 0 1824 600"));
    ASSERT_NE(m.Start(kOpenOnSettings, "wait"), 0u);
    HWND sheet = WaitForDialog("Display Properties");
    ASSERT_TRUE(sheet && WaitForTab(sheet, 3));
    HWND page = ShownPage(sheet);
    // Polls the text of 1206 until it equals the expected text, since the label may change only
    // after the click has been processed.
    auto shown = [&](const std::string& text) {
        return WaitUntil([&] {
            char name[128] = "";
            GetDlgItemTextA(page, 1206, name, sizeof name);
            return text == name;
        });
    };
    EXPECT_TRUE(shown("1. Default Monitor on Vyx Graphics Adapter"));
    // A person's click on icon 2, then the pair of messages other programs post to icon 1.
    ASSERT_TRUE(ui::ChooseMonitor(page, 2));
    EXPECT_TRUE(shown("2. Default Monitor on Second Adapter"));
    HWND first = GetDlgItem(GetDlgItem(page, 1800), 2001);
    ASSERT_NE(first, nullptr);
    // A non-client button-down with HTNOWHERE, followed by a client button-up; the icon must still
    // select its display on this pair.
    PostMessageA(first, WM_NCLBUTTONDOWN, HTNOWHERE, 0);
    PostMessageA(first, WM_LBUTTONUP, 0, 0);
    EXPECT_TRUE(shown("1. Default Monitor on Vyx Graphics Adapter"));
    Close(sheet);
}

TEST(ControlPanel, UnusableHandlersAreSkipped) {
    GameRunMachine m(ControlPanelMachine("98"));
    ASSERT_TRUE(m.Install());
    // Beside the Setting Manager: a class nobody registered, a server that
    // is missing, one without DllGetClassObject, and a key that names no class.
    const char* reg =
        "REGEDIT4\n\n"
        "[HKEY_LOCAL_MACHINE\\System\\CurrentControlSet\\Services\\Class\\Display\\0000\\shellex\\"
        "PropertySheetHandlers\\A Unknown]\n@=\"{01234567-89AB-CDEF-0123-456789ABCDEF}\"\n\n"
        "[HKEY_LOCAL_MACHINE\\System\\CurrentControlSet\\Services\\Class\\Display\\0000\\shellex\\"
        "PropertySheetHandlers\\B Missing]\n@=\"{11111111-2222-3333-4444-555555555555}\"\n\n"
        "[HKEY_LOCAL_MACHINE\\SOFTWARE\\Classes\\CLSID\\{11111111-2222-3333-4444-555555555555}\\"
        "InprocServer32]\n@=\"C:\\\\WINDOWS\\\\SYSTEM\\\\gone.dll\"\n\n"
        "[HKEY_LOCAL_MACHINE\\System\\CurrentControlSet\\Services\\Class\\Display\\0000\\shellex\\"
        "PropertySheetHandlers\\C Not A Server]\n@=\"{22222222-2222-3333-4444-555555555555}\"\n\n"
        "[HKEY_LOCAL_MACHINE\\SOFTWARE\\Classes\\CLSID\\{22222222-2222-3333-4444-555555555555}\\"
        "InprocServer32]\n@=\"C:\\\\WINDOWS\\\\SYSTEM\\\\desk.cpl\"\n\n"
        "[HKEY_LOCAL_MACHINE\\System\\CurrentControlSet\\Services\\Class\\Display\\0000\\shellex\\"
        "PropertySheetHandlers\\D Empty]\n@=\"not a class\"\n";
    // The file is written under the machine root and imported with the vyxmachine tool, which must
    // exit with 0.
    std::string file = (m.Machine().Root() / "handlers.reg").string();
    FILE* out = fopen(file.c_str(), "w");
    ASSERT_NE(out, nullptr);
    fputs(reg, out);
    fclose(out);
    ASSERT_EQ(m.Tool("vyxmachine", {"import", file}).code, 0);

    ASSERT_NE(m.Start(kOpenOnSettings, "wait"), 0u);
    HWND sheet = WaitForDialog("Display Properties");
    ASSERT_TRUE(sheet && WaitForTab(sheet, 3));
    // Clicks 1802 (Advanced...) on the Settings page.
    ui::PostClick(GetDlgItem(ShownPage(sheet), 1802));
    HWND adapter = WaitForDialog(kAdapterSheet);
    ASSERT_NE(adapter, nullptr);
    // The four unusable handlers must add no pages, and they must not stop the sheet from opening.
    EXPECT_EQ(TabCtrl_GetItemCount(PropSheet_GetTabControl(adapter)), 2);  // General, Setting Manager
    Close(adapter);
    Close(sheet);
}

TEST(ControlPanel, UnknownModulesAndEntriesAreReportedNotFatal) {
    GameRunMachine m(ControlPanelMachine("98"));
    for (const char* line : {"rundll32.exe nothere.dll,Entry", "rundll32.exe shell32.dll,NoSuchEntry",
                             "rundll32.exe shell32.dll,Control_RunDLL nothere.cpl,,3"}) {
        SCOPED_TRACE(line);
        // Each line must end the rundll32.exe process rather than leave it running; the exit code
        // is not checked.
        DWORD pid = m.Start(line, "answer OK");
        ASSERT_NE(pid, 0u);
        EXPECT_TRUE(WaitUntil([&] { return !m.Running("rundll32.exe"); }));
    }
}
