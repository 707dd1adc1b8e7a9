/*
 * Implements the process handle objects and the process entry points for this process and the
 * children it starts. Each child started here gets a ChildState in a locked table keyed by pid,
 * and a detached reaper thread fills that state in when waitpid returns. A ProcessObject that has
 * such a state waits on its condition variable; one without it polls the process table. Exit codes
 * go through the session's exit files: ExitProcess and TerminateProcess note theirs before the
 * process ends, and the reaper notes the waitpid status only when nothing was noted, then reads
 * back whichever was written first.
 */
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdlib>
#include <map>
#include <thread>

#include "kernel32/entry_guard.h"
#include "machine/locked_table.h"
#include "machine/machine.h"
#include "process_internal.h"
#include "process_objects.h"
#include "self_ids.h"

namespace vyx::kernel32 {
namespace {

using Clock = std::chrono::steady_clock;

using Children = machine::LockedTable<std::map<DWORD, std::shared_ptr<ChildState>>>;

Children& TheChildren() {
    // Allocated once and never deleted, so the table is not destroyed at exit along with the other
    // static objects.
    static Children* children = new Children;
    return *children;
}

void Reap(std::shared_ptr<ChildState> child, std::filesystem::path sessionDir) {
    int status = 0;
    pid_t result;
    // Waits on this exact pid, retrying when a signal interrupts the wait; this also removes the
    // zombie.
    do result = waitpid(static_cast<pid_t>(child->key.pid), &status, 0);
    while (result < 0 && errno == EINTR);
    DWORD code = 0;
    // A normal exit with status 3 gives 3; a kill by SIGKILL (9) gives 128 + 9 = 137. When waitpid
    // fails, the code stays 0.
    if (result > 0) code = WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
    // ExitProcess and TerminateProcess note the full 32-bit code first. The
    // child has ended whatever happens here: a waiter must hear of it.
    try {
        // NoteExitCodeIn never replaces an existing file, so the read-back yields the first code
        // noted. For example, ExitProcess(300) leaves status 300 & 0xFF = 44, but the file holds
        // 300, so code becomes 300. If the read fails, code keeps the waitpid value.
        NoteExitCodeIn(sessionDir, child->key, code);
        FindExitCodeIn(sessionDir, child->key, code);
    } catch (...) {
    }
    {
        // The flag is set under the mutex so that a waiter's predicate cannot miss it, and the
        // notify comes after the lock is released.
        std::lock_guard<std::mutex> guard(child->mutex);
        child->hasEnded = true;
        child->exitCode = code;
    }
    child->ended.notify_all();
}

DWORD CurrentPid() { return SelfProcessId(); }

std::shared_ptr<KernelObject> CurrentProcessObject() {
    // The current process is not its own child, so its object has no ChildState and its Wait
    // polls.
    return std::make_shared<ProcessObject>(KeyOfProcess(CurrentPid()), nullptr);
}

// The comma expression registers the factory during static initialisation; the bool exists only to
// make that happen.
const bool g_pseudoHandleReady = (SetCurrentProcessObjectFactory(CurrentProcessObject), true);

}  // namespace

std::shared_ptr<ChildState> AdoptChild(const ProcessKey& key, const std::filesystem::path& sessionDir) {
    auto child = std::make_shared<ChildState>();
    child->key = key;
    {
        Children& children = TheChildren();
        std::lock_guard<std::mutex> guard(children.mutex);
        // A later child with the same pid replaces the earlier entry.
        children.entries[key.pid] = child;
    }
    // The thread holds its own copy of the shared_ptr, so the state lives until reaping is done
    // even if every handle is closed.
    std::thread(Reap, child, sessionDir).detach();
    return child;
}

std::shared_ptr<ChildState> FindChild(DWORD pid) {
    Children& children = TheChildren();
    std::lock_guard<std::mutex> guard(children.mutex);
    auto it = children.entries.find(pid);
    return it == children.entries.end() ? nullptr : it->second;
}

DWORD ProcessObject::Wait(DWORD milliseconds) {
    DWORD real = ScaledTimeout(milliseconds);
    // For INFINITE the deadline is computed but never used.
    auto deadline = Clock::now() + std::chrono::milliseconds(real);
    if (child_) {
        std::unique_lock<std::mutex> lock(child_->mutex);
        auto ended = [&] { return child_->hasEnded; };
        // The predicate covers a reaper that finished before the lock was taken, and spurious
        // wakeups.
        if (real == INFINITE) child_->ended.wait(lock, ended);
        else if (!child_->ended.wait_until(lock, deadline, ended)) return WAIT_TIMEOUT;
        return WAIT_OBJECT_0;
    }
    // Another process's child: nothing tells us when it ends, so look often.
    while (IsProcessAlive(key_)) {
        if (real != INFINITE && Clock::now() >= deadline) return WAIT_TIMEOUT;
        std::this_thread::sleep_for(std::chrono::milliseconds(5));
    }
    return WAIT_OBJECT_0;
}

DWORD ProcessObject::ExitCode() const {
    if (child_) {
        std::unique_lock<std::mutex> lock(child_->mutex);
        // STILL_ACTIVE comes back only while the reaper has not finished and the process still
        // runs. A zombie falls through to the wait, which the reaper ends promptly.
        if (!child_->hasEnded && IsProcessAlive(key_)) return STILL_ACTIVE;
        child_->ended.wait(lock, [&] { return child_->hasEnded; });  // reaped at once
        return child_->exitCode;
    }
    if (IsProcessAlive(key_)) return STILL_ACTIVE;
    DWORD code = 0;
    // Without an exit file, the code stays 0.
    FindExitCode(key_, code);
    return code;
}

}  // namespace vyx::kernel32

