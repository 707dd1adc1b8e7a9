#include "hookinstall.h"

#include <algorithm>
#include <string>

#include "handles.h"
#include "paths.h"
#include "procaddress.h"

namespace {

constexpr DWORD kLockWait = 10000;

// The lock's name: one per status key, whose path goes in with "/" for "\",
// which object names may not hold.
std::string LockName() {
    std::string name = "VyxSMHookInstall-" + StatusKeyPath();
    std::replace(name.begin(), name.end(), '\\', '/');
    return name;
}

// One lock per status key: the stored values and their format stay as they
// are, the lock only orders the processes that test and write them. A lock
// that cannot be had installs nothing.
class HookInstallLock {
public:
    HookInstallLock() : m_mutex(CreateMutexA(nullptr, FALSE, LockName().c_str())) {
        if (!m_mutex) return;
        DWORD wait = WaitForSingleObject(m_mutex.get(), kLockWait);
        // An owner that died mid-way left no half-written value: one value
        // is the unit of consistency.
        m_held = wait == WAIT_OBJECT_0 || wait == WAIT_ABANDONED;
    }
    ~HookInstallLock() {
        if (m_held) ReleaseMutex(m_mutex.get());
    }
    HookInstallLock(const HookInstallLock&) = delete;
    HookInstallLock& operator=(const HookInstallLock&) = delete;
    bool Held() const { return m_held; }

private:
    UniqueHandle<HANDLE, CloseHandle> m_mutex;
    bool m_held = false;
};

}  // namespace

HHOOK InstallShellHookOnce(const StatusValues& status, HINSTANCE module) {
    HookInstallLock lock;
    if (!lock.Held()) return nullptr;

    char loader[kStatusTextSize] = "";
    if (status.ReadText(kSMLoader, loader, sizeof loader) &&
        lstrcmpiA(loader, kHookLoaderName) == 0)
        status.WriteNumber(kHookHandle, 0);
    DWORD owner = 0;
    if (status.ReadNumber(kHookHandle, owner) && owner != 0) return nullptr;

    ResetStatusValues();
    auto proc = FindExport<HOOKPROC>(module, "ShellProc");
    HHOOK hook = proc ? SetWindowsHookExA(WH_SHELL, proc, module, 0) : nullptr;
    if (hook) status.WriteNumber(kHookHandle, DWORD(reinterpret_cast<UINT_PTR>(hook)));
    return hook;
}
