// Keysentry, the hot-key daemon: publishes its window as the 32-bit value
// "Keysentry" under the adapter's UTILITY key, closes a game run that was
// left open while it was away, and calls RestoreGame, RestoreSystem and
// InsertGame of tagwell.dll when told to. Each step is written on stdout.
#include "keysentry.h"

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>

#include "devicecontext.h"
#include "paths.h"
#include "procaddress.h"
#include "processlookup.h"
#include "recovery.h"
#include "statusvalues.h"
#include "win32.h"

namespace {

// Tagwell is loaded at the first request: at start-up the hook loader must
// be the one to install the hook.
HMODULE g_tagwell = nullptr;

// A program waiting to be added once it has ended; the window keeps
// answering the hook meanwhile.
struct PendingInsert {
    bool waiting = false;
    char exeName[kStatusTextSize] = "";
    char fullPath[MAX_PATH] = "";
};
PendingInsert g_insert;
constexpr UINT_PTR kInsertTimer = 1;
constexpr UINT kInsertPoll = 1000;

// RestoreSystem gives a game six seconds to end; one that ends later (a
// slow machine) gets a few more calls before the run is left to recovery.
constexpr int kRestoreSystemRetries = 3;
int g_restoreRetries = 0;

template <typename F>
F TagwellExport(const char* name) {
    if (!g_tagwell) g_tagwell = LoadLibraryA("tagwell.dll");
    return FindExport<F>(g_tagwell, name);
}

void Say(const char* format, const char* text = "", int number = 0) {
    std::printf("keysentry: ");
    std::printf(format, text, number);
    std::printf("\n");
    std::fflush(stdout);
}

int CallRestore(const char* name) {
    auto restore = TagwellExport<int(WINAPI*)()>(name);
    if (!restore) {
        Say("%s is not available", name);
        return 0;
    }
    Say("%s ...", name);
    int result = restore();
    Say("%s returned %d", name, result);
    return result;
}

// The run's game as the status values name it; empty when none is under way.
std::string GameOfRun(const StatusValues& status) {
    char game[kStatusTextSize] = "";
    if (!status.ReadText(kGameInProcess, game, sizeof game)) return "";
    if (lstrcmpiA(game, kNoGame) == 0 || lstrcmpiA(game, kCheckMarker) == 0) return "";
    return game;
}

void OnRestoreGame(const StatusValues& status) {
    // Settings changed from here on belong to this run.
    status.WriteNumber(kSettingUpdated, 0);
    g_restoreRetries = 0;
    CallRestore("RestoreGame");
}

void OnRestoreSystem(HWND window, const StatusValues& status) {
    if (CallRestore("RestoreSystem")) return;
    std::string game = GameOfRun(status);
    if (game.empty() || tracking::IsProgramRunning(game.c_str(), nullptr)) return;
    if (g_restoreRetries++ >= kRestoreSystemRetries) return;
    Say("%s ended late: RestoreSystem again", game.c_str());
    PostMessageA(window, SMMSG_RESTORE_SYSTEM, 0, 0);
}

void QueueInsertGame(HWND window, const StatusValues& status, DWORD processId) {
    PendingInsert pending;
    if (!TagwellExport<void(WINAPI*)()>("InsertGame") ||
        !GetProcessExeName(processId, pending.exeName, pending.fullPath) || !pending.exeName[0])
        return Say("no program to add%s", "");
    pending.waiting = true;
    g_insert = pending;
    status.WriteNumber(kNeedInsertGame, 1);
    SetTimer(window, kInsertTimer, kInsertPoll, nullptr);
    Say("InsertGame for %s, once it has ended ...", g_insert.exeName);
}

// Calls InsertGame once the program has ended and no game run is under way,
// so that the call neither blocks the window nor takes a run's values.
void PollInsertGame(HWND window, const StatusValues& status) {
    if (!g_insert.waiting || tracking::IsProgramRunning(g_insert.exeName, nullptr) ||
        !GameOfRun(status).empty())
        return;
    KillTimer(window, kInsertTimer);
    g_insert.waiting = false;
    status.WriteText(kGameInProcess, g_insert.exeName);
    status.WriteText(kGameFullNameInProcess, g_insert.fullPath);
    TagwellExport<void(WINAPI*)()>("InsertGame")();
    status.WriteNumber(kNeedInsertGame, 0);
    Say("InsertGame done%s", "");
}

// The gamma component keeps its items in the registry per display
// (docs/components.md); the hot key changes them as the driver would.
void RaiseBrightness(const StatusValues& status) {
    std::string device = CurrentDeviceName();
    std::string path = "Software\\Vyx\\Components\\Gamma\\" + device.substr(device.rfind('\\') + 1);
    HKEY key = nullptr;
    if (RegCreateKeyA(HKEY_LOCAL_MACHINE, path.c_str(), &key) != ERROR_SUCCESS) return;
    char value[16] = "50";
    DWORD size = sizeof value, type = 0;
    RegQueryValueExA(key, "Brightness", nullptr, &type, reinterpret_cast<BYTE*>(value), &size);
    int brightness = std::atoi(value) + 10;
    if (brightness > 100) brightness = 100;
    std::snprintf(value, sizeof value, "%d", brightness);
    RegSetValueExA(key, "Brightness", 0, REG_SZ, reinterpret_cast<const BYTE*>(value),
                   DWORD(std::strlen(value) + 1));
    RegCloseKey(key);
    status.WriteNumber(kSettingUpdated, 1);
    Say("brightness %s", value);
}

LRESULT CALLBACK DaemonProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
    DisplayDeviceContext context;
    StatusValues status(context);
    switch (message) {
        case SMMSG_RESTORE_GAME:
            OnRestoreGame(status);
            return 0;
        case SMMSG_RESTORE_SYSTEM:
            OnRestoreSystem(window, status);
            return 0;
        case kInsertGameTrigger:
            QueueInsertGame(window, status, DWORD(wParam));
            return 0;
        case WM_TIMER:
            if (wParam == kInsertTimer) PollInsertGame(window, status);
            return 0;
        case WM_HOTKEY:
            if (int(wParam) == kBrighterHotKey) RaiseBrightness(status);
            return 0;
        case WM_QUERYENDSESSION:
            return TRUE;
        case WM_ENDSESSION:
            if (wParam) PostQuitMessage(0);
            return 0;
        case WM_CLOSE:
            DestroyWindow(window);
            return 0;
        case WM_DESTROY:
            PostQuitMessage(0);
            return 0;
        default:
            return DefWindowProcA(window, message, wParam, lParam);
    }
}