using namespace vyx::kernel32;

HANDLE WINAPI OpenProcess(DWORD, BOOL, DWORD processId) try {
    RegisterCurrentProcess();
    std::shared_ptr<ChildState> child = FindChild(processId);
    ProcessKey key = KeyOfProcess(processId);
    // The child's state is used only when the pid's current start time matches it, so a reused pid
    // is not tied to an older child. KeyOfAnyProcess also counts zombies, so a child of this
    // process that ended but has not been reaped still matches.
    if (child && child->key.startTime == KeyOfAnyProcess(processId).startTime) key = child->key;
    else child = nullptr;
    // Accepted: this process, a child of this process, or a pid that has a live record in this
    // machine's session.
    bool ofMachine = processId == CurrentPid() || child || !ProcessImagePath(processId).empty();
    if (processId == 0 || key.startTime == 0 || !ofMachine) {
        SetLastError(ERROR_INVALID_PARAMETER);
        return nullptr;
    }
    return AddHandle(std::make_shared<ProcessObject>(key, child));
} catch (...) {
    return vyx::kernel32::Failed(HANDLE(nullptr));
}

BOOL WINAPI TerminateProcess(HANDLE process, UINT exitCode) try {
    auto object = LookupHandleAs<ProcessObject>(process);
    if (!object) return FALSE;
    const ProcessKey& key = object->Key();
    // KillCurrentProcess does not return.
    if (key.pid == CurrentPid()) KillCurrentProcess(exitCode);
    if (!IsProcessAlive(key)) {
        SetLastError(ERROR_ACCESS_DENIED);
        return FALSE;
    }
    // The code is noted before the kill so that readers find the full 32-bit value rather than
    // 137.
    NoteExitCode(key, exitCode);
    if (kill(static_cast<pid_t>(key.pid), SIGKILL) != 0) {
        SetLastError(ERROR_ACCESS_DENIED);
        return FALSE;
    }
    return TRUE;
} catch (...) {
    return vyx::kernel32::Failed(FALSE);
}

BOOL WINAPI GetExitCodeProcess(HANDLE process, LPDWORD exitCode) try {
    auto object = LookupHandleAs<ProcessObject>(process);
    if (!object) return FALSE;
    if (!exitCode) {
        SetLastError(ERROR_INVALID_PARAMETER);
        return FALSE;
    }
    *exitCode = object->ExitCode();
    return TRUE;
} catch (...) {
    return vyx::kernel32::Failed(FALSE);
}

DWORD WINAPI GetCurrentProcessId(void) {
    RegisterCurrentProcess();
    return CurrentPid();
}

// (HANDLE)-1 is the current-process pseudo-handle, the same value as INVALID_HANDLE_VALUE.
HANDLE WINAPI GetCurrentProcess(void) { return INVALID_HANDLE_VALUE; }

DWORD WINAPI GetCurrentThreadId(void) { return SelfThreadId(); }

void WINAPI ExitProcess(UINT exitCode) {
    NoteExitCode(KeyOfAnyProcess(CurrentPid()), exitCode);
    // The host status keeps only the low 8 bits (300 becomes 44); the full code is in the exit
    // file. std::exit runs the atexit handlers, so the exit work runs as well.
    std::exit(static_cast<int>(exitCode & 0xFF));
}
