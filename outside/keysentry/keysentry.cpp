// Keysentry, the hot-key daemon: publishes its window as the 32-bit value
// "Keysentry" under the adapter's UTILITY key, closes a game run that was
// left open while it was away, and calls RestoreGame, RestoreSystem and
// InsertGame of tagwell.dll when told to. Each step is written on stdout.
#include "keysentry.h"

#include <cstdio>
#include <string>

#include "devicecontext.h"
#include "paths.h"
#include "procaddress.h"
#include "processlookup.h"
#include "recovery.h"
#include "statusvalues.h"
#include "win32/session.h"

namespace {

// Tagwell is loaded at the first request: at start-up the hook loader must
// be the one to install the hook.
HMODULE g_tagwell = nullptr;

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

void CallRestore(const char* name) {
    auto restore = TagwellExport<int(WINAPI*)()>(name);
    if (!restore) return Say("%s is not available", name);
    Say("%s ...", name);
    Say("%s returned %d", name, restore());
}

void CallInsertGame(DWORD processId) {
    auto insert = TagwellExport<void(WINAPI*)()>("InsertGame");
    char exeName[kStatusTextSize] = "";
    char fullPath[MAX_PATH] = "";
    if (!insert || !GetProcessExeName(processId, exeName, fullPath) || !exeName[0])
        return Say("no program to add%s", "");
    DisplayDeviceContext context;
    context.Open(CurrentDeviceName().c_str());
    StatusValues status(context);
    status.WriteText(kGameInProcess, exeName);
    status.WriteText(kGameFullNameInProcess, fullPath);
    status.WriteNumber(kNeedInsertGame, 1);
    Say("InsertGame for %s, once it has ended ...", exeName);
    insert();
    status.WriteNumber(kNeedInsertGame, 0);
    Say("InsertGame done%s", "");
}

LRESULT CALLBACK DaemonProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
    switch (message) {
        case SMMSG_RESTORE_GAME:
            CallRestore("RestoreGame");
            return 0;
        case SMMSG_RESTORE_SYSTEM:
            CallRestore("RestoreSystem");
            return 0;
        case kInsertGameTrigger:
            CallInsertGame(DWORD(wParam));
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
            return Say("closed a game run left open (nothing had been applied)%s");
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
