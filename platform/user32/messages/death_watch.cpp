// Ends of processes, seen from a process that owns a shell hook. The watch
// runs on the transport's receiver thread.
#include <sys/syscall.h>
#include <unistd.h>

#include <map>
#include <mutex>
#include <set>

#include "hooks.h"
#include "message_queue.h"
#include "transport.h"
#include "user32/windows/window_store.h"

namespace vyx::user32 {
namespace {

// WatchTimeoutMs gives this as the receiver's longest sleep while this process owns hooks.
constexpr int kRescanMs = 200;

struct Watch {
    std::mutex mutex;
    std::map<uint32_t, int> pidfds;  // pid -> descriptor that turns readable at its end
};

Watch& TheWatch() {
    // The watch is allocated once and never deleted, so it stays usable during shutdown.
    static Watch* w = new Watch;
    return *w;
}

struct Report {
    uint32_t hook, tid;
    uint32_t window;
};

// Claims, for each hook of this process, the ended windows it was not told of.
std::vector<Report> ClaimEndedWindows(std::set<uint32_t>& livePids) {
    std::vector<Report> out;
    StoreLock s;
    HookRecord* hooks = s.Hooks();
    // Only top-level, unowned records count. Live ones add their other-process pid to `livePids`,
    // and dead ones are matched against each live shell hook of this process. Bit i of
    // reportedHooks marks hook i as told and is set under the store lock, so each dead window is
    // claimed once per hook across rescans.
    for (uint32_t slot = 1; slot <= kMaxWindows; ++slot) {
        WindowRecord* r = s.AtSlot(slot);
        if (!r->handle || r->parent || r->owner) continue;
        if (s.Alive(*r)) {
            if (r->pid != SelfPid()) livePids.insert(r->pid);
            continue;
        }
        for (uint32_t i = 0; i < kMaxHooks; ++i) {
            const HookRecord& h = hooks[i];
            if (h.pid != SelfPid() || h.type != WH_SHELL || !s.HookAlive(h)) continue;
            if (r->reportedHooks & (1u << i)) continue;
            r->reportedHooks |= 1u << i;
            out.push_back({h.handle, h.tid, r->handle});
        }
    }
    return out;
}

void Deliver(const std::vector<Report>& reports) {
    for (const Report& r : reports) {
        // Each report runs on the hook's own thread. If the thread's queue is gone, RunOnThread
        // drops it. If the hook was removed meanwhile, OwnHookProc gives null and the call is
        // skipped.
        RunOnThread(r.tid, [r] {
            if (HOOKPROC proc = OwnHookProc(r.hook))
                CallHookAlone(r.hook, proc, HSHELL_WINDOWDESTROYED,
                              reinterpret_cast<WPARAM>(ToHwnd(r.window)), 0);
        });
    }
}

void CloseAll(Watch& w) {
    for (auto& [pid, fd] : w.pidfds) close(fd);
    w.pidfds.clear();
}

}  // namespace

void AddWatchedProcesses(std::vector<pollfd>& fds) {
    Watch& w = TheWatch();
    std::lock_guard<std::mutex> guard(w.mutex);
    for (auto& [pid, fd] : w.pidfds) fds.push_back(pollfd{fd, POLLIN, 0});
}

int WatchTimeoutMs() { return OwnsHooks() ? kRescanMs : -1; }

void WatchedProcessEnded(int fd) {
    Watch& w = TheWatch();
    {
        std::lock_guard<std::mutex> guard(w.mutex);
        // The matching descriptor is closed and forgotten before the rescan reports that process's
        // windows.
        for (auto it = w.pidfds.begin(); it != w.pidfds.end(); ++it) {
            if (it->second != fd) continue;
            close(fd);
            w.pidfds.erase(it);
            break;
        }
    }
    RescanWatchedProcesses();
}

void RescanWatchedProcesses() {
    Watch& w = TheWatch();
    // Without a hook there is nothing to report, so every descriptor is closed and the receiver
    // polls none.
    if (!OwnsHooks()) {
        std::lock_guard<std::mutex> guard(w.mutex);
        CloseAll(w);
        return;
    }
    std::set<uint32_t> live;
    // Reports are claimed and queued before the watch lock is taken.
    Deliver(ClaimEndedWindows(live));
    std::lock_guard<std::mutex> guard(w.mutex);
    // Pids that no longer own a live top-level window lose their descriptor. New pids get one from
    // pidfd_open, and a failed open leaves the pid unwatched until a later rescan tries again.
    for (auto it = w.pidfds.begin(); it != w.pidfds.end();) {
        if (live.count(it->first)) {
            ++it;
            continue;
        }
        close(it->second);
        it = w.pidfds.erase(it);
    }
    for (uint32_t pid : live) {
        if (w.pidfds.count(pid)) continue;
        int fd = static_cast<int>(syscall(SYS_pidfd_open, pid, 0));
        if (fd >= 0) w.pidfds[pid] = fd;
    }
}

}  // namespace vyx::user32
