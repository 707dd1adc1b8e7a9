/*
 * Sets up the machine for the page tests and drives the Setting Manager page in a modeless
 * platform property sheet. PageDescription chooses which component modules get installed.
 * PageMachine's constructor prepares the status paths, profile and status key, then runs Tagwell's
 * start-up, so it must be built before any OpenPage. OpenPage hands its CSMPage to the sheet and
 * reads the tag list from control 1052. Click queues driver steps before clicking, and BoxesSince
 * slices the driver's record of shown boxes.
 */
#include "page_machine.h"

#include <gtest/gtest.h>

#include "machine/paths.h"
#include "paths.h"
#include "profileseed.h"
#include "startup.h"
#include "statusvalues.h"
#include "taglist.h"
#include "testing/host_files.h"
#include "testing/screen.h"
#include "user32/harness/ui_driver.h"

namespace page_test {

namespace ui = vyx::user32::ui;

DescriptionBuilder PageDescription(int bits, const std::vector<std::string>& missing) {
    DescriptionBuilder d = vyx::testing::AtDepth(bits);
    d.RemoveSection("install");
    // tagwell.dll where the census looks for the Setting Manager.
    for (const char* name : {"vyxudisp.dll", "vyxut3d.dll", "vyxupage.dll", "tagwell.dll"}) {
        // Names are matched exactly, so missing {"tagwell.dll"} still installs the other three
        // modules.
        bool leftOut = false;
        for (const std::string& m : missing) leftOut = leftOut || m == name;
        if (!leftOut) d.Install(std::string(kInstallDir) + "\\utility\\" + name, name);
    }
    return d;
}

PageMachine::PageMachine(const DescriptionBuilder& description, DWORD disableAD)
    : machine_(description) {
    EXPECT_EQ(InitStatusPaths(""), 1);
    EXPECT_EQ(SeedFreshProfile(), 1);
    HKEY key = nullptr;
    // Creating and closing the key only makes sure it exists before StatusValues writes into it.
    RegCreateKeyA(HKEY_LOCAL_MACHINE, StatusKeyPath().c_str(), &key);
    RegCloseKey(key);
    CreateDirectoryA(kInstallDir, nullptr);
    DisplayDeviceContext context;
    StatusValues status(context);
    status.WriteText(kTargetDir, kInstallDir);
    status.WriteNumber(kEnableSM, 0);
    status.WriteNumber(kDisableAD, disableAD);
    // Start-up runs only after TargetDir, EnableSM and DisableAD are written.
    TagwellApp().InitInstance();
    InitCommonControls();
}

void PageMachine::WriteText(const std::string& windowsPath, const std::string& text) const {
    vyx::machine::ResolvedPath resolved;
    // Writes straight to the host file that the Windows path resolves to.
    vyx::machine::ResolvePath(windowsPath, resolved);
    vyx::testing::WriteHostFile(resolved.host, text);
}

bool PageMachine::Exists(const std::string& windowsPath) const {
    // Any attributes count, so a directory also answers true.
    return GetFileAttributesA(windowsPath.c_str()) != INVALID_FILE_ATTRIBUTES;
}

int PageMachine::AddTag(bool isGame, const std::string& name, const std::string& exe) const {
    TagList list;
    int slot = -1;
    // With no exe given, the tag's name is also its program.
    std::string program = exe.empty() ? name : exe;
    EXPECT_TRUE(list.AddTag(isGame, name.c_str(), program.c_str(), true, &slot)) << name;
    // Settings are captured into the slot AddTag reported; it stays -1 if AddTag set none.
    list.CaptureCurrentSettings(CurrentDeviceName().c_str(), isGame, slot);
    return slot;
}

void PageMachine::ShipDefaultGame(const std::string& exe) const {
    std::string folder = std::string(kInstallDir) + "\\default";
    CreateDirectoryA(folder.c_str(), nullptr);
    // The tag and the exe are both `exe`, and its settings come from shipped.gam, written below.
    WriteText(folder + "\\vyxsmgr.ini",
              "[GameSetting]\r\nSettingNum=1\r\nTag0=" + exe + "\r\nExe0=" + exe +
                  "\r\nSet0=shipped.gam\r\nRemove0=0\r\nEnable0=1\r\nAuto0=1\r\nHotKey0=A\r\n");
    // Gamma at 1.5 with the shipped root identifier 7.
    WriteText(folder + "\\shipped.gam",
              "[Gamma]\r\n000V=shipped\r\n000ID=7\r\n011C=0\r\n011Nx=0\r\n011ID=1\r\n011V=150\r\n");
}

DWORD PageMachine::Status(const char* name, DWORD missing) const {
    DisplayDeviceContext context;
    // The value starts at `missing`, so a read that leaves it untouched returns that (0xDEAD by
    // default).
    DWORD value = missing;
    StatusValues(context).ReadNumber(name, value);
    return value;
}

void PageMachine::WriteStatus(const char* name, DWORD value) const {
    DisplayDeviceContext context;
    StatusValues(context).WriteNumber(name, value);
}

OpenPage::OpenPage() : page_(std::make_unique<CSMPage>(CurrentDeviceName())) {
    PROPSHEETPAGEA description{};
    description.dwSize = sizeof description;
    description.dwFlags = PSP_USETITLE;  // the tab reads as the display properties show it
    description.pszTitle = "Setting Manager";
    description.hInstance = nullptr;
    description.pszTemplate = MAKEINTRESOURCEA(130);
    description.pfnDlgProc = &CPropertyPageWindow::PageProc;
    // PageProc receives the page through lParam, so page_ must outlive the sheet; the member order
    // lets the destructor close the sheet before page_ is freed.
    description.lParam = reinterpret_cast<LPARAM>(page_.get());
    PROPSHEETHEADERA header{};
    header.dwSize = sizeof header;
    header.dwFlags = PSH_PROPSHEETPAGE | PSH_MODELESS;
    header.pszCaption = "Display Properties";
    header.nPages = 1;
    header.ppsp = &description;
    // Because the sheet is modeless, PropertySheetA returns its window; pumping then lets the page
    // finish creating itself.
    sheet_ = reinterpret_cast<HWND>(PropertySheetA(&header));
    vyx::testing::PumpMessages();
}

OpenPage::~OpenPage() { Close(); }

void OpenPage::Close() {
    if (sheet_ && IsWindow(sheet_)) DestroyWindow(sheet_);
    // Clearing the handle lets the destructor call Close again after an explicit Close without
    // touching a dead window.
    sheet_ = nullptr;
    vyx::testing::PumpMessages();
}

std::string OpenPage::Text(int id) const {
    char text[256] = "";
    // Texts longer than 255 characters are cut off.
    GetWindowTextA(Control(id), text, sizeof text);
    return text;
}

std::vector<std::string> OpenPage::Rows() const {
    std::vector<std::string> rows;
    HWND list = Control(1052);
    for (int i = 0; i < ListView_GetItemCount(list); ++i) {
        char text[128] = "";
        ListView_GetItemText(list, i, 0, text, sizeof text);
        rows.push_back(text);
    }
    return rows;
}

int OpenPage::SelectedRow() const {
    return ListView_GetNextItem(Control(1052), -1, LVNI_SELECTED);
}

void OpenPage::Click(int id, const std::string& steps) {
    std::string error;
    // The steps have to be queued before the click because a box the click opens holds the call
    // until it is answered.
    if (!steps.empty()) {
        EXPECT_TRUE(ui::AddSteps(steps, error)) << error;
    }
    ui::ClickControl(Control(id));
    vyx::testing::PumpMessages();
    // Unused steps are dropped so they cannot answer a later click's boxes.
    ui::ClearSteps();
}

void OpenPage::SelectRow(const std::string& name) {
    std::vector<std::string> rows = Rows();
    // Every row with this name is selected; when none matches, the selection is left as it was.
    for (size_t i = 0; i < rows.size(); ++i)
        if (rows[i] == name)
            ListView_SetItemState(Control(1052), int(i), LVIS_SELECTED | LVIS_FOCUSED,
                                  LVIS_SELECTED | LVIS_FOCUSED);
    vyx::testing::PumpMessages();
}

std::vector<ui::Shown> BoxesSince(size_t from) {
    std::vector<ui::Shown> shown = ui::ReadShown();
    // `from` is clamped, so an index past the end yields an empty list; for example, from 5 with 3
    // shown gives nothing.
    return std::vector<ui::Shown>(shown.begin() + std::ptrdiff_t(std::min(from, shown.size())),
                                  shown.end());
}

}  // namespace page_test
