#include "self_ids.h"

#include <pthread.h>
#include <unistd.h>

#include <atomic>

namespace vyx::kernel32 {
namespace {

std::atomic<DWORD> g_processId{0};
thread_local DWORD t_threadId = 0;

// Runs in the child, on the thread that forked: the only thread it has.
void ForgetInheritedIds() {
    g_processId.store(0, std::memory_order_relaxed);
    t_threadId = 0;
}

const bool g_forgetsOnFork = pthread_atfork(nullptr, nullptr, ForgetInheritedIds) == 0;

}  // namespace

DWORD SelfProcessId() {
    DWORD id = g_processId.load(std::memory_order_relaxed);
    if (id == 0) {
        id = static_cast<DWORD>(getpid());
        if (g_forgetsOnFork) g_processId.store(id, std::memory_order_relaxed);
    }
    return id;
}

DWORD SelfThreadId() {
    if (t_threadId == 0) {
        DWORD id = static_cast<DWORD>(gettid());
        if (!g_forgetsOnFork) return id;
        t_threadId = id;
    }
    return t_threadId;
}

}  // namespace vyx::kernel32