bool Publish(HWND window) {
    DisplayDeviceContext context;
    if (!context.Open(CurrentDeviceName().c_str())) return false;
    std::string utility = context.DriverKey() + "\\UTILITY";
    return context.WriteValueDword(kKeysentry, DWORD(reinterpret_cast<UINT_PTR>(window)),
                                   utility.c_str());
}

void CloseRunLeftOpen() {
    switch (RecoverGameRun()) {
        case Recovery::kClosed:
            return Say("closed a game run left open: the desktop's settings are back%s");
        case Recovery::kClosedNoSave:
            return Say("closed a game run left open (it had saved nothing)%s");
        case Recovery::kMarkerCleared:
            return Say("cleared the marker of a failed game check%s");
        case Recovery::kGameRunning:
            return Say("a game run is under way%s");
        default:
            return;
    }
}

}  // namespace

int main() {
    if (!InitStatusPaths("")) {
        std::fprintf(stderr, "keysentry: the display driver does not answer\n");
        return 1;
    }
    WNDCLASSA wc{};
    wc.lpfnWndProc = DaemonProc;
    wc.lpszClassName = kDaemonClass;
    RegisterClassA(&wc);
    HWND window = CreateWindowExA(0, kDaemonClass, "Keysentry", WS_POPUP, 0, 0, 0, 0, nullptr,
                                  nullptr, nullptr, nullptr);
    if (!window || !Publish(window)) {
        std::fprintf(stderr, "keysentry: cannot publish the daemon window\n");
        return 1;
    }
    CloseRunLeftOpen();
    MSG msg;
    while (GetMessageA(&msg, nullptr, 0, 0) > 0) DispatchMessageA(&msg);
    if (g_tagwell) FreeLibrary(g_tagwell);
    return 0;
}
