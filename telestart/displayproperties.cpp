// The road through the Display properties (Windows 9x): find or open them,
// select the adapter's monitor, open the adapter's property sheet and turn
// it to the TV page. Everything is learned by polling the window list; the
// control panel runs in a process of its own.
#include <cstdio>
#include <cstring>

#include "adapters.h"
#include "chipfamily.h"
#include "fingerprints.h"
#include "procaddress.h"
#include "telestart.h"

namespace {

// Tab arguments appended to the desk.cpl command line.
constexpr const char* kSettingsTab = "3";
constexpr const char* kFirstTab = "0";
// Control ID of the Advanced button on the settings page.
constexpr int kAdvancedButton = 1802;
// Settings tab index used when the older background-page layout was matched.
constexpr int kOlderSettingsIndex = 3;
// EnumDisplayDevicesA indices tried when looking for the adapter's monitor.
constexpr DWORD kLastDeviceIndex = 10;

using EnumDisplayDevicesFn = BOOL(WINAPI*)(LPCSTR, DWORD, PDISPLAY_DEVICEA, DWORD);

// Searches only direct children, in window-list order. accept may have side effects, as in
// SelectAdapterMonitor.
HWND ChildOf(HWND parent, const char* className, const std::function<bool(HWND)>& accept) {
    for (HWND child = GetWindow(parent, GW_CHILD); child; child = GetWindow(child, GW_HWNDNEXT))
        if (HasClass(child, className) && accept(child)) return child;
    return nullptr;
}

std::string WindowText(HWND window, int size) {
    std::string text(size_t(size), '\0');
    // Reads at most size - 1 characters; a failed read clamps to 0 and leaves an empty string.
    text.resize(size_t(std::max(GetWindowTextA(window, text.data(), size), 0)));
    return text;
}

// The monitor number of a display device (its index + 1), 0 when the
// enumeration is missing or does not list the name.
int MonitorNumber(const std::string& deviceName) {
    // Looked up at run time, so the program still runs where USER32 has no such export.
    auto enumDevices = FindExport<EnumDisplayDevicesFn>("USER32.DLL", "EnumDisplayDevicesA");
    if (!enumDevices) return 0;
    // Indices 0 to 10 are tried, and a failing index is skipped rather than ending the search. A
    // match at index 1 gives monitor 2.
    for (DWORD i = 0; i <= kLastDeviceIndex; ++i) {
        DISPLAY_DEVICEA device = {};
        device.cb = sizeof device;
        if (enumDevices(nullptr, i, &device, 0) && deviceName == device.DeviceName)
            return int(i) + 1;
    }
    return 0;
}

HWND RaiseIfAlive(HWND window) {
    if (!window || !IsWindow(window)) return nullptr;
    SetWindowPos(window, HWND_TOP, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE);
    return window;
}

}  // namespace

std::string PageHandlerKey(const DisplayDeviceContext& context) {
    // The chip family picks which property-sheet handler key below the driver key holds the TV
    // page number.
    const char* handler = IsFirstGeneration(ChipFamilyOf(context.PciId()))
                              ? "shellex\\PropertySheetHandlers\\Gamma_Video_TV Setting"
                              : "shellex\\PropertySheetHandlers\\TV Output";
    return context.DriverKey() + "\\" + handler;
}

void Telestart::ShowTvPageInDisplayProperties() {
    HWND sheet = nullptr;
    // With the multi-monitor API, an already open TV page is only brought forward. Otherwise the
    // settings page, the adapter's monitor and its Advanced sheet are opened in turn.
    if (HasMultiMonitorApi()) {
        if (FindOpenTvPage()) return;
        HWND page = FindOrOpenSettingsPage();
        if (!page) return;
        SelectAdapterMonitor(page);
        sheet = OpenAdvancedProperties(page);
    } else {
        sheet = OpenDisplayProperties();
    }
    DWORD tvPage = 0;
    // A failed read resets tvPage, so a partial read is never sent.
    if (!m_context.ReadValueDword("TV SETTING", tvPage, PageHandlerKey(m_context).c_str()))
        tvPage = 0;
    if (sheet) SendMessageA(sheet, PSM_SETCURSEL, 0, LPARAM(tvPage));
}

bool Telestart::FindOpenTvPage() {
    DialogPair open =
        FindChildDialog([](HWND, HWND child) { return MatchesFingerprint(child, kOpenTvPage); });
    if (!open.topLevel) return false;
    BringWindowToTop(open.topLevel);
    SetForegroundWindow(open.topLevel);
    return true;
}

