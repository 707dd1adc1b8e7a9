// The status values: named registry values in the status key through which
// the hook, the game exports, the page and the hot-key daemon share the
// Setting Manager's state. Nothing else is shared between processes.
#pragma once

#include "devicecontext.h"
#include "win32.h"

constexpr const char* kGameInProcess = "GameInProcess";
constexpr const char* kGameFullNameInProcess = "GameFullNameInProcess";
constexpr const char* kGameInSMStatus = "GameInSMStatus";
constexpr const char* kDestroyWndStatus = "DestroyWndStatus";
constexpr const char* kRestoreSysStatus = "RestoreSysStatus";
constexpr const char* kNeedInsertGame = "NeedInsertGame";
constexpr const char* kHookHandle = "HookHandle";
constexpr const char* kSMLoader = "SMLoader";
constexpr const char* kEnableHook = "EnableHook";
constexpr const char* kKeysentry = "Keysentry";
constexpr const char* kSettingUpdated = "SettingUpdated";
constexpr const char* kSMPageHandle = "SMPageHandle";
constexpr const char* kTargetDir = "TargetDir";
constexpr const char* kDisableAD = "DisableAD";
constexpr const char* kEnableSM = "EnableSM";
constexpr const char* kSkip2ndDisplayRestore = "Skip2ndDisplayRestore";
// 1 once RestoreGame has saved the desktop's settings ("vyxsmcur.gam") for
// the run under way; 0 from the hook's stop of a game, and after a run ends.
// The file outlives its run, so only this value says it belongs to it.
constexpr const char* kSystemSaved = "SystemSaved";

// GameInProcess when no game run is under way, and the marker a game check
// leaves there while it runs.
constexpr const char* kNoGame = "None";
constexpr const char* kCheckMarker = "RestoreGame";
// What the hook loader writes into SMLoader to take the hook over.
constexpr const char* kHookLoaderName = "HookLoader";

// Buffer sizes of the texts read back: 63 characters, a full path 255.
constexpr DWORD kStatusTextSize = 64;
constexpr DWORD kFullNameSize = 256;

// Messages to the hot-key daemon and to the Setting Manager page.
constexpr UINT SMMSG_RESTORE_GAME = WM_APP + 203;
constexpr UINT SMMSG_RESTORE_SYSTEM = WM_APP + 204;
constexpr UINT SMMSG_RELOAD_TAGS = WM_APP + 208;

// Reads and writes through a context, in the status key of this process. A
// key that does not exist makes every call fail; it is never created. An
// empty text counts as unreadable.
class StatusValues {
public:
    explicit StatusValues(const DisplayDeviceContext& context) : m_context(context) {}

    int ReadText(const char* name, char* buffer, DWORD size) const;
    int ReadNumber(const char* name, DWORD& value) const;
    int WriteText(const char* name, const char* text) const;
    int WriteNumber(const char* name, DWORD value) const;

private:
    const DisplayDeviceContext& m_context;
};

// Writes the reset values of a game run and of the hook's ownership;
// failures are ignored.
void ResetStatusValues();
