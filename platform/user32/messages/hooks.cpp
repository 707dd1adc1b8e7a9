// System-wide shell hooks. Installing one records, in the machine's table,
// the module and offset of its procedure; every process that creates or
// destroys a top-level, unowned window runs the live hooks, newest first,
// loading their modules as needed. Only WH_SHELL for all threads is built:
// the system installs no other hook.
#include <algorithm>
#include <cstring>
#include <map>
#include <mutex>
#include <vector>

#include "hooks.h"
#include "kernel32/entry_guard.h"
#include "machine/locked_table.h"
#include "transport.h"
#include "user32/windows/window_internal.h"
#include "user32/windows/window_store.h"

namespace vyx::user32 {
namespace {

constexpr DWORD kErrorInvalidFilterProc = 1427;
constexpr DWORD kErrorHookNeedsModule = 1428;

struct ChainEntry {
    uint32_t hook;
    HOOKPROC proc;
};

struct Frame {
    const std::vector<ChainEntry>* chain;
    size_t index;
};

thread_local std::vector<Frame> t_frames;

using OwnHooks = machine::LockedTable<std::map<uint32_t, HOOKPROC>>;

OwnHooks& Own() {
    static OwnHooks* own = new OwnHooks;
    return *own;
}

LRESULT CallAt(const std::vector<ChainEntry>& chain, size_t index, int code, WPARAM w, LPARAM l) {
    if (index >= chain.size()) return 0;
    t_frames.push_back(Frame{&chain, index});
    LRESULT result = chain[index].proc(code, w, l);
    t_frames.pop_back();
    return result;
}

struct HookCopy {
    uint32_t handle, pid, serial;
    uint64_t offset;
    std::string module;
};

std::vector<HookCopy> LiveShellHooks() {
    std::vector<HookCopy> out;
    StoreLock s;
    for (uint32_t i = 0; i < kMaxHooks; ++i) {
        const HookRecord& h = s.Hooks()[i];
        if (h.type == WH_SHELL && s.HookAlive(h))
            out.push_back({h.handle, h.pid, h.serial, h.offset, h.module});
    }
    std::sort(out.begin(), out.end(), [](auto& a, auto& b) { return a.serial > b.serial; });
    return out;
}

// A hook slot for this process. Windows that ended before it count as told,
// so the new hook hears only of ends to come.
uint32_t Install(const std::string& module, uint64_t offset) {
    StoreLock s;
    HookRecord* hooks = s.Hooks();
    for (uint32_t i = 0; i < kMaxHooks; ++i) {
        HookRecord& h = hooks[i];
        if (s.HookAlive(h)) continue;
        uint32_t generation = (h.handle >> 16) + 1;
        std::memset(&h, 0, sizeof h);
        h.handle = ((generation & 0x7FFF) << 16) | (i + 1);
        h.pid = SelfPid();
        h.startTime = SelfStartTime();
        h.tid = SelfTid();
        h.type = WH_SHELL;
        h.serial = s.NextHookSerial();
        h.offset = offset;
        std::strncpy(h.module, module.c_str(), sizeof h.module - 1);
        for (uint32_t slot = 1; slot <= kMaxWindows; ++slot) {
            WindowRecord* r = s.AtSlot(slot);
            if (r->handle && !s.Alive(*r)) r->reportedHooks |= 1u << i;
            else r->reportedHooks &= ~(1u << i);
        }
        return h.handle;
    }
    return 0;
}

}  // namespace

HOOKPROC OwnHookProc(uint32_t hook) {
    std::lock_guard<std::mutex> guard(Own().mutex);
    auto it = Own().entries.find(hook);
    return it == Own().entries.end() ? nullptr : it->second;
}

bool OwnsHooks() {
    std::lock_guard<std::mutex> guard(Own().mutex);
    return !Own().entries.empty();
}

LRESULT CallHookAlone(uint32_t hook, HOOKPROC proc, int code, WPARAM wParam, LPARAM lParam) {
    std::vector<ChainEntry> chain{{hook, proc}};
    return CallAt(chain, 0, code, wParam, lParam);
}

void RaiseShellEvent(int code, HWND window) {
    std::vector<ChainEntry> chain;
    for (const HookCopy& h : LiveShellHooks()) {
        HOOKPROC proc = h.pid == SelfPid() ? OwnHookProc(h.handle) : LoadHookProc(h.module, h.offset);
        if (proc) chain.push_back({h.handle, proc});
    }
    CallAt(chain, 0, code, reinterpret_cast<WPARAM>(window), 0);
}

}  // namespace vyx::user32

using namespace vyx::user32;

HHOOK WINAPI SetWindowsHookExA(int hookType, HOOKPROC proc, HINSTANCE module, DWORD threadId) try {
    if (hookType != WH_SHELL || threadId != 0) {
        SetLastError(ERROR_INVALID_HOOK_FILTER);
        return nullptr;
    }
    if (!proc) {
        SetLastError(kErrorInvalidFilterProc);
        return nullptr;
    }
    std::string path;
    uint64_t offset = 0;
    if (!module || !LocateHookProc(proc, path, offset)) {
        SetLastError(kErrorHookNeedsModule);
        return nullptr;
    }
    uint32_t hook = Install(path, offset);
    if (!hook) {
        SetLastError(ERROR_NOT_ENOUGH_MEMORY);
        return nullptr;
    }
    {
        std::lock_guard<std::mutex> guard(Own().mutex);
        Own().entries[hook] = proc;
    }
    transport::EnsureReceiver();
    transport::WakeReceiver();  // ends of other processes' windows are watched from now on
    return reinterpret_cast<HHOOK>(static_cast<uintptr_t>(hook));
} catch (...) {
    return vyx::kernel32::Failed(HHOOK(nullptr));
}

BOOL WINAPI UnhookWindowsHookEx(HHOOK hook) try {
    auto handle = static_cast<uint32_t>(reinterpret_cast<uintptr_t>(hook));
    bool removed = false;
    {
        StoreLock s;
        for (uint32_t i = 0; i < kMaxHooks; ++i) {
            HookRecord& h = s.Hooks()[i];
            if (h.handle == handle && h.pid == SelfPid() && s.HookAlive(h)) {
                h.handle &= 0xFFFF0000u;  // free; the generation stays for the next handle
                removed = true;
            }
        }
    }
    std::lock_guard<std::mutex> guard(Own().mutex);
    Own().entries.erase(handle);
    if (!removed) SetLastError(ERROR_INVALID_HOOK_HANDLE);
    return removed;
} catch (...) {
    return vyx::kernel32::Failed(FALSE);
}

// The next hook after `hook` in the chain being run; when `hook` is not in
// it (a stale handle), the next after the running one, as later Windows does.
LRESULT WINAPI CallNextHookEx(HHOOK hook, int code, WPARAM wParam, LPARAM lParam) try {
    if (t_frames.empty()) return 0;
    Frame frame = t_frames.back();
    auto handle = static_cast<uint32_t>(reinterpret_cast<uintptr_t>(hook));
    size_t next = frame.index + 1;
    for (size_t i = 0; i < frame.chain->size(); ++i)
        if ((*frame.chain)[i].hook == handle) next = i + 1;
    return CallAt(*frame.chain, next, code, wParam, lParam);
} catch (...) {
    return vyx::kernel32::Failed(LRESULT(0));
}
