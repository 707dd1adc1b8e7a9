/*
 * Drives one Telestart run: it finds the first monitor whose adapter's module census reports the
 * TV page module, then opens that device's context. Depending on the OS family flag, it takes
 * either the Display properties road or the standalone road. Also holds the message texts and the
 * poll loop that the road's steps share.
 */
#include "telestart.h"

#include "adapters.h"

const char* const kNoTvDeviceText =
    "Unable to open TV Setting utility.\nPlease check if the TV device is properly configured "
    "and vyxupage.dll does exist in the utility directory.";
const char* const kNoTvDeviceTitle = "Telestart";
const char* const kNoSettingsPageText = "ERROR: Cannot Find  Setting Page of Property Sheet ";
const char* const kNoPropertySheetText = "ERROR: Cannot Find  Property Sheet ";
const char* const kUtilityTitle = "Vyx Utility";

namespace {

BOOL CALLBACK AskMonitor(HMONITOR monitor, HDC, LPRECT, LPARAM data) {
    auto* found = reinterpret_cast<std::string*>(data);
    MONITORINFOEXA info = {};
    info.cbSize = sizeof info;
    // A monitor whose information cannot be read is skipped; enumeration goes on.
    if (!CompatGetMonitorInfo(monitor, reinterpret_cast<LPMONITORINFO>(&info))) return TRUE;
    DisplayDeviceContext context;
    context.Open(info.szDevice);
    if (!context.ModuleCensus(MODULE_TV_PAGE)) return TRUE;
    *found = info.szDevice;
    // FALSE stops the enumeration at the first adapter that answers, so of two TV adapters only
    // the earlier one is taken.
    return FALSE;
}

}  // namespace

int Telestart::Run() {
    if (!FindTvDevice()) {
        MessageBoxA(nullptr, kNoTvDeviceText, kNoTvDeviceTitle, MB_OK | MB_ICONWARNING);
        // main turns this 0 into exit code 1.
        return 0;
    }
    m_context.Open(m_tvDeviceName.c_str());
    if (GetOsFamilyFlags() & OS_WIN9X)
        ShowTvPageInDisplayProperties();
    else
        ShowTvPageStandalone();
    // 1 whatever the road ended in; both roads return nothing.
    return 1;
}

int Telestart::FindTvDevice() {
    // Cleared so a second call never reports the name found by an earlier one.
    m_tvDeviceName.clear();
    CompatEnumDisplayMonitors(nullptr, nullptr, AskMonitor, reinterpret_cast<LPARAM>(&m_tvDeviceName));
    return m_tvDeviceName.empty() ? 0 : 1;
}

HWND Telestart::Poll(const std::function<HWND()>& look) {
    for (int round = 0; round < kPollRounds; ++round) {
        // The pause comes before each look, so even a window already present costs one round; at
        // most 51 × 100 ms = 5.1 s, and m_pollRounds adds up across every Poll call.
        Sleep(kPollPause);
        ++m_pollRounds;
        if (HWND found = look()) return found;
    }
    return nullptr;
}
