// The Settings page: the monitors as icons (with the multi-monitor
// functions), the selected monitor's colours and screen area, Apply through
// the display-settings call, and Advanced... for the adapter's own sheet.
#pragma once

#include <vector>

#include "devices.h"

class SettingsPage {
public:
    explicit SettingsPage(std::vector<DisplayDevice> devices) : devices_(std::move(devices)) {}

    // The page procedure; the page description's lParam is the SettingsPage.
    static INT_PTR CALLBACK Proc(HWND page, UINT message, WPARAM wParam, LPARAM lParam);

private:
    struct Mode {
        DWORD width, height, bits;
    };

    void Init(HWND page);
    void CreateMonitorIcons();
    void Select(size_t device);
    void ShowChoice();
    bool Apply();
    void OpenAdvanced();
    BOOL Command(WORD id, WORD code);
    const char* DeviceArgument() const;

    HWND page_ = nullptr;
    std::vector<DisplayDevice> devices_;
    size_t selected_ = 0;
    std::vector<Mode> modes_;        // what the selected device offers
    std::vector<DWORD> depths_;      // its colour depths, ascending
    std::vector<SIZE> areas_;        // its screen areas, ascending
    Mode chosen_{};
};
