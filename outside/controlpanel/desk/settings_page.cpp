/*
 * Runs the Settings page for the device list it was built with. Proc ties the page window to this
 * object at WM_INITDIALOG, and Init selects the primary device. Select reads that device's display
 * modes into sorted colour depths and screen areas, which fill the colour list and the resolution
 * slider. Using either control updates chosen_ and marks the sheet changed, PSN_APPLY hands
 * chosen_ to the display, monitor icons select their device, and Advanced opens the selected
 * adapter's sheet.
 */
#include "settings_page.h"

#include <algorithm>
#include <string>

#include "adapter_sheet.h"
#include "desk_ids.h"
#include "pictures.h"

namespace {

// For example, device number 2 gets icon id 2002; Select and Command use the same sum to find it
// again.
constexpr int kFirstIcon = 2000;  // a monitor icon's id: this plus its number
constexpr int kIconWidth = 48, kIconHeight = 38, kIconGap = 8;

std::string Text(int id) {
    char text[128] = "";
    LoadStringA(GetModuleHandleA("desk.cpl"), UINT(id), text, sizeof text);
    return text;
}

std::string DepthName(DWORD bits) {
    switch (bits) {
        case 4: return Text(IDS_COLOURS_16);
        case 8: return Text(IDS_COLOURS_256);
        case 15:
        case 16: return Text(IDS_COLOURS_HIGH);
        case 24: return Text(IDS_COLOURS_TRUE24);
        // Any depth not listed here, 32 among them, is given the 32-bit true-colour text.
        default: return Text(IDS_COLOURS_TRUE32);
    }
}

}  // namespace

const char* SettingsPage::DeviceArgument() const {
    const std::string& name = devices_[selected_].name;
    // A null device name makes the mode functions act on the one display when the multi-monitor
    // functions are missing. The name is read from the selected device, so a device must have been
    // selected.
    return HasMultiMonitorFunctions() ? name.c_str() : nullptr;
}

void SettingsPage::Init(HWND page) {
    page_ = page;
    CheckDlgButton(page, IDC_EXTEND, BST_CHECKED);
    // Extend starts checked, but it can be changed only when there is more than one device.
    EnableWindow(GetDlgItem(page, IDC_EXTEND), devices_.size() > 1);
    if (HasMultiMonitorFunctions()) CreateMonitorIcons();
    size_t primary = 0;
    // Of several devices marked primary the last one wins; with none the first is selected, and
    // with none at all nothing is selected.
    for (size_t i = 0; i < devices_.size(); ++i)
        if (devices_[i].primary) primary = i;
    if (!devices_.empty()) Select(primary);
}

// One icon per monitor, side by side in the monitor area, numbered as the
// display-device enumeration numbers the devices.
void SettingsPage::CreateMonitorIcons() {
    HWND area = GetDlgItem(page_, IDC_MONITOR_AREA);
    RECT r{};
    GetClientRect(area, &r);
    int count = int(devices_.size());
    // Centres the row of icons. For example, an area 300 wide with 2 icons gives (300 - 96 - 8) /
    // 2 = 98, so the icons sit at x 98 and 154.
    int x = (r.right - count * kIconWidth - (count - 1) * kIconGap) / 2;
    int y = (r.bottom - kIconHeight) / 2;
    for (const DisplayDevice& d : devices_) {
        std::string number = std::to_string(d.number);
        // The icon's parent is the monitor area, which makes the page its grandparent, where
        // MONITOR_CHOSEN is sent.
        CreateWindowExA(0, "Monitor32", number.c_str(), WS_CHILD | WS_VISIBLE, x, y, kIconWidth,
                        kIconHeight, area, reinterpret_cast<HMENU>(INT_PTR(kFirstIcon + d.number)),
                        GetModuleHandleA("desk.cpl"), nullptr);
        x += kIconWidth + kIconGap;
    }
}

