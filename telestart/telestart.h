// Telestart: finds the display adapter that offers the TV page and brings
// that page to the screen, through the Display properties on Windows 9x or
// as a modal dialog of the page module on the NT family.
#pragma once

#include <functional>
#include <string>

#include "devicecontext.h"
#include "win32.h"

// Texts, titles and styles of the three messages.
extern const char* const kNoTvDeviceText;
extern const char* const kNoTvDeviceTitle;
extern const char* const kNoSettingsPageText;
extern const char* const kNoPropertySheetText;
extern const char* const kUtilityTitle;

// Polls of the windows of the Display control panel: rounds of 100 ms.
constexpr int kPollRounds = 51;
constexpr DWORD kPollPause = 100;

// The page handler key below the driver key, by chip family.
std::string PageHandlerKey(const DisplayDeviceContext& context);

// The per-device copy of the page module: the device name with every path
// separator made harmless, then "_tv.dll". Never leaves the folder it is
// put in.
std::string TvModuleCopyName(const std::string& deviceName);

class Telestart {
public:
    // The whole run: 1 when a road to the TV page was taken, 0 when no
    // adapter offers it (after the message).
    int Run();

    int FindTvDevice();
    void ShowTvPageInDisplayProperties();
    void ShowTvPageStandalone();

    // Steps of the road through the Display properties (Windows 98 and Me).
    bool FindOpenTvPage();
    HWND FindOrOpenSettingsPage();
    void SelectAdapterMonitor(HWND page);
    HWND OpenAdvancedProperties(HWND page);
    // Windows 95: the Display properties themselves.
    HWND OpenDisplayProperties();

    const std::string& TvDeviceName() const { return m_tvDeviceName; }
    const DisplayDeviceContext& Context() const { return m_context; }
    // Poll rounds taken so far (each a pause of 100 ms).
    int PollRoundsTaken() const { return m_pollRounds; }

private:
    void StartDisplayControlPanel(const char* tab);
    // Up to kPollRounds rounds, each after a pause: the first window look finds.
    HWND Poll(const std::function<HWND()>& look);

    DisplayDeviceContext m_context;
    std::string m_tvDeviceName;
    int m_pollRounds = 0;
};
