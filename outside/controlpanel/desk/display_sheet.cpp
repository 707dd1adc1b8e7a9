// Which Background page a machine shows follows its OS: the list boxes of 95
// and 98, or the list view of Me (and 2000), which also has one page after
// Settings. Without the multi-monitor functions (95) the adapter's handler
// pages join the Display properties themselves; otherwise they wait for
// Advanced... on the Settings page.
#include "display_sheet.h"

#include <string>
#include <vector>

#include "desk_ids.h"
#include "devices.h"
#include "handlers.h"
#include "machine/machine.h"
#include "other_pages.h"
#include "pictures.h"
#include "settings_page.h"

namespace {

bool NewerPages() {
    auto os = vyx::machine::Current().Desc().os.version;
    return os == vyx::machine::OsVersion::WinMe || os == vyx::machine::OsVersion::Win2000;
}

}  // namespace

void ShowDisplayProperties(HWND owner, int startPage) {
    HINSTANCE instance = GetModuleHandleA("desk.cpl");
    RegisterPictureClasses(instance);
    std::vector<DisplayDevice> devices = DesktopDevices();
    SettingsPage settings(devices);
    bool newer = NewerPages();
    std::vector<HPROPSHEETPAGE> pages = {
        MakePage(newer ? IDD_BACKGROUND_LIST : IDD_BACKGROUND, PlainPageProc),
        MakePage(IDD_SCREENSAVER, PlainPageProc),
        MakePage(IDD_APPEARANCE, PlainPageProc),
        MakePage(IDD_SETTINGS, SettingsPage::Proc, reinterpret_cast<LPARAM>(&settings)),
    };
    if (newer) pages.push_back(MakePage(IDD_EFFECTS, PlainPageProc));
    std::erase(pages, nullptr);
    HandlerSet handlers;
    if (!HasMultiMonitorFunctions() && !devices.empty())
        handlers.AddPages(devices.front().driverKey, devices.front().name, pages);

    char caption[64] = "";
    LoadStringA(instance, IDS_DISPLAY, caption, sizeof caption);
    PROPSHEETHEADERA header{};
    header.dwSize = sizeof header;
    header.dwFlags = PSH_PROPTITLE;
    header.hwndParent = owner;
    header.hInstance = instance;
    header.pszCaption = caption;
    header.nPages = UINT(pages.size());
    header.nStartPage = startPage >= 0 && size_t(startPage) < pages.size() ? UINT(startPage) : 0;
    header.phpage = pages.data();
    PropertySheetA(&header);
    // `handlers` goes only now, with the sheet and its pages gone.
}