// Shows what the device shows now, and what it offers.
void SettingsPage::Select(size_t device) {
    selected_ = device;
    const DisplayDevice& d = devices_[device];
    for (const DisplayDevice& other : devices_) {
        HWND icon = GetDlgItem(GetDlgItem(page_, IDC_MONITOR_AREA), kFirstIcon + other.number);
        // Exactly the icon whose number matches the selected device is drawn as selected, and
        // every other icon is cleared.
        if (icon) SendMessageA(icon, MONITOR_SETSELECTED, other.number == d.number, 0);
    }
    char name[256];
    std::snprintf(name, sizeof name, Text(IDS_MONITOR_ON).c_str(), d.number, d.description.c_str());
    SetDlgItemTextA(page_, IDC_DISPLAY_NAME, name);

    // The lists are rebuilt from scratch for the new device. Every mode is kept, while depths and
    // areas keep only their first appearance.
    modes_.clear();
    depths_.clear();
    areas_.clear();
    DEVMODEA dm{};
    dm.dmSize = sizeof dm;
    for (DWORD i = 0; EnumDisplaySettingsA(DeviceArgument(), i, &dm); ++i) {
        modes_.push_back({dm.dmPelsWidth, dm.dmPelsHeight, dm.dmBitsPerPel});
        if (std::ranges::count(depths_, dm.dmBitsPerPel) == 0) depths_.push_back(dm.dmBitsPerPel);
        SIZE area{LONG(dm.dmPelsWidth), LONG(dm.dmPelsHeight)};
        if (std::ranges::none_of(areas_, [&](SIZE s) { return s.cx == area.cx && s.cy == area.cy; }))
            areas_.push_back(area);
    }
    std::ranges::sort(depths_);
    // Areas are ordered by pixel count: 800 by 600 (480000) comes before 1024 by 768 (786432), so
    // moving the slider right gives more pixels.
    std::ranges::sort(areas_, [](SIZE a, SIZE b) { return a.cx * a.cy < b.cx * b.cy; });
    HWND colours = GetDlgItem(page_, IDC_COLOURS);
    SendMessageA(colours, CB_RESETCONTENT, 0, 0);
    for (DWORD bits : depths_)
        SendMessageA(colours, CB_ADDSTRING, 0, reinterpret_cast<LPARAM>(DepthName(bits).c_str()));
    SendDlgItemMessageA(page_, IDC_RESOLUTION, TBM_SETRANGE, TRUE,
                        MAKELPARAM(0, areas_.empty() ? 0 : areas_.size() - 1));
    if (EnumDisplaySettingsA(DeviceArgument(), ENUM_CURRENT_SETTINGS, &dm))
        chosen_ = {dm.dmPelsWidth, dm.dmPelsHeight, dm.dmBitsPerPel};
    ShowChoice();
}

void SettingsPage::ShowChoice() {
    auto depth = std::ranges::find(depths_, chosen_.bits);
    SendDlgItemMessageA(page_, IDC_COLOURS, CB_SETCURSEL,
                        depth == depths_.end() ? WPARAM(-1) : WPARAM(depth - depths_.begin()), 0);
    auto area = std::ranges::find_if(areas_, [&](SIZE s) {
        return DWORD(s.cx) == chosen_.width && DWORD(s.cy) == chosen_.height;
    });
    if (area != areas_.end())
        SendDlgItemMessageA(page_, IDC_RESOLUTION, TBM_SETPOS, TRUE, LPARAM(area - areas_.begin()));
    char pixels[64];
    std::snprintf(pixels, sizeof pixels, Text(IDS_PIXELS).c_str(), int(chosen_.width),
                  int(chosen_.height));
    SetDlgItemTextA(page_, IDC_PIXELS, pixels);
}