HWND Telestart::FindOrOpenSettingsPage() {
    bool older = false;
    // The lambda records which background-page layout matched, for the tab index below.
    DialogPair background = FindChildDialog([&older](HWND, HWND child) {
        older = MatchesFingerprint(child, kBackgroundPageOlder);
        return older || MatchesFingerprint(child, kBackgroundPageNewer);
    });
    if (HWND sheet = background.topLevel) {
        int index = kOlderSettingsIndex;
        if (!older) {
            HWND tabs = HWND(SendMessageA(sheet, PSM_GETTABCONTROL, 0, 0));
            // The newer layout counts from the end: with six tabs the settings tab is index 4.
            index = int(SendMessageA(tabs, TCM_GETITEMCOUNT, 0, 0)) - 2;
        }
        SendMessageA(sheet, PSM_SETCURSEL, WPARAM(index), 0);
        if (HWND page = FindChildDialogOf(sheet, kSettingsPage)) return page;
    }
    // Falls back to a new control panel when no sheet was open or its settings page was not found.
    StartDisplayControlPanel(kSettingsTab);
    HWND page = Poll([] {
        return FindChildDialog([](HWND, HWND child) {
                   return MatchesFingerprint(child, kSettingsPage);
               }).child;
    });
    if (!page) MessageBoxA(nullptr, kNoSettingsPageText, kUtilityTitle, MB_OK);
    return page;
}

void Telestart::SelectAdapterMonitor(HWND page) {
    std::string deviceName = m_context.DriverDeviceName();
    if (deviceName.empty()) deviceName = m_tvDeviceName;
    int number = MonitorNumber(deviceName);
    if (number == 0) return;
    std::string numberText = std::to_string(number);
    HWND monitor = nullptr;
    ChildOf(page, "Static", [&](HWND frame) {
        // A frame whose text is empty (at most one character is read) is taken as the monitor
        // frame.
        if (!WindowText(frame, 2).empty()) return false;
        monitor = ChildOf(frame, "Monitor32",
                          [&](HWND icon) { return WindowText(icon, 16) == numberText; });
        return monitor != nullptr;
    });
    if (!monitor) return;
    // Posted, not sent, so a busy control-panel process cannot block this one. The two messages
    // act as a click on the monitor icon.
    PostMessageA(monitor, WM_NCLBUTTONDOWN, HTNOWHERE, 0);
    PostMessageA(monitor, WM_LBUTTONUP, 0, 0);
}

HWND Telestart::OpenAdvancedProperties(HWND page) {
    char description[256] = "";
    // Without the adapter's description no title can be recognised: the
    // road stops here instead of taking the first sheet it meets.
    if (!m_context.ReadValueString("DriverDesc", description, sizeof description,
                                   m_context.DriverKey().c_str()))
        return nullptr;
    HWND advanced = ChildOf(page, "Button",
                            [](HWND button) { return GetDlgCtrlID(button) == kAdvancedButton; });
    if (advanced) {
        PostMessageA(advanced, WM_LBUTTONDOWN, MK_LBUTTON, 0);
        PostMessageA(advanced, WM_LBUTTONUP, 0, 0);
    }
    // The advanced sheet must be owned by this Display properties window, not by another sheet
    // with the same title.
    HWND displayProperties = GetParent(page);
    HWND sheet = Poll([&] {
        return FindTopLevelDialog([&](HWND top) {
            return WindowText(top, 256).find(description) != std::string::npos &&
                   GetParent(top) == displayProperties;
        });
    });
    return RaiseIfAlive(sheet);
}

HWND Telestart::OpenDisplayProperties() {
    StartDisplayControlPanel(kFirstTab);
    HWND sheet = Poll([] {
        return FindTopLevelDialog([](HWND top) { return MatchesFingerprint(top, kPropertySheetFrame); });
    });
    if (!sheet) MessageBoxA(nullptr, kNoPropertySheetText, kUtilityTitle, MB_OK);
    return RaiseIfAlive(sheet);
}

void Telestart::StartDisplayControlPanel(const char* tab) {
    // Control_RunDLL opens desk.cpl at the tab given after the two commas.
    std::string command = std::string("rundll32.exe shell32.dll,Control_RunDLL desk.cpl,,") + tab;
    STARTUPINFOA startup = {};
    startup.cb = sizeof startup;
    startup.dwFlags = STARTF_USESHOWWINDOW;
    startup.wShowWindow = SW_SHOWNORMAL;
    PROCESS_INFORMATION started = {};
    if (CreateProcessA(nullptr, command.data(), nullptr, nullptr, FALSE, 0, nullptr, nullptr,
                       &startup, &started)) {
        // The process is not waited on; callers find its windows by polling. A failed start is
        // silent here.
        CloseHandle(started.hThread);
        CloseHandle(started.hProcess);
    }
}
