#include "shellhook.h"

#include <cstring>
#include <string>

#include "adapters.h"
#include "paths.h"
#include "processlookup.h"
#include "startup.h"
#include "statusvalues.h"
#include "taglist.h"

namespace {

constexpr const char* kExcludedPrograms[] = {"vyx.scr", "rendview.exe", "HUD.exe"};
constexpr UINT kCheckCaption = 300;
constexpr UINT kCheckQuestion = 400;
// No owner, question icon, Yes and No, system-modal.
constexpr UINT kCheckBoxStyle = MB_SYSTEMMODAL | MB_ICONQUESTION | MB_YESNO;

struct ShellEvent {
    int code;
    HWND window;
    const char* deviceName;
    const StatusValues& status;
};

// The process of a window, named; false when it cannot be named, or its
// name or full path is longer than the status values hold (the game could
// not be started again from a cut path).
bool NameWindowProcess(HWND window, char* exeName, char* fullPath) {
    DWORD processId = 0;
    GetWindowThreadProcessId(window, &processId);
    fullPath[0] = exeName[0] = '\0';
    if (!GetProcessExeName(processId, exeName, fullPath) || !exeName[0]) return false;
    return std::strlen(ExeFileNameOf(fullPath)) < kStatusTextSize &&
           std::strlen(fullPath) < kFullNameSize;
}

void StopGame(const ShellEvent& event, const char* exeName, const char* fullPath, HWND daemon) {
    event.status.WriteText(kGameInProcess, exeName);
    event.status.WriteText(kGameFullNameInProcess, fullPath);
    event.status.WriteNumber(kDestroyWndStatus, 1);
    event.status.WriteNumber(kSystemSaved, 0);
    if (daemon) PostMessageA(daemon, SMMSG_RESTORE_GAME, 0, 0);
    DWORD processId = 0;
    GetWindowThreadProcessId(event.window, &processId);
    HANDLE process = OpenProcess(PROCESS_ALL_ACCESS, FALSE, processId);
    if (!process) return;
    TerminateProcess(process, 1);
    CloseHandle(process);
}

void OnWindowCreated(const ShellEvent& event) {
    char exeName[kStatusTextSize];
    char fullPath[MAX_PATH];
    if (!NameWindowProcess(event.window, exeName, fullPath)) return;
    if (IsExcludedProgram(exeName)) return;
    int verdict = 0;
    if (!NeedRunSMForGame(exeName, &verdict)) return;
    DWORD daemon = FindDaemonWindow(event.deviceName);
    event.status.WriteNumber(kKeysentry, daemon);
    if (verdict == kNotListed) {
        event.status.WriteNumber(kDestroyWndStatus, 3);
        return;
    }
    StopGame(event, exeName, fullPath, reinterpret_cast<HWND>(UINT_PTR(daemon)));
}

void OnWindowDestroyed(const ShellEvent& event, const char* gameInProcess) {
    DWORD destroyStatus = 0;
    if (!event.status.ReadNumber(kDestroyWndStatus, destroyStatus)) destroyStatus = 0;
    if (destroyStatus == 1) {
        // The window of the game the hook itself has just ended.
        event.status.WriteNumber(kDestroyWndStatus, 2);
        return;
    }
    char exeName[kStatusTextSize];
    char fullPath[MAX_PATH];
    if (!NameWindowProcess(event.window, exeName, fullPath)) return;
    if (lstrcmpiA(exeName, gameInProcess) != 0) return;
    DWORD daemon = 0;
    if (!event.status.ReadNumber(kKeysentry, daemon)) daemon = 0;
    event.status.WriteNumber(kRestoreSysStatus, destroyStatus);
    if (daemon) PostMessageA(reinterpret_cast<HWND>(UINT_PTR(daemon)), SMMSG_RESTORE_SYSTEM, 0, 0);
}

// Everything up to passing the event on; the hook handle to pass it with.
HHOOK HandleShellEvent(int code, HWND window) {
    char deviceName[32];
    if (!DeviceNameForWindow(window, deviceName)) return nullptr;
    if (!IsPrimaryDevice(deviceName)) return nullptr;
    if (!InitStatusPaths(deviceName)) return nullptr;
    DisplayDeviceContext context;
    if (!context.Open(deviceName)) return nullptr;
    StatusValues status(context);

    DWORD hook = 0;
    if (!status.ReadNumber(kHookHandle, hook)) return nullptr;
    HHOOK next = reinterpret_cast<HHOOK>(UINT_PTR(hook));
    DWORD enabled = 1;
    if (!status.ReadNumber(kEnableHook, enabled)) {
        status.WriteNumber(kEnableHook, 1);
        enabled = 1;
    }
    if (enabled == 0) return next;

    // A missing or empty GameInProcess is taken as a run under way, as the
    // check's marker is: no game is examined until the values are reset.
    char game[kStatusTextSize] = "";
    status.ReadText(kGameInProcess, game, sizeof game);
    ShellEvent event{code, window, deviceName, status};
    if (lstrcmpiA(game, kNoGame) == 0) {
        if (code == HSHELL_WINDOWCREATED) OnWindowCreated(event);
    } else if (code == HSHELL_WINDOWDESTROYED && game[0]) {
        OnWindowDestroyed(event, game);
    }
    return next;
}

int AskToApply() {
    char caption[128] = "";
    char question[256] = "";
    LoadStringA(TagwellInstance(), kCheckCaption, caption, sizeof caption);
    LoadStringA(TagwellInstance(), kCheckQuestion, question, sizeof question);
    return MessageBoxA(nullptr, question, caption, kCheckBoxStyle) == IDYES;
}

int GameCheckVerdict(TagList& list, int slot) {
    int enable = 0, autoRestore = 0;
    char hotKey = 0;
    if (!list.GetGameTagStatus(slot, &enable, &autoRestore, &hotKey)) enable = 0;
    if (!enable) return kLeaveGame;
    if (autoRestore) return kApplyGame;
    return AskToApply() ? kApplyGame : kLeaveGame;
}

}  // namespace

