// A sample game: one top-level window. At its start it notes the display
// mode it sees in "samplegame.log" beside itself (section [Starts]: Count,
// and Start<n>=<pid> <width>x<height>x<bits>); it ends when its window is
// closed, when its timer runs out, or when it is killed. It takes its options
// from "samplegame.ini" beside itself, since a game started again by the
// Setting Manager gets no command line:
//   [Game]
//   CloseAfter=<machine milliseconds; 0 or missing: never>
//   KeepRunning=1            the game goes on without its window until killed
//   Left=<x of the window>   Top=<y of the window>
#include <cstdio>
#include <string>

#include "win32.h"

namespace {

constexpr UINT_PTR kCloseTimer = 1;
bool g_keepRunning = false;

std::string BesideMe(const char* name) {
    char path[MAX_PATH] = "";
    GetModuleFileNameA(nullptr, path, sizeof path);
    std::string beside = path;
    beside.erase(beside.find_last_of('\\') + 1);
    return beside + name;
}

void RecordDisplayMode() {
    DEVMODEA mode = {};
    mode.dmSize = sizeof mode;
    EnumDisplaySettingsA(nullptr, ENUM_CURRENT_SETTINGS, &mode);
    char line[128];
    std::snprintf(line, sizeof line, "%lu %lux%lux%lu",
                  static_cast<unsigned long>(GetCurrentProcessId()),
                  static_cast<unsigned long>(mode.dmPelsWidth),
                  static_cast<unsigned long>(mode.dmPelsHeight),
                  static_cast<unsigned long>(mode.dmBitsPerPel));
    std::string log = BesideMe("samplegame.log");
    UINT count = GetPrivateProfileIntA("Starts", "Count", 0, log.c_str()) + 1;
    std::string key = "Start" + std::to_string(count);
    WritePrivateProfileStringA("Starts", key.c_str(), line, log.c_str());
    WritePrivateProfileStringA("Starts", "Count", std::to_string(count).c_str(), log.c_str());
}

LRESULT CALLBACK GameProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
    switch (message) {
        case WM_TIMER:
            if (wParam == kCloseTimer) DestroyWindow(window);
            return 0;
        case WM_DESTROY:
            if (!g_keepRunning) PostQuitMessage(0);
            return 0;
        default:
            return DefWindowProcA(window, message, wParam, lParam);
    }
}

}  // namespace

int main() {
    RecordDisplayMode();
    std::string ini = BesideMe("samplegame.ini");
    int left = int(GetPrivateProfileIntA("Game", "Left", 0, ini.c_str()));
    int top = int(GetPrivateProfileIntA("Game", "Top", 0, ini.c_str()));
    UINT closeAfter = GetPrivateProfileIntA("Game", "CloseAfter", 0, ini.c_str());
    g_keepRunning = GetPrivateProfileIntA("Game", "KeepRunning", 0, ini.c_str()) != 0;

    WNDCLASSA wc{};
    wc.lpfnWndProc = GameProc;
    wc.lpszClassName = "VyxSampleGame";
    RegisterClassA(&wc);
    HWND window = CreateWindowExA(0, "VyxSampleGame", "Sample Game", WS_OVERLAPPED | WS_VISIBLE,
                                  left, top, 320, 240, nullptr, nullptr, nullptr, nullptr);
    if (!window) return 1;
    if (closeAfter) SetTimer(window, kCloseTimer, closeAfter, nullptr);
    MSG msg;
    while (GetMessageA(&msg, nullptr, 0, 0) > 0) DispatchMessageA(&msg);
    return 0;
}