// Sets the chosen mode on the selected device; false (with a box) when the
// display refuses it.
bool SettingsPage::Apply() {
    DEVMODEA dm{};
    dm.dmSize = sizeof dm;
    // Only the depth and the size are requested, so the other fields of the mode are not asked to
    // change.
    dm.dmFields = DM_BITSPERPEL | DM_PELSWIDTH | DM_PELSHEIGHT;
    dm.dmBitsPerPel = chosen_.bits;
    dm.dmPelsWidth = chosen_.width;
    dm.dmPelsHeight = chosen_.height;
    using ChangeEx = LONG(WINAPI*)(LPCSTR, LPDEVMODEA, HWND, DWORD, LPVOID);
    auto changeEx = reinterpret_cast<ChangeEx>(reinterpret_cast<void*>(
        GetProcAddress(GetModuleHandleA("user32.dll"), "ChangeDisplaySettingsExA")));
    // The Ex function is looked up at run time. When it is missing, the plain call changes the one
    // display. CDS_UPDATEREGISTRY also stores the mode as the one to keep.
    LONG result = changeEx ? changeEx(DeviceArgument(), &dm, nullptr, CDS_UPDATEREGISTRY, nullptr)
                           : ChangeDisplaySettingsA(&dm, CDS_UPDATEREGISTRY);
    // A mode that needs a restart still counts as accepted.
    if (result == DISP_CHANGE_SUCCESSFUL || result == DISP_CHANGE_RESTART) return true;
    MessageBoxA(page_, Text(IDS_NO_MODE).c_str(), Text(IDS_DISPLAY).c_str(), MB_OK | MB_ICONSTOP);
    return false;
}

void SettingsPage::OpenAdvanced() {
    // The page's parent is the property sheet, which owns the adapter sheet.
    ShowAdapterSheet(GetParent(page_), devices_[selected_]);
}

BOOL SettingsPage::Command(WORD id, WORD code) {
    if (code == MONITOR_CHOSEN) {
        // The id of the icon that was clicked is matched against each device's number, using the
        // same sum that CreateMonitorIcons used.
        for (size_t i = 0; i < devices_.size(); ++i)
            if (kFirstIcon + devices_[i].number == id) Select(i);
        return TRUE;
    }
    if (id == IDC_ADVANCED && code == BN_CLICKED) {
        OpenAdvanced();
        return TRUE;
    }
    if (id == IDC_COLOURS && code == CBN_SELCHANGE) {
        auto index = size_t(SendDlgItemMessageA(page_, IDC_COLOURS, CB_GETCURSEL, 0, 0));
        // With no selection the list returns -1, which as a size_t fails the check, yet the sheet
        // is still marked changed.
        if (index < depths_.size()) chosen_.bits = depths_[index];
        PropSheet_Changed(GetParent(page_), page_);
        return TRUE;
    }
    return FALSE;
}

INT_PTR CALLBACK SettingsPage::Proc(HWND page, UINT message, WPARAM wParam, LPARAM lParam) {
    if (message == WM_INITDIALOG) {
        auto* description = reinterpret_cast<PROPSHEETPAGEA*>(lParam);
        // The object pointer is stored in the window, so later messages reach it; messages that
        // come before WM_INITDIALOG find null and return FALSE.
        SetWindowLongA(page, DWL_USER, description->lParam);
        reinterpret_cast<SettingsPage*>(description->lParam)->Init(page);
        return TRUE;
    }
    auto* self = reinterpret_cast<SettingsPage*>(GetWindowLongA(page, DWL_USER));
    if (!self) return FALSE;
    switch (message) {
        case WM_COMMAND:
            return self->Command(LOWORD(wParam), HIWORD(wParam));
        case WM_HSCROLL: {
            // Every horizontal scroll reads the slider's position, and only a position within the
            // areas changes chosen_.
            auto index = size_t(SendDlgItemMessageA(page, IDC_RESOLUTION, TBM_GETPOS, 0, 0));
            if (index < self->areas_.size()) {
                self->chosen_.width = DWORD(self->areas_[index].cx);
                self->chosen_.height = DWORD(self->areas_[index].cy);
                self->ShowChoice();
                PropSheet_Changed(GetParent(page), page);
            }
            return TRUE;
        }
        case WM_NOTIFY:
            if (reinterpret_cast<NMHDR*>(lParam)->code == PSN_APPLY) {
                SetWindowLongA(page, DWL_MSGRESULT,
                               self->Apply() ? PSNRET_NOERROR : PSNRET_INVALID_NOCHANGEPAGE);
                return TRUE;
            }
            return FALSE;
    }
    return FALSE;
}