namespace tracking {

LRESULT ShellProc(int code, WPARAM wParam, LPARAM lParam) {
    HHOOK next = nullptr;
    try {
        next = HandleShellEvent(code, reinterpret_cast<HWND>(wParam));
    } catch (...) {
        // Whatever went wrong, the event still goes on down the chain.
    }
    return CallNextHookEx(next, code, wParam, lParam);
}

}  // namespace tracking

// The marker goes in before the game list is read: a damaged list makes the
// store show its warning, whose box is a new top-level window of this very
// process, and the hook must see a check under way there instead of starting
// another one (and another box) inside the first.
int NeedRunSMForGame(const char* exeName, int* status) {
    DisplayDeviceContext context;
    if (!context.Open(CurrentDeviceName().c_str())) return 0;
    StatusValues values(context);
    char previous[kStatusTextSize] = "";
    values.ReadText(kGameInProcess, previous, sizeof previous);
    values.WriteText(kGameInProcess, kCheckMarker);

    TagList list;
    int found = 0, slot = -1;
    if (!TagList::FindGameTagByExe(false, exeName, &found, &slot)) return 0;
    int verdict = found ? GameCheckVerdict(list, slot) : kNotListed;
    values.WriteNumber(kGameInSMStatus, DWORD(verdict));
    *status = verdict;
    values.WriteText(kGameInProcess, previous);
    return verdict != kLeaveGame;
}

bool IsExcludedProgram(const char* exeName) {
    for (const char* excluded : kExcludedPrograms)
        if (lstrcmpiA(exeName, excluded) == 0) return true;
    return false;
}

DWORD FindDaemonWindow(const char* deviceName) {
    DisplayDeviceContext context;
    if (!context.Open(deviceName)) return 0;
    std::string utility = context.DriverKey() + "\\UTILITY";
    DWORD window = 0;
    if (!context.ReadValueDword(kKeysentry, window, utility.c_str())) return 0;
    return window;
}
