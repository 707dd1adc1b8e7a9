/*
 * Runs this process's exit work once at normal exit: module detach first, then the callbacks
 * queued by OnProcessExit. Each registration re-arms atexit, so the work runs before the static
 * objects registered up to then are destroyed.
 */
#include <signal.h>
#include <unistd.h>

#include <cstdlib>
#include <mutex>
#include <vector>

#include "module_table.h"
#include "process_internal.h"

namespace vyx::kernel32 {
namespace {

struct ExitWork {
    std::mutex mutex;
    std::vector<std::function<void()>> callbacks;
    bool done = false;
};

ExitWork& TheExitWork() {
    // Never deleted, so it survives until the exit handlers run.
    static ExitWork* work = new ExitWork;
    return *work;
}

void RunProcessExit() {
    ExitWork& work = TheExitWork();
    std::vector<std::function<void()>> callbacks;
    {
        std::lock_guard<std::mutex> guard(work.mutex);
        // atexit may hold this handler many times; only the first run does the work, and callbacks
        // queued after that are never run.
        if (work.done) return;
        work.done = true;
        // The callbacks are swapped out so that they run without the lock, and one may call
        // OnProcessExit without deadlocking.
        callbacks.swap(work.callbacks);
    }
    DetachModulesAtExit();
    for (auto& callback : callbacks) callback();
}

}  // namespace

// Each call adds an atexit entry, and the entry added last runs first.
void ArmProcessExit() { std::atexit(RunProcessExit); }

void OnProcessExit(std::function<void()> callback) {
    {
        ExitWork& work = TheExitWork();
        std::lock_guard<std::mutex> guard(work.mutex);
        work.callbacks.push_back(std::move(callback));
    }
    ArmProcessExit();
}

void KillCurrentProcess(DWORD exitCode) {
    NoteExitCode(KeyOfAnyProcess(static_cast<DWORD>(getpid())), exitCode);
    // SIGKILL ends the process without running the atexit handlers; _exit is reached only if kill
    // returns.
    kill(getpid(), SIGKILL);
    _exit(static_cast<int>(exitCode & 0xFF));
}

}  // namespace vyx::kernel32
